#pragma once

#include <tuple>

namespace geometry {

// Orders points by x, then y, then z, in single or double precision: for sorting points, keying
// maps by them, and choosing one of two ways round a curve that both sides compute alike.
template <class Vector>
bool PositionBefore(const Vector& a, const Vector& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

}  // namespace geometry
