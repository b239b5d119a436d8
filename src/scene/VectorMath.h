#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace scene {

bool AllFinite(const glm::vec3& v);
bool AllFinite(const glm::mat4& m);

// A unit world axis made perpendicular to the unit vector v: the preferred axis (0: X, 1: Y)
// where v leaves enough of it, otherwise Z. For v perpendicular to the preferred axis this is
// exactly that axis. The fallback where a vector that should be perpendicular to v is missing.
glm::dvec3 PerpendicularWorldAxis(const glm::dvec3& v, int preferredAxis);

}  // namespace scene
