#include "render/RenderMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace render {

glm::mat3 NormalMatrix(const glm::mat4& modelView) {
    const glm::mat3 linear(modelView);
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
    // Column i of the inverse transpose is column i divided by its squared length. Scaling all
    // three by the shortest length keeps their ratios and gives the largest one unit length.
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    glm::mat3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = directions[i] * (shortest / lengths[i]);
    }
    return result;
}

}  // namespace render
