/*
 * Welds vertices that share a position, keys each triangle's sides by their welded ends, sorts the
 * sides and joins neighbours with equal keys into edges. Each phase leaves its list in a member
 * for the next one. FNext marks how far the current phase has got and returns to 0 when a phase
 * that walks a list begins. A caller repeats Step() until it returns true and then calls Take(),
 * while AtOnce() runs the same phases in one go.
 */
#include "geometry/MeshEdgesBuild.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "geometry/PositionOrder.h"

namespace geometry {

// At least one face per step, since with zero FNext would not advance and Step() would never
// return true.
MeshEdgesBuild::MeshEdgesBuild(const Mesh& mesh, std::size_t facesPerStep)
    : FMesh(mesh), FFacesPerStep(std::max<std::size_t>(facesPerStep, 1)) {}

bool MeshEdgesBuild::PointBefore::operator()(const Point& a, const Point& b) const {
    return PositionBefore(a.position, b.position);
}

bool MeshEdgesBuild::Step() {
    switch (FPhase) {
        case Phase::ListPoints:
            ListPoints();
            break;
        case Phase::SortPoints:
            if (FPointSort->Step()) {
                // The sort refers to FPoints, so it goes before Weld() empties that list.
                FPointSort.reset();
                FWelded.resize(FPoints.size());
                FNext = 0;
                FPhase = Phase::Weld;
            }
            break;
        case Phase::Weld:
            Weld();
            break;
        case Phase::Sides:
            AddSides();
            break;
        case Phase::OrderSides:
            if (FSideSort->Step()) {
                FSideSort.reset();
                FNext = 0;
                FPhase = Phase::Pair;
            }
            break;
        case Phase::Pair:
            PairSides();
            break;
        case Phase::Done:
            break;
    }
    return FPhase == Phase::Done;
}

// The positions beside their indices, to be sorted, so that the sort reads them in order.
void MeshEdgesBuild::ListPoints() {
    const std::size_t count = FMesh.vertices.size();
    FPoints.reserve(count);
    // An empty mesh passes straight through: count is 0, so the phase ends on its first call.
    const std::size_t end = std::min(count, FNext + 4 * FFacesPerStep);
    for (std::size_t i = FNext; i < end; ++i) {
        FPoints.push_back({FMesh.vertices[i].position, static_cast<std::uint32_t>(i)});
    }
    FNext = end;
    if (FNext == count) {
        FPointSort.emplace(FPoints, PointBefore{}, 4 * FFacesPerStep);
        FPhase = Phase::SortPoints;
    }
}

// One number per distinct position, rising with the positions' order.
void MeshEdgesBuild::Weld() {
    const std::size_t end = std::min(FPoints.size(), FNext + 4 * FFacesPerStep);
    for (std::size_t i = FNext; i < end; ++i) {
        // In sorted order, not coming after the previous point means being equal to it: positions
        // p, p, q get 0, 0, 1. FWeldId and the whole sorted list outlive the step, so a group of
        // equal points may straddle two steps.
        if (i > 0 && PositionBefore(FPoints[i - 1].position, FPoints[i].position)) {
            ++FWeldId;
        }
        FWelded[FPoints[i].index] = FWeldId;
    }
    FNext = end;
    if (FNext < FPoints.size()) {
        return;
    }
    FPoints = {};
    const std::size_t faces = FMesh.TriangleCount();
    FParts.faceNormals.reserve(faces);
    FParts.facePoints.reserve(faces);
    FSides.reserve(3 * faces);
    FNext = 0;
    FPhase = Phase::Sides;
}

void MeshEdgesBuild::AddSides() {
    const std::size_t faces = FMesh.TriangleCount();
    const std::size_t end = std::min(faces, FNext + FFacesPerStep);
    for (std::size_t f = FNext; f < end; ++f) {
        const std::uint32_t* corner = &FMesh.indices[3 * f];
        const glm::vec3& a = FMesh.vertices[corner[0]].position;
        const glm::vec3& b = FMesh.vertices[corner[1]].position;
        const glm::vec3& c = FMesh.vertices[corner[2]].position;
        // Pushed for collapsed triangles too, so that a face number indexes both lists. The length
        // does not matter, as PairSides() reads only the sign of a dot product.
        FParts.faceNormals.push_back(glm::cross(b - a, c - a));
        FParts.facePoints.push_back(a);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = corner[k];
            const std::uint32_t to = corner[(k + 1) % 3];
            // Sides running 5 to 2 and 2 to 5 both get the key (2, 5). The pair holds references,
            // here to elements of FWelded, which outlive it.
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
        FSideSort.emplace(FSides, SideBefore{}, 4 * FFacesPerStep);
        FPhase = Phase::OrderSides;
    }
}

// Sides with the same ends are one edge: the first triangle met along it, and the second.
void MeshEdgesBuild::PairSides() {
    const auto sameEdge = [](const Side& a, const Side& b) {
        return a.low == b.low && a.high == b.high;
    };
    const std::size_t stop = std::min(FSides.size(), FNext + 3 * FFacesPerStep);
    std::size_t i = FNext;
    // Only the start of an edge's group is held to `stop`. The group itself is read to its end, so
    // an edge is never split between two steps.
    while (i < FSides.size() && i < stop) {
        std::size_t end = i + 1;
        while (end < FSides.size() && sameEdge(FSides[end], FSides[i])) {
            ++end;
        }
        const Side& first = FSides[i];
        // Where three or more sides share an edge, the first two make the edge and the rest are
        // skipped.
        if (end - i > 1) {
            // The second side runs the other way round its triangle: its `to` is our `from`,
            // unless the two triangles are wound against each other.
            const Side& second = FSides[i + 1];
            // If the first side runs 5 to 2 in welded numbers and the second 2 to 5, the second's
            // `to` matches our `from`, so its ends are swapped below to line up with the first's.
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
            // A border repeats its own ends as the other side's, so either pair can be drawn.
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
    // A member of a local is not moved from implicitly on return, so without std::move the lists
    // would be copied.
    return std::move(build.FParts);
}

// Gives FParts away, so it is good for one call.
MeshEdges MeshEdgesBuild::Take() {
    return MeshEdges(std::move(FParts));
}

}  // namespace geometry
