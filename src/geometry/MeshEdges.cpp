#include "geometry/MeshEdges.h"

#include <utility>

#include <glm/geometric.hpp>

#include "geometry/MeshEdgesBuild.h"

namespace geometry {

MeshEdges::MeshEdges(const Mesh& mesh) : MeshEdges(MeshEdgesBuild::AtOnce(mesh)) {}

MeshEdges::MeshEdges(Parts parts)
    : FEdges(std::move(parts.edges)),
      FPositions(std::move(parts.positions)),
      FFaceNormals(std::move(parts.faceNormals)),
      FFacePoints(std::move(parts.facePoints)),
      FFacing(FFaceNormals.size()) {}

// An edge pointing (nearly) at the eye shows as (nearly) a point, whatever it borders.
bool MeshEdges::EndOn(const Edge& edge, const glm::vec3& eye) const {
    constexpr float kEndOnCosine = 0.9999f;  // within about 0.8 degrees of the line of sight
    const glm::vec3 along = FPositions[edge.to] - FPositions[edge.from];
    const glm::vec3 sight = FPositions[edge.from] - eye;
    const float dot = glm::dot(along, sight);
    return dot * dot >
           kEndOnCosine * kEndOnCosine * glm::dot(along, along) * glm::dot(sight, sight);
}

void MeshEdges::Outline(const glm::vec3& eye, std::vector<std::uint32_t>& indices) {
    for (std::size_t f = 0; f < FFacing.size(); ++f) {
        FFacing[f] = glm::dot(FFaceNormals[f], eye - FFacePoints[f]) > 0.0f ? 1 : 0;
    }
    indices.clear();
    for (const Edge& edge : FEdges) {
        const bool facing = FFacing[edge.face] != 0;
        const bool otherFacing = edge.other == kNoFace ? !facing : FFacing[edge.other] != 0;
        if (facing != otherFacing && !edge.concave && !EndOn(edge, eye)) {
            indices.push_back(facing ? edge.from : edge.otherFrom);
            indices.push_back(facing ? edge.to : edge.otherTo);
        }
    }
}

void MeshEdges::OutlineVertices(const Mesh& mesh, const glm::vec3& eye,
                                std::vector<OutlineVertex>& vertices) {
    Outline(eye, FOutline);
    vertices.clear();
    for (std::size_t k = 0; k + 1 < FOutline.size(); k += 2) {
        const Vertex& a = mesh.vertices[FOutline[k]];
        const Vertex& b = mesh.vertices[FOutline[k + 1]];
        const auto normalMapPoint = [&](std::uint32_t index) {
            return mesh.normalMapPoints.empty() ? glm::vec2(0.0f) : mesh.normalMapPoints[index];
        };
        vertices.push_back({a, b.position, normalMapPoint(FOutline[k])});
        vertices.push_back({b, a.position, normalMapPoint(FOutline[k + 1])});
    }
}

}  // namespace geometry
