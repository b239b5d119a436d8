#pragma once

#include <glm/vec3.hpp>

namespace e2e {

// Whether the straight sight line from eye to point passes through the axis-aligned box before
// it reaches point.
bool BoxBlocksSight(const glm::dvec3& eye, const glm::dvec3& point, const glm::dvec3& boxCentre,
                    const glm::dvec3& boxHalfSize);

// eye turned about world up by degrees, counter-clockwise seen from above.
glm::dvec3 TurnedAboutUp(const glm::dvec3& eye, double degrees);

}  // namespace e2e
