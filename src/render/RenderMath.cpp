#include "render/RenderMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace render {

glm::mat3 NormalMatrix(const glm::mat4& modelView) {
    const glm::mat3 linear(modelView);
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        lengths[i] = glm::length(linear[i]);
        if (!(lengths[i] > 0.0f) || !std::isfinite(lengths[i])) {
            return glm::mat3(1.0f);
        }
    }
    // Column i of the inverse transpose is column i divided by its squared length. Scaling all
    // three by the shortest length keeps their ratios and gives the largest one unit length.
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    glm::mat3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = (linear[i] / lengths[i]) * (shortest / lengths[i]);
    }
    return result;
}

}  // namespace render
