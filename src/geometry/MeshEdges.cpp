#include "geometry/MeshEdges.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

using PositionKey = std::tuple<float, float, float>;

// One number per distinct position.
std::vector<std::uint32_t> WeldedIds(const Mesh& mesh) {
    std::map<PositionKey, std::uint32_t> ids;
    std::vector<std::uint32_t> welded(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const glm::vec3& p = mesh.vertices[v].position;
        welded[v] =
            ids.try_emplace({p.x, p.y, p.z}, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    return welded;
}

}  // namespace

MeshEdges::MeshEdges(const Mesh& mesh) {
    const std::vector<std::uint32_t> welded = WeldedIds(mesh);
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> found;
    const std::size_t faces = mesh.TriangleCount();
    FFaceNormals.reserve(faces);
    FFacePoints.reserve(faces);
    for (std::size_t f = 0; f < faces; ++f) {
        const std::uint32_t* corner = &mesh.indices[3 * f];
        const glm::vec3& a = mesh.vertices[corner[0]].position;
        const glm::vec3& b = mesh.vertices[corner[1]].position;
        const glm::vec3& c = mesh.vertices[corner[2]].position;
        FFaceNormals.push_back(glm::cross(b - a, c - a));
        FFacePoints.push_back(a);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = corner[k];
            const std::uint32_t to = corner[(k + 1) % 3];
            const auto key = std::minmax(welded[from], welded[to]);
            if (key.first == key.second) {
                continue;  // collapsed
            }
            const auto [at, added] = found.try_emplace(key, FEdges.size());
            if (added) {
                FEdges.push_back({from, to, static_cast<std::uint32_t>(f), kNoFace});
            } else if (FEdges[at->second].other == kNoFace) {
                FEdges[at->second].other = static_cast<std::uint32_t>(f);
            }
        }
    }
    FFacing.resize(faces);
    FPositions.reserve(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices) {
        FPositions.push_back(vertex.position);
    }
}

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
        if (facing != otherFacing && !EndOn(edge, eye)) {
            indices.push_back(edge.from);
            indices.push_back(edge.to);
        }
    }
}

}  // namespace geometry
