#include "render/RenderMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

namespace render {

namespace {

// Columns further from right angles than this (the cosine between them) are not a rotation's
// and axis scales' alone; closer, the columns' own formula is off by less than the cosine, in
// radians, far below what shading shows.
constexpr float kRightAngleCosine = 1e-5f;

// Rotations and axis scales, all the scene itself composes: column i of the inverse transpose is
// column i over its squared length, worked out in single precision as the scene's pictures
// always have been, to the last bit. None for columns not at right angles.
std::optional<glm::mat3> FromRightAngledColumns(const glm::mat3& linear) {
    glm::vec3 directions[3];
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        // Measured after dividing by the largest component, so that huge or tiny scales neither
        // overflow nor underflow when squared.
        const glm::vec3& column = linear[i];
        const float largest =
            std::max({std::fabs(column.x), std::fabs(column.y), std::fabs(column.z)});
        if (!(largest > 0.0f) || !std::isfinite(largest)) {
            return glm::mat3(1.0f);
        }
        const glm::vec3 reduced = column / largest;
        const float reducedLength = glm::length(reduced);
        directions[i] = reduced / reducedLength;
        lengths[i] = largest * reducedLength;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(glm::dot(directions[i], directions[(i + 1) % 3])) > kRightAngleCosine) {
            return std::nullopt;
        }
    }
    // Scaling all three by the shortest length keeps their ratios and gives the largest one unit
    // length.
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    glm::mat3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = directions[i] * (shortest / lengths[i]);
    }
    return result;
}

// Any other transform, through its cofactors in double precision, where the products of any two
// floats neither overflow nor underflow: they are the inverse transpose times the determinant,
// which a mirror makes negative, so multiplied by its sign they are a positive multiple of it.
glm::mat3 FromCofactors(const glm::mat3& single) {
    const glm::dmat3 linear(single);
    const double determinant = glm::dot(linear[0], glm::cross(linear[1], linear[2]));
    if (!(determinant != 0.0) || !std::isfinite(determinant)) {
        return glm::mat3(1.0f);
    }
    const double sign = determinant > 0.0 ? 1.0 : -1.0;
    const glm::dmat3 cofactors(sign * glm::cross(linear[1], linear[2]),
                               sign * glm::cross(linear[2], linear[0]),
                               sign * glm::cross(linear[0], linear[1]));
    const double longest =
        std::max({glm::length(cofactors[0]), glm::length(cofactors[1]), glm::length(cofactors[2])});
    return glm::mat3(cofactors / longest);
}

}  // namespace

glm::mat3 NormalMatrix(const glm::mat4& modelView) {
    const glm::mat3 linear(modelView);
    if (const std::optional<glm::mat3> rightAngled = FromRightAngledColumns(linear)) {
        return *rightAngled;
    }
    return FromCofactors(linear);
}

}  // namespace render
