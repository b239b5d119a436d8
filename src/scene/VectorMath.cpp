/*
 * Checks vectors and matrices for infinities and NaN, and finds a direction perpendicular to a
 * given one.
 */
#include "scene/VectorMath.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace scene {

bool AllFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const glm::mat4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!std::isfinite(m[column][row])) {
                return false;
            }
        }
    }
    return true;
}

glm::dvec3 PerpendicularWorldAxis(const glm::dvec3& v, int preferredAxis) {
    glm::dvec3 axis(0.0, 0.0, 1.0);
    // Below 0.9 at least 0.43 of the axis is left after the projection; otherwise v is far enough
    // from Z.
    if (std::abs(v[preferredAxis]) < 0.9) {
        axis = glm::dvec3(0.0);
        axis[preferredAxis] = 1.0;
    }
    return glm::normalize(axis - glm::dot(axis, v) * v);
}

}  // namespace scene
