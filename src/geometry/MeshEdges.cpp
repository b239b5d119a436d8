#include "geometry/MeshEdges.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

bool PositionBefore(const glm::vec3& a, const glm::vec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

// One number per distinct position. Sorting, not a tree: a level of the teapot is built while a
// frame waits for it.
std::vector<std::uint32_t> WeldedIds(const Mesh& mesh) {
    std::vector<std::uint32_t> order(mesh.vertices.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return PositionBefore(mesh.vertices[a].position, mesh.vertices[b].position);
    });
    std::vector<std::uint32_t> welded(mesh.vertices.size());
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && PositionBefore(mesh.vertices[order[i - 1]].position,
                                    mesh.vertices[order[i]].position)) {
            ++id;
        }
        welded[order[i]] = id;
    }
    return welded;
}

// A triangle's side, keyed by the welded ends so that both triangles along an edge share the key.
struct Side {
    std::uint64_t key;
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t face;
    std::uint32_t opposite;  // the triangle's third corner
};

}  // namespace

MeshEdges::MeshEdges(const Mesh& mesh) {
    const std::vector<std::uint32_t> welded = WeldedIds(mesh);
    const std::size_t faces = mesh.TriangleCount();
    FFaceNormals.reserve(faces);
    FFacePoints.reserve(faces);
    std::vector<Side> sides;
    sides.reserve(3 * faces);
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
            const auto [low, high] = std::minmax(welded[from], welded[to]);
            if (low == high) {
                continue;  // collapsed
            }
            sides.push_back({(std::uint64_t{low} << 32) | high, from, to,
                             static_cast<std::uint32_t>(f), corner[(k + 2) % 3]});
        }
    }
    // Sides with the same key are one edge: the first triangle met along it, and the second.
    std::stable_sort(sides.begin(), sides.end(),
                     [](const Side& a, const Side& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t end = i + 1;
        while (end < sides.size() && sides[end].key == sides[i].key) {
            ++end;
        }
        const Side& first = sides[i];
        if (end - i > 1) {
            // The second side runs the other way round its triangle: its `to` is our `from`,
            // unless the two triangles are wound against each other.
            const Side& second = sides[i + 1];
            const bool reversed = welded[second.to] == welded[first.from];
            // Folded inward when the second triangle's far corner lies in front of the first's
            // plane.
            const glm::vec3& base = mesh.vertices[first.from].position;
            const bool concave = glm::dot(FFaceNormals[first.face],
                                          mesh.vertices[second.opposite].position - base) > 0.0f;
            FEdges.push_back({first.from, first.to, first.face, second.face,
                              reversed ? second.to : second.from,
                              reversed ? second.from : second.to, concave});
        } else {
            FEdges.push_back(
                {first.from, first.to, first.face, kNoFace, first.from, first.to, false});
        }
        i = end;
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
