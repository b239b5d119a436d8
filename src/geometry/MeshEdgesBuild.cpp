#include "geometry/MeshEdgesBuild.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "geometry/PositionOrder.h"

namespace geometry {

MeshEdgesBuild::MeshEdgesBuild(const Mesh& mesh) : FMesh(mesh) {}

bool MeshEdgesBuild::Step() {
    switch (FPhase) {
        case Phase::Weld:
            Weld();
            break;
        case Phase::Sides:
            AddSides();
            break;
        case Phase::Order:
            OrderSides();
            break;
        case Phase::Pair:
            PairSides();
            break;
        case Phase::Done:
            break;
    }
    return FPhase == Phase::Done;
}

// One number per distinct position, rising with the positions' order. The positions are sorted
// beside their indices, so that the sort reads them in order.
void MeshEdgesBuild::Weld() {
    struct Point {
        glm::vec3 position;
        std::uint32_t index;
    };
    std::vector<Point> points;
    points.reserve(FMesh.vertices.size());
    for (const Vertex& vertex : FMesh.vertices) {
        points.push_back({vertex.position, static_cast<std::uint32_t>(points.size())});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return PositionBefore(a.position, b.position);
    });
    FWelded.resize(points.size());
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && PositionBefore(points[i - 1].position, points[i].position)) {
            ++id;
        }
        FWelded[points[i].index] = id;
    }
    const std::size_t faces = FMesh.TriangleCount();
    FParts.faceNormals.reserve(faces);
    FParts.facePoints.reserve(faces);
    FSides.reserve(3 * faces);
    FPhase = Phase::Sides;
}

void MeshEdgesBuild::AddSides() {
    const std::size_t faces = FMesh.TriangleCount();
    const std::size_t end = std::min(faces, FNext + kFacesPerStep);
    for (std::size_t f = FNext; f < end; ++f) {
        const std::uint32_t* corner = &FMesh.indices[3 * f];
        const glm::vec3& a = FMesh.vertices[corner[0]].position;
        const glm::vec3& b = FMesh.vertices[corner[1]].position;
        const glm::vec3& c = FMesh.vertices[corner[2]].position;
        FParts.faceNormals.push_back(glm::cross(b - a, c - a));
        FParts.facePoints.push_back(a);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = corner[k];
            const std::uint32_t to = corner[(k + 1) % 3];
            const auto [low, high] = std::minmax(FWelded[from], FWelded[to]);
            if (low == high) {
                continue;  // collapsed
            }
            FSides.push_back(
                {low, high, from, to, static_cast<std::uint32_t>(f), corner[(k + 2) % 3]});
        }
    }
    FNext = end;
    if (FNext == faces) {
        FPhase = Phase::Order;
    }
}

// By their welded ends, sides of one edge in the order their triangles come: counted out by the
// lower end, then each run of the same lower end (a vertex's few sides) by the higher.
void MeshEdgesBuild::OrderSides() {
    std::vector<std::size_t> starts(FWelded.empty() ? 1 : FWelded.size() + 1, 0);
    for (const Side& side : FSides) {
        ++starts[side.low + 1];
    }
    for (std::size_t k = 1; k < starts.size(); ++k) {
        starts[k] += starts[k - 1];
    }
    std::vector<Side> ordered(FSides.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Side& side : FSides) {
        ordered[next[side.low]++] = side;
    }
    // A run holds a vertex's few sides: sorted by insertion, which keeps equal ones in order.
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        for (std::size_t i = starts[k] + 1; i < starts[k + 1]; ++i) {
            const Side side = ordered[i];
            std::size_t j = i;
            for (; j > starts[k] && ordered[j - 1].high > side.high; --j) {
                ordered[j] = ordered[j - 1];
            }
            ordered[j] = side;
        }
    }
    FSides = std::move(ordered);
    FNext = 0;
    FPhase = Phase::Pair;
}

// Sides with the same ends are one edge: the first triangle met along it, and the second.
void MeshEdgesBuild::PairSides() {
    const auto sameEdge = [](const Side& a, const Side& b) {
        return a.low == b.low && a.high == b.high;
    };
    const std::size_t stop = std::min(FSides.size(), FNext + 3 * kFacesPerStep);
    std::size_t i = FNext;
    while (i < FSides.size() && i < stop) {
        std::size_t end = i + 1;
        while (end < FSides.size() && sameEdge(FSides[end], FSides[i])) {
            ++end;
        }
        const Side& first = FSides[i];
        if (end - i > 1) {
            // The second side runs the other way round its triangle: its `to` is our `from`,
            // unless the two triangles are wound against each other.
            const Side& second = FSides[i + 1];
            const bool reversed = FWelded[second.to] == FWelded[first.from];
            // Folded inward when the second triangle's far corner lies in front of the first's
            // plane.
            const glm::vec3& base = FMesh.vertices[first.from].position;
            const bool concave = glm::dot(FParts.faceNormals[first.face],
                                          FMesh.vertices[second.opposite].position - base) > 0.0f;
            FParts.edges.push_back({first.from, first.to, first.face, second.face,
                                    reversed ? second.to : second.from,
                                    reversed ? second.from : second.to, concave});
        } else {
            FParts.edges.push_back({first.from, first.to, first.face, MeshEdges::kNoFace,
                                    first.from, first.to, false});
        }
        i = end;
    }
    FNext = i;
    if (FNext == FSides.size()) {
        FParts.positions.reserve(FMesh.vertices.size());
        for (const Vertex& vertex : FMesh.vertices) {
            FParts.positions.push_back(vertex.position);
        }
        FSides = {};
        FWelded = {};
        FPhase = Phase::Done;
    }
}

MeshEdges::Parts MeshEdgesBuild::AtOnce(const Mesh& mesh) {
    MeshEdgesBuild build(mesh);
    while (!build.Step()) {
    }
    return std::move(build.FParts);
}

MeshEdges MeshEdgesBuild::Take() {
    return MeshEdges(std::move(FParts));
}

}  // namespace geometry
