#pragma once

#include <cstddef>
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
    // The first this many indices make the mesh's closed part: wherever none of its openings
    // shows (which views those are, the object drawing it knows), each of their triangles seen
    // from behind lies behind one seen from the front, and may be culled.
    std::size_t closedIndexCount = 0;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace geometry
