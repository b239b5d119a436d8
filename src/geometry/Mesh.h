#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
    // Parts whose faces seen from behind can be left out, each made of the first so many
    // indices. The sealed part's back faces never show from outside the mesh; the closed part's
    // (the sealed one and more) only through openings, and which views those show through, the
    // object drawing the mesh knows.
    std::size_t sealedIndexCount = 0;
    std::size_t closedIndexCount = 0;
    // For a mesh sampled from bicubic patches, so that its normals can be worked out per pixel
    // rather than interpolated: where each vertex lies, (u, v, patch + 1), and the patches' control
    // points, 16 a patch, w the side the normal faces (+1 along cross(dP/du, dP/dv), -1 against).
    // Both empty for other meshes.
    std::vector<glm::vec3> surfacePoints;
    std::span<const glm::vec4> controlPoints;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace geometry
