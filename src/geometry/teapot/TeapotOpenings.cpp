#include "geometry/teapot/TeapotOpenings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "geometry/teapot/TeapotMesh.h"

namespace geometry {
namespace {

// One row of a patch's control points that is an open edge of its piece: rows 0 and 3 run
// along v, the patches' open edges.
struct EdgeRow {
    std::size_t patch;
    std::size_t row;
};

struct OpeningEdges {
    TeapotPiece piece;
    std::vector<EdgeRow> rows;
};

// The rows of the data that no other patch shares, opening by opening: the rim's inner edge with
// the lid's edge, the spout's tip, the spout's end at the body, the handle's upper and lower ends.
std::vector<OpeningEdges> OpeningsOfTheData() {
    return {
        {TeapotPiece::Body, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {24, 3}, {25, 3}, {26, 3}, {27, 3}}},
        {TeapotPiece::Spout, {{18, 3}, {19, 3}}},
        {TeapotPiece::Spout, {{16, 0}, {17, 0}}},
        {TeapotPiece::Handle, {{12, 0}, {13, 0}}},
        {TeapotPiece::Handle, {{14, 3}, {15, 3}}},
    };
}

glm::dvec3 MeshPointOf(int index) {
    return TeapotMeshPoint(glm::dvec3(TeapotControlPoints()[static_cast<std::size_t>(index)]));
}

// The mean of the control points of a piece: a point on its inner side of each of its openings.
glm::dvec3 PieceCentre(TeapotPiece piece) {
    glm::dvec3 sum(0.0);
    int count = 0;
    for (std::size_t patch = 0; patch < TeapotPatchIndices().size(); ++patch) {
        if (TeapotPieceOf(patch) == piece) {
            for (const int index : TeapotPatchIndices()[patch]) {
                sum += MeshPointOf(index);
                ++count;
            }
        }
    }
    return sum / static_cast<double>(count);
}

// The plane through the points, oriented away from the piece; throws if they are not flat.
TeapotOpening Flat(TeapotPiece piece, std::vector<glm::dvec3> hull) {
    const glm::dvec3 first = hull.front();
    const auto farthestFrom = [&](auto distance) {
        return *std::max_element(hull.begin(), hull.end(), [&](const auto& a, const auto& b) {
            return distance(a) < distance(b);
        });
    };
    const glm::dvec3 second =
        farthestFrom([&](const glm::dvec3& p) { return glm::length(p - first); });
    const glm::dvec3 third = farthestFrom(
        [&](const glm::dvec3& p) { return glm::length(glm::cross(second - first, p - first)); });
    glm::dvec3 normal = glm::normalize(glm::cross(second - first, third - first));
    if (glm::dot(normal, PieceCentre(piece) - first) > 0.0) {
        normal = -normal;
    }
    if (hull.size() > kMaxTeapotOpeningPoints) {
        throw std::logic_error("a teapot opening has too many points");
    }
    constexpr double kFlat = 1e-9;
    for (const glm::dvec3& p : hull) {
        if (std::abs(glm::dot(p - first, normal)) > kFlat) {
            throw std::logic_error("a teapot opening is not flat");
        }
    }
    return {piece, first, normal, std::move(hull)};
}

}  // namespace

std::span<const TeapotOpening> TeapotOpenings() {
    static const std::vector<TeapotOpening> openings = [] {
        std::vector<TeapotOpening> all;
        for (const OpeningEdges& edges : OpeningsOfTheData()) {
            std::vector<glm::dvec3> hull;
            for (const EdgeRow& edge : edges.rows) {
                const TeapotPatch& patch = TeapotPatchIndices()[edge.patch];
                for (std::size_t j = 0; j < 4; ++j) {
                    hull.push_back(MeshPointOf(patch[4 * edge.row + j]));
                }
            }
            all.push_back(Flat(edges.piece, std::move(hull)));
        }
        return all;
    }();
    return openings;
}

const std::array<glm::dvec3, 8>& TeapotBoxCorners() {
    static const std::array<glm::dvec3, 8> corners = [] {
        glm::dvec3 low(std::numeric_limits<double>::max());
        glm::dvec3 high(std::numeric_limits<double>::lowest());
        for (const glm::vec3& point : TeapotControlPoints()) {
            const glm::dvec3 p = TeapotMeshPoint(glm::dvec3(point));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        std::array<glm::dvec3, 8> box{};
        for (std::size_t i = 0; i < box.size(); ++i) {
            box[i] = {(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y,
                      (i & 4) != 0 ? high.z : low.z};
        }
        return box;
    }();
    return corners;
}

}  // namespace geometry
