/*
 * Pairs each axis with the four corners of the square across it.
 */
#include "geometry/lines/CubeEdges.h"

namespace geometry {

LineSet CubeEdges(const glm::vec3& color) {
    LineSet edges;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 from{0.0f};
            // The two bits of corner choose the signs: axis 0, corner 1 runs from (-0.5, 0.5,
            // -0.5) to (0.5, 0.5, -0.5).
            from[u] = (corner & 1) ? 0.5f : -0.5f;
            from[v] = (corner & 2) ? 0.5f : -0.5f;
            from[axis] = -0.5f;
            glm::vec3 to = from;
            to[axis] = 0.5f;
            edges.segments.push_back({from, to, color, false});
        }
    }
    return edges;
}

}  // namespace geometry
