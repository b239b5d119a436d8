#include "Orientation.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "geometry/Angles.h"
#include "scene/VectorMath.h"

namespace scene {

namespace {

// Below this fraction of its own length, what is left of up after removing its part along the
// direction is too short to give a reliable axis.
constexpr double kMinPerpendicularFraction = 1e-6;

glm::dvec3 PerpendicularPart(const glm::dvec3& v, const glm::dvec3& unitDirection) {
    return v - glm::dot(v, unitDirection) * unitDirection;
}

// World Y made perpendicular to the unit direction, or world Z when the direction is close to Y.
glm::dvec3 FallbackUp(const glm::dvec3& unitDirection) {
    return PerpendicularWorldAxis(unitDirection, 1);
}

// Unit vector perpendicular to the unit direction, as close to up as possible.
glm::dvec3 OrthonormalUp(const glm::dvec3& unitDirection, const glm::vec3& up) {
    const glm::dvec3 upD(up);
    const glm::dvec3 perpendicular = PerpendicularPart(upD, unitDirection);
    const double length = glm::length(perpendicular);
    if (!(length > kMinPerpendicularFraction * glm::length(upD))) {
        return FallbackUp(unitDirection);
    }
    return perpendicular / length;
}

// Unit direction, or +Z when direction has no usable length.
glm::dvec3 UnitDirectionOrDefault(const glm::vec3& direction) {
    const glm::dvec3 directionD(direction);
    const double length = glm::length(directionD);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return glm::dvec3(0.0, 0.0, 1.0);
    }
    return directionD / length;
}

}  // namespace

glm::vec3 RolledUp(const glm::vec3& direction, const glm::vec3& up, float angleDeg) {
    const double directionLength = glm::length(glm::dvec3(direction));
    if (!std::isfinite(angleDeg) || !AllFinite(direction) || !AllFinite(up) ||
        !(directionLength > 0.0)) {
        return up;
    }
    const glm::dvec3 unitDirection = glm::dvec3(direction) / directionLength;
    // Orthonormalising before the roll keeps float rounding from piling up over many rolls; the
    // rotation itself stays unit length and perpendicular in double precision.
    const glm::dvec3 unitUp = OrthonormalUp(unitDirection, up);
    // Clockwise seen from the tip of the direction is a negative angle by the right-hand rule.
    const double angle = geometry::Radians(static_cast<double>(angleDeg));
    const glm::dvec3 rolled =
        unitUp * std::cos(angle) - glm::cross(unitDirection, unitUp) * std::sin(angle);
    return glm::vec3(rolled);
}

glm::mat4 ObjectMatrix(const glm::vec3& position, const glm::vec3& direction, const glm::vec3& up,
                       const glm::vec3& scale) {
    const glm::dvec3 unitDirection = UnitDirectionOrDefault(direction);
    const glm::dvec3 unitUp = OrthonormalUp(unitDirection, up);
    const glm::dvec3 right = glm::normalize(glm::cross(unitUp, unitDirection));
    const glm::dvec3 trueUp = glm::cross(unitDirection, right);

    glm::mat4 m(1.0f);
    m[0] = glm::vec4(glm::vec3(right) * scale.x, 0.0f);
    m[1] = glm::vec4(glm::vec3(trueUp) * scale.y, 0.0f);
    m[2] = glm::vec4(glm::vec3(unitDirection) * scale.z, 0.0f);
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace scene
