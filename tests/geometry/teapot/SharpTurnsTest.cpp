// Which triangles the surface turns sharply across, and the order a renderer draws them in.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "geometry/SharpTurns.h"

namespace geometry {
namespace {

// Checks the per-triangle sharpness flags and the draw order made from them, on small meshes built
// by hand. Normals are given as angles in the x-z plane, so the turn between two corners is the
// difference of their degrees. The mesh built from them yields one flag per triangle, and those
// flags then drive the reordering of the indices.
glm::vec3 AtAngle(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::sin(radians)), 0.0f, static_cast<float>(std::cos(radians))};
}

// One triangle per entry, its corners' normals a, b and c; each triangle with vertices of its own.
Mesh TrianglesWithNormals(const std::vector<std::array<glm::vec3, 3>>& normals) {
    Mesh mesh;
    for (const auto& corners : normals) {
        // Taken before the three pushes, so it names this triangle's first corner: 0, 3, 6 and so
        // on.
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, 0.0f, 0.0f}, corners[0]});
        mesh.vertices.push_back({{1.0f, 0.0f, 0.0f}, corners[1]});
        mesh.vertices.push_back({{0.0f, 1.0f, 0.0f}, corners[2]});
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
    return mesh;
}

TEST(SharpTurns, ATriangleTurnsSharplyWhereTwoOfItsCornersNormalsPartByMoreThanTheLimit) {
    // The cases scale with the limit, but the right angle counts as sharp only while the limit is
    // below 90 degrees.
    const double limit = kSharpTurnDegrees;
    const struct {
        const char* name;
        std::array<glm::vec3, 3> normals;
        bool sharp;
    } kCases[] = {
        {"flat", {AtAngle(0), AtAngle(0), AtAngle(0)}, false},
        {"just within, between a and b", {AtAngle(0), AtAngle(limit - 1), AtAngle(0)}, false},
        {"just beyond, between a and b", {AtAngle(0), AtAngle(limit + 1), AtAngle(0)}, true},
        {"just beyond, between c and a",
         {AtAngle(limit + 1), AtAngle(limit / 2), AtAngle(0)},
         true},
        // Each step within the limit, the whole turn beyond it.
        {"two steps", {AtAngle(0), AtAngle(0.6 * limit), AtAngle(1.2 * limit)}, true},
        {"a right angle", {AtAngle(0), AtAngle(0), AtAngle(90)}, true},
        // Normals not of unit length turn as far as their directions do.
        {"unnormalised", {3.0f * AtAngle(0), 0.5f * AtAngle(limit - 1), AtAngle(0)}, false},
    };
    for (const auto& c : kCases) {
        const std::vector<std::uint8_t> sharp = SharplyTurning(TrianglesWithNormals({c.normals}));
        // Stops the test here on a wrong size, so that sharp[0] is not read from an empty vector.
        ASSERT_EQ(sharp.size(), 1u);
        EXPECT_EQ(sharp[0] != 0, c.sharp) << c.name;
    }
}

TEST(SharpTurns, TheSharpTrianglesFollowThePlainOnesEachInTheMeshsOrder) {
    const std::array<glm::vec3, 3> flat{AtAngle(0), AtAngle(0), AtAngle(0)};
    const std::array<glm::vec3, 3> turning{AtAngle(0), AtAngle(0), AtAngle(90)};
    // Sharp triangles 0 and 2 sit among plain ones, so both groups must keep their order across
    // gaps.
    const Mesh mesh = TrianglesWithNormals({turning, flat, turning, flat, flat});
    std::size_t plainCount = 0;
    const std::vector<std::uint32_t> ordered =
        PlainThenSharp(mesh, SharplyTurning(mesh), plainCount);
    // Holds because no vertices are shared: triangle 4 has corners 12, 13 and 14.
    const auto corners = [](std::uint32_t triangle) {
        return std::vector<std::uint32_t>{3 * triangle, 3 * triangle + 1, 3 * triangle + 2};
    };
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t t : {1u, 3u, 4u, 0u, 2u}) {
        const std::vector<std::uint32_t> c = corners(t);
        expected.insert(expected.end(), c.begin(), c.end());
    }
    EXPECT_EQ(ordered, expected);
    // Counts indices, not triangles: three plain triangles of three corners.
    EXPECT_EQ(plainCount, 9u);
}

}  // namespace
}  // namespace geometry
