/*
 * Builds two dotted segments per axis.
 */
#include "geometry/lines/AxisLines.h"

namespace geometry {

LineSet AxisLines() {
    LineSet axes;
    const glm::vec3 origin{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 color{0.0f};
        // One index picks both channel and direction: axis 1 gives colour (0, 1, 0) and tip (0, 1,
        // 0).
        color[axis] = 1.0f;
        glm::vec3 tip{0.0f};
        tip[axis] = 1.0f;
        axes.segments.push_back({origin, tip, color, true});
        axes.segments.push_back({origin, -tip, 0.5f * color, true});
    }
    return axes;
}

}  // namespace geometry
