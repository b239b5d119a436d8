#pragma once

#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace geometry {

// One point of a flattened glyph contour, in em units. `corner` is true where the outline's
// tangent jumps (the side walls get a crease there) and false inside curves and at smooth joins
// (the side walls are shaded smoothly across the point).
struct ContourPoint {
    glm::vec2 position{0.0f};
    bool corner = true;
};

// A closed polyline: the last point connects back to the first, which is not repeated.
using Contour = std::vector<ContourPoint>;

// All contours of one glyph, filled by the nonzero winding rule. Outer contours and holes may have
// either orientation, as long as holes run opposite to the contour around them.
using Outline = std::vector<Contour>;

// Points closer than 1e-6 em are the same point.
inline bool IsSamePoint(glm::vec2 a, glm::vec2 b) {
    return glm::distance(glm::dvec2(a), glm::dvec2(b)) <= 1e-6;
}

inline Outline Translated(Outline outline, glm::vec2 offset) {
    for (Contour& contour : outline) {
        for (ContourPoint& point : contour) {
            point.position += offset;
        }
    }
    return outline;
}

}  // namespace geometry
