// The teapot's openings are all the holes its meshes have: every edge of a mesh that only one
// triangle uses lies in the plane of an opening of its own piece, within the box of the
// opening's points, but for the lid's edge, which lies in the gap between lid and rim that the
// body's inside shows through: the lid lies wholly on the side the gap faces, where nothing that
// passes through the gap goes. And each opening faces away from the piece that is open there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "geometry/MeshEdges.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/teapot/TeapotOpenings.h"

namespace geometry {
namespace {

TeapotPiece PieceOfTriangle(const Mesh& mesh, std::size_t triangle) {
    const auto end =
        std::upper_bound(mesh.pieceIndexEnds.begin(), mesh.pieceIndexEnds.end(), 3 * triangle);
    return static_cast<TeapotPiece>(end - mesh.pieceIndexEnds.begin());
}

bool InOpening(const TeapotOpening& opening, const glm::vec3& point) {
    constexpr double kRounding = 1e-6;  // of a float vertex, in mesh units
    const glm::dvec3 p(point);
    glm::dvec3 low = opening.hull.front();
    glm::dvec3 high = low;
    for (const glm::dvec3& q : opening.hull) {
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    return std::abs(glm::dot(p - opening.planePoint, opening.outward)) < kRounding &&
           glm::all(glm::greaterThanEqual(p, low - kRounding)) &&
           glm::all(glm::lessThanEqual(p, high + kRounding));
}

TEST(TeapotOpenings, EveryBorderOfTheMeshesLiesInAnOpeningOfItsPiece) {
    for (const int level : {0, 8, 16}) {
        const Mesh mesh = BuildTeapotMesh(TeapotGridsWithin(TeapotLevelTolerance(level)));
        ASSERT_EQ(mesh.pieceIndexEnds.size(), kTeapotPieceCount);
        ASSERT_EQ(mesh.pieceIndexEnds.back(), mesh.indices.size());
        int borders = 0;
        const MeshEdges edges(mesh);
        for (const MeshEdges::Edge& edge : edges.Edges()) {
            if (edge.other != MeshEdges::kNoFace) {
                continue;
            }
            ++borders;
            const TeapotPiece piece = PieceOfTriangle(mesh, edge.face);
            const TeapotPiece opensInto = piece == TeapotPiece::Lid ? TeapotPiece::Body : piece;
            const bool held = std::any_of(
                TeapotOpenings().begin(), TeapotOpenings().end(), [&](const TeapotOpening& o) {
                    return o.piece == opensInto &&
                           InOpening(o, mesh.vertices[edge.from].position) &&
                           InOpening(o, mesh.vertices[edge.to].position);
                });
            EXPECT_TRUE(held) << "level " << level << ", piece " << static_cast<int>(piece);
        }
        EXPECT_GT(borders, 0);
    }
}

TEST(TeapotOpenings, TheLidLiesOnTheSideTheGapFaces) {
    const Mesh mesh = BuildTeapotMesh(TeapotGridsWithin(TeapotLevelTolerance(16)));
    const TeapotOpening& gap =
        *std::find_if(TeapotOpenings().begin(), TeapotOpenings().end(),
                      [](const TeapotOpening& o) { return o.piece == TeapotPiece::Body; });
    for (std::size_t k = 0; k < mesh.pieceIndexEnds.front(); ++k) {
        const glm::dvec3 p(mesh.vertices[mesh.indices[k]].position);
        EXPECT_GE(glm::dot(p - gap.planePoint, gap.outward), -1e-6);
    }
}

// Each opening's normal points out of its piece: the piece's vertices nearest the opening's
// middle lie on the side it points away from, as a tube's wall or a bowl's does below its mouth.
TEST(TeapotOpenings, EachFacesAwayFromItsPiece) {
    const Mesh mesh = BuildTeapotMesh(TeapotGridsWithin(TeapotLevelTolerance(8)));
    for (const TeapotOpening& opening : TeapotOpenings()) {
        glm::dvec3 middle(0.0);
        for (const glm::dvec3& q : opening.hull) {
            middle += q / static_cast<double>(opening.hull.size());
        }
        double inside = 0.0;
        for (std::size_t t = 0; 3 * t < mesh.indices.size(); ++t) {
            if (PieceOfTriangle(mesh, t) != opening.piece) {
                continue;
            }
            const glm::dvec3 p(mesh.vertices[mesh.indices[3 * t]].position);
            // Weighted toward the opening: the far end of a piece may curl back past its plane.
            inside += glm::dot(p - opening.planePoint, opening.outward) /
                      (1e-3 + glm::dot(p - middle, p - middle));
        }
        EXPECT_LT(inside, 0.0) << "an opening of piece " << static_cast<int>(opening.piece);
    }
}

}  // namespace
}  // namespace geometry
