#pragma once

#include <concepts>
#include <numbers>

namespace geometry {

// Degrees to radians, in the precision of the argument.
template <std::floating_point T>
constexpr T Radians(T degrees) {
    return degrees * std::numbers::pi_v<T> / T(180);
}

}  // namespace geometry
