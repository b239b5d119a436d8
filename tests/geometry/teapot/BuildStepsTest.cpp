// Builds done in small pieces give what one long piece gives, bit for bit: the stable sort that
// bounds each piece's work against std::stable_sort, and the teapot's mesh and edges built with
// pieces small enough that every sort runs many merge passes, against the default pieces, which
// at a coarse level sort everything in one run.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "geometry/MeshEdges.h"
#include "geometry/MeshEdgesBuild.h"
#include "geometry/StableSortSteps.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"

namespace geometry {
namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

template <class Build>
int StepToEnd(Build& build) {
    int steps = 1;
    while (!build.Step()) {
        ++steps;
    }
    return steps;
}

TEST(StableSortSteps, SortsAsStdStableSortKeepingEqualKeysInOrder) {
    struct Case {
        std::size_t count;
        std::size_t perStep;
        int keys;  // few keys: many equal ones, whose order shows whether the sort is stable
    };
    for (const Case c : {Case{0, 4, 3},
                         {1, 4, 3},
                         {5, 4, 2},
                         {64, 4, 3},
                         {1000, 7, 13},
                         {1000, 1, 5},
                         {777, 1000, 13},
                         {4096, 64, 1000},
                         {3001, 3, 2}}) {
        std::mt19937 random(static_cast<unsigned>(c.count * 31 + c.perStep));
        std::vector<std::pair<int, std::size_t>> items;  // (key, where it started)
        for (std::size_t k = 0; k < c.count; ++k) {
            items.emplace_back(static_cast<int>(random() % static_cast<unsigned>(c.keys)), k);
        }
        std::vector<std::pair<int, std::size_t>> expected = items;
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        StableSortSteps sort(items, byKey, c.perStep);
        const int steps = StepToEnd(sort);
        EXPECT_EQ(items, expected) << c.count << " items, " << c.perStep << " a step";
        // Every step moves at most perStep items: the runs, then one pass per doubling.
        std::size_t passes = 0;
        for (std::size_t width = c.perStep; width < c.count; width *= 2) {
            ++passes;
        }
        const std::size_t pieces = (c.count + c.perStep - 1) / c.perStep;
        EXPECT_EQ(static_cast<std::size_t>(steps), std::max<std::size_t>(1, pieces * (1 + passes)))
            << c.count << " items, " << c.perStep << " a step";
    }
}

bool SameEdges(const std::vector<MeshEdges::Edge>& a, const std::vector<MeshEdges::Edge>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.from == y.from && x.to == y.to && x.face == y.face && x.other == y.other &&
               x.otherFrom == y.otherFrom && x.otherTo == y.otherTo && x.concave == y.concave;
    });
}

TEST(BuildSteps, TheTeapotsMeshAndEdgesInSmallPiecesAreTheOnesBuiltAtOnce) {
    constexpr int kLevel = 18;  // coarse enough that a build at once sorts in single runs
    const TeapotGrids grids = TeapotGridsWithin(TeapotLevelTolerance(kLevel));
    const Mesh expected = BuildTeapotMesh(grids);
    for (const std::size_t perStep : {std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
        TeapotMeshBuild build(grids, perStep);
        StepToEnd(build);
        const Mesh mesh = build.Take();
        EXPECT_TRUE(SameBytes(mesh.vertices, expected.vertices)) << perStep << " a step";
        EXPECT_TRUE(SameBytes(mesh.normalMapPoints, expected.normalMapPoints));
        EXPECT_EQ(mesh.indices, expected.indices);
        EXPECT_EQ(mesh.pieceIndexEnds, expected.pieceIndexEnds);
    }
    const MeshEdges edges(expected);
    for (const std::size_t facesPerStep : {std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
        MeshEdgesBuild build(expected, facesPerStep);
        const int steps = StepToEnd(build);
        EXPECT_GT(steps, static_cast<int>(expected.TriangleCount() / facesPerStep));
        EXPECT_TRUE(SameEdges(build.Take().Edges(), edges.Edges())) << facesPerStep << " a step";
    }
}

}  // namespace
}  // namespace geometry
