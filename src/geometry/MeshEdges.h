#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"

namespace geometry {

// One end of an outline's edge drawn as a line: the mesh's vertex there and the edge's other end.
struct OutlineVertex {
    Vertex vertex;
    glm::vec3 otherEnd;
    glm::vec2 normalMapPoint{0.0f};  // the mesh's, where it has them
};

// The edges of a triangle mesh with the faces on either side. Vertices at the same position count
// as one, so the seams between separately numbered copies of a point (patch borders, creases) are
// not borders of the surface.
class MeshEdges {
  public:
    static constexpr std::uint32_t kNoFace = std::numeric_limits<std::uint32_t>::max();

    struct Edge {
        std::uint32_t from;  // vertex indices of the mesh in `face`, for drawing the edge
        std::uint32_t to;
        std::uint32_t face;   // a triangle on one side
        std::uint32_t other;  // the triangle on the other side, or kNoFace on a border
        // The same ends' vertex indices in `other`, whose normals may differ at a crease.
        std::uint32_t otherFrom;
        std::uint32_t otherTo;
        // Folded inward: the surface hides such an edge wherever it lies on the outline.
        bool concave;
    };

    explicit MeshEdges(const Mesh& mesh);

    const std::vector<Edge>& Edges() const { return FEdges; }

    // Fills `indices` with the vertex pairs of the edges on the outline seen from `eye` (in the
    // mesh's space): between a triangle facing it and one facing away, and every border edge
    // (the surface ends there, whichever side shows), leaving out edges that point at the eye
    // and show as no more than a dot, and folds inward, which the surface beside them hides. The
    // vertices are those of the triangle that faces the eye, the surface that shows beside the
    // edge. Allocates only when it needs more room than it ever had.
    void Outline(const glm::vec3& eye, std::vector<std::uint32_t>& indices);
    // The same outline as line vertices of `mesh`, the mesh the edges were found in: two for
    // each edge. Allocates likewise.
    void OutlineVertices(const Mesh& mesh, const glm::vec3& eye,
                         std::vector<OutlineVertex>& vertices);

  private:
    bool EndOn(const Edge& edge, const glm::vec3& eye) const;

    std::vector<Edge> FEdges;
    std::vector<glm::vec3> FPositions;
    std::vector<glm::vec3> FFaceNormals;  // not normalised
    std::vector<glm::vec3> FFacePoints;
    std::vector<std::uint8_t> FFacing;    // per triangle, reused
    std::vector<std::uint32_t> FOutline;  // reused by OutlineVertices
};

}  // namespace geometry
