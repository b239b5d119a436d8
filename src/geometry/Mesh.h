#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace geometry {

// One corner of a triangle: position and unit normal, in the object's own space.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// An indexed triangle list: every three indices form one triangle, counter-clockwise seen from
// the side its normals point to.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace geometry
