#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace geometry {

// One corner of a triangle: position and unit normal, in the object's own space.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A picture of a surface's own unit normals, width x height texels row by row from the bottom,
// for a renderer to look up at each pixel, between texel centres, rather than interpolate the
// normals of the triangles' corners. The texels are worked out when asked for: a renderer needs
// them once, to copy them to the GPU, and holding them meanwhile would double the map's memory.
struct NormalMap {
    int width = 0;
    int height = 0;
    std::function<std::vector<glm::vec3>()> makeTexels;
    // For a map made of squares of this many texels a side, one for each patch of the surface,
    // which a renderer's sampling must not reach across; 0 for a map of one piece.
    int squareSize = 0;

    // width * height texels, the same on every call.
    std::vector<glm::vec3> Texels() const {
        return makeTexels ? makeTexels() : std::vector<glm::vec3>{};
    }
};

// An indexed triangle list: every three indices form one triangle, counter-clockwise seen from
// the side its normals point to.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // For a mesh made of pieces whose insides show only through openings (the teapot's, in the
    // order of geometry::TeapotPiece): where each piece's indices end. The object drawing the
    // mesh knows its pieces and where their openings are. Empty for other meshes.
    std::vector<std::size_t> pieceIndexEnds;
    // For a mesh of a curved surface whose normals are looked up per pixel: the map, and where
    // each vertex lies in it, in [0, 1]^2 across its width and height (never at 0, its corner).
    // None and empty for other meshes.
    std::shared_ptr<const NormalMap> normalMap;
    std::vector<glm::vec2> normalMapPoints;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool HasNormalMap() const { return normalMap && normalMapPoints.size() == vertices.size(); }
};

}  // namespace geometry
