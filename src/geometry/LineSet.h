#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace geometry {

// One straight line segment in the object's own space, in one colour; a dotted one is drawn as
// dots and gaps of a fixed length on screen.
struct LineSegment {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 color;
    bool dotted = false;
};

// Line segments drawn together, in order.
struct LineSet {
    std::vector<LineSegment> segments;
};

}  // namespace geometry
