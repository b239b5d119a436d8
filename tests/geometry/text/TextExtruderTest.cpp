/*
 * Extrudes small hand-made outlines whose areas, triangle counts and normals can be worked out on
 * paper, and compares the meshes with those numbers. Polygon, Square and Circle make the contours;
 * CheckedPart tests one triangle and sorts it into front, back or wall, and WallsOf applies it to
 * a whole mesh. The depth handed to these two must equal the extruder's, because z is compared
 * exactly. The cases cover holes, curves, points in line, broken input, overlaps and zero depth.
 */
#include "geometry/text/TextExtruder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <glm/geometric.hpp>

#include "MeshChecks.h"

namespace {

using geometry::Contour;
using geometry::Mesh;
using geometry::Outline;
using geometry::TextExtruder;
using text_test::Triangle;

constexpr double kPi = std::numbers::pi;

// Gives every point the same corner flag. By default all are corners, so each edge keeps a flat
// normal of its own.
Contour Polygon(const std::vector<glm::vec2>& points, bool corner = true) {
    Contour contour;
    for (glm::vec2 p : points) {
        contour.push_back({p, corner});
    }
    return contour;
}

// The points run counter-clockwise from the lower left, with y up; reversing the list gives the
// clockwise square.
Contour Square(glm::vec2 center, float half, bool counterClockwise) {
    std::vector<glm::vec2> points{center + glm::vec2(-half, -half), center + glm::vec2(half, -half),
                                  center + glm::vec2(half, half), center + glm::vec2(-half, half)};
    if (!counterClockwise) {
        std::reverse(points.begin(), points.end());
    }
    return Polygon(points);
}

// Points on the unit circle, counter-clockwise from (1, 0). The start is not repeated at the end,
// as contours close themselves.
Contour Circle(int count, bool corner) {
    Contour contour;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * kPi * i / count;
        contour.push_back({glm::vec2(std::cos(angle), std::sin(angle)), corner});
    }
    return contour;
}

enum class Part { kFront, kBack, kWall };

// Asserts what every triangle of an extruded solid must satisfy and says which part it is.
Part CheckedPart(const Triangle& t, double depth) {
    const glm::dvec3 winding = text_test::WindingNormal(t);
    for (const glm::dvec3& n : {t.na, t.nb, t.nc}) {
        EXPECT_NEAR(glm::length(n), 1.0, 1e-5);
        EXPECT_GT(glm::dot(winding, n), 0.0) << "corner order disagrees with the normal";
    }
    EXPECT_GT(text_test::Area(t), 0.0);
    // The normals decide the part, not z. At depth 0 both caps lie at z = 0 and only the normals
    // tell them apart; the comparison with -depth still holds there because -0.0 == 0.0.
    if (t.na == glm::dvec3(0, 0, 1) && t.nb == t.na && t.nc == t.na) {
        EXPECT_TRUE(t.a.z == 0.0 && t.b.z == 0.0 && t.c.z == 0.0);
        return Part::kFront;
    }
    if (t.na == glm::dvec3(0, 0, -1) && t.nb == t.na && t.nc == t.na) {
        EXPECT_TRUE(t.a.z == -depth && t.b.z == -depth && t.c.z == -depth);
        return Part::kBack;
    }
    // A triangle that mixes cap and wall normals also ends up here and fails the check on n.z.
    for (const auto& [p, n] : {std::pair{t.a, t.na}, {t.b, t.nb}, {t.c, t.nc}}) {
        EXPECT_EQ(n.z, 0.0);
        EXPECT_TRUE(p.z == 0.0 || p.z == -depth) << p.z;
    }
    return Part::kWall;
}

// Caps go through CheckedPart as well, although only walls are returned, so a call whose result is
// dropped still tests the whole mesh.
std::vector<Triangle> WallsOf(const Mesh& mesh, double depth) {
    std::vector<Triangle> walls;
    for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
        const Triangle t = text_test::TriangleAt(mesh, i);
        if (CheckedPart(t, depth) == Part::kWall) {
            walls.push_back(t);
        }
    }
    return walls;
}

TEST(TextExtruderTest, SquareWithHoleIsAClosedSolidWithOutwardWalls) {
    const struct {
        const char* name;
        bool outerCounterClockwise;
        bool innerCounterClockwise;
        bool holeOpen;  // opposite orientations cut a hole; equal ones fill it (winding 2)
    } kCases[] = {
        {"counter-clockwise outside, clockwise hole", true, false, true},
        {"clockwise outside, counter-clockwise hole", false, true, true},
        {"equal orientations", true, true, false},
    };
    constexpr float kDepth = 0.3f;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Outline glyph{Square({0, 0}, 0.5f, c.outerCounterClockwise),
                            Square({0, 0}, 0.25f, c.innerCounterClockwise)};
        const Mesh mesh = TextExtruder(kDepth).Extrude({glyph});
        // The expected solid seen from the front, written out by hand so that the wall test below
        // does not lean on the mesh's own caps.
        const auto filled = [&](glm::dvec2 p) {
            const bool inOuter = std::abs(p.x) < 0.5 && std::abs(p.y) < 0.5;
            const bool inHole = std::abs(p.x) < 0.25 && std::abs(p.y) < 0.25;
            return inOuter && !(c.holeOpen && inHole);
        };

        // The outer square measures 1 x 1 and the inner one 0.5 x 0.5, which takes away 0.25 when
        // it is a hole.
        EXPECT_NEAR(text_test::FrontFaceArea(mesh), c.holeOpen ? 1.0 - 0.25 : 1.0, 1e-6);
        EXPECT_EQ(text_test::FrontFaceCovers(mesh, {0.0, 0.0}), !c.holeOpen);
        // This point lies midway between the hole's edge at 0.25 and the outer edge at 0.5.
        EXPECT_TRUE(text_test::FrontFaceCovers(mesh, {0.375, 0.1}));
        EXPECT_FALSE(text_test::FrontFaceCovers(mesh, {0.6, 0.0}));
        EXPECT_TRUE(text_test::IsClosedSurface(mesh));

        const std::vector<Triangle> walls = WallsOf(mesh, kDepth);
        // Each boundary edge becomes two triangles: 4 outer and 4 hole edges give 16. With equal
        // orientations the inner square bounds nothing, so it gets no walls and 8 remain.
        EXPECT_EQ(walls.size(), c.holeOpen ? 16u : 8u);
        for (const Triangle& wall : walls) {
            const glm::dvec2 centre = glm::dvec2(wall.a + wall.b + wall.c) / 3.0;
            const glm::dvec2 normal(wall.na);
            // A small step against the normal must land in the solid and a step along it outside.
            // On the hole's wall at x = 0.25 the normal is (-1, 0), so x = 0.251 is filled and x =
            // 0.249 is not.
            EXPECT_TRUE(filled(centre - 1e-3 * normal));
            EXPECT_FALSE(filled(centre + 1e-3 * normal));
        }
    }
}

TEST(TextExtruderTest, WallNormalsAreSmoothAlongCurvesAndCreasedAtCorners) {
    constexpr int kCount = 48;
    constexpr double kStep = 2.0 * kPi / kCount;
    const struct {
        const char* name;
        bool corner;
        // A smooth point needs one vertex at the front and one at the back, 2 x 48 = 96. A corner
        // point needs such a pair for each of its two edges, 192.
        std::size_t wallVertices;
        // Offsets, in steps around the circle, of the edge normals a wall vertex may have.
        std::vector<double> normalOffsets;
    } kCases[] = {
        {"smooth points share the mean of both edge normals", false, 2 * kCount, {0.0}},
        {"corner points keep each edge's own normal", true, 4 * kCount, {-0.5, 0.5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = TextExtruder(1.0f).Extrude({{Circle(kCount, c.corner)}});
        EXPECT_TRUE(text_test::IsClosedSurface(mesh));
        EXPECT_EQ(WallsOf(mesh, 1.0).size(), 2u * kCount);

        std::size_t wallVertices = 0;
        for (const geometry::Vertex& vertex : mesh.vertices) {
            // Cap normals have z = 1 or -1, so this leaves the wall vertices.
            if (vertex.normal.z != 0.0f) {
                continue;
            }
            ++wallVertices;
            // On a circle around the origin the mean normal at a point has the point's own angle,
            // and the normals of its two edges lie half a step to either side. With steps of 7.5
            // degrees, the point at 7.5 has edge normals at 3.75 and 11.25.
            const double positionAngle = std::atan2(vertex.position.y, vertex.position.x);
            // Two unit vectors are at most 2 apart, so pi is larger than any distance that can
            // follow.
            double closest = kPi;
            for (double offset : c.normalOffsets) {
                const double angle = positionAngle + offset * kStep;
                closest =
                    std::min(closest, glm::distance(glm::dvec2(vertex.normal.x, vertex.normal.y),
                                                    {std::cos(angle), std::sin(angle)}));
            }
            EXPECT_LT(closest, 1e-5) << "at angle " << positionAngle;
        }
        EXPECT_EQ(wallVertices, c.wallVertices);
    }
}

TEST(TextExtruderTest, VerticesInLineLeaveNoCracks) {
    // An E: stem 1 x 5 with arms of 3, 2 and 3 by 1; the inner corners all lie on x = 1.
    const std::vector<glm::vec2> e{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {3, 2},
                                   {3, 3}, {1, 3}, {1, 4}, {4, 4}, {4, 5}, {0, 5}};
    for (const bool counterClockwise : {true, false}) {
        SCOPED_TRACE(counterClockwise ? "counter-clockwise" : "clockwise");
        std::vector<glm::vec2> points = e;
        if (!counterClockwise) {
            std::reverse(points.begin(), points.end());
        }
        const Mesh mesh = TextExtruder(1.0f).Extrude({{Polygon(points)}});
        EXPECT_NEAR(text_test::FrontFaceArea(mesh), 5.0 + 3.0 + 2.0 + 3.0, 1e-6);
        // Four inner corners share x = 1. If the side of a cap triangle ran past one of them
        // without stopping there, the neighbours would have no side to match it and the surface
        // would be open.
        EXPECT_TRUE(text_test::IsClosedSurface(mesh));
        WallsOf(mesh, 1.0);  // checks every triangle
    }
}

TEST(TextExtruderTest, BadOutlinesNeverBreakTheMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The two halves cancel in a signed area sum, which is 0 here. Nonzero winding fills both all
    // the same, as 1 and -1 both count as inside.
    const Outline bowTie{Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}})};
    const struct {
        const char* name;
        std::vector<Outline> glyphs;
        // An expected 0 means the contour adds nothing at all. A contour with a NaN is dropped
        // whole, not just its bad point: the other three points of that case would still span a
        // triangle of 0.5. Good contours beside a bad one, even in the same glyph, must survive.
        double frontArea;
    } kCases[] = {
        // Crossing at (0.5, 0.5) into two triangles of a quarter each, wound opposite ways.
        {"self-intersecting bow tie", {bowTie}, 0.5},
        {"all points equal", {{Polygon({{2, 2}, {2, 2}, {2, 2}, {2, 2}})}}, 0.0},
        {"empty contour", {{Contour{}}}, 0.0},
        {"empty glyph", {Outline{}}, 0.0},
        {"two points", {{Polygon({{0, 0}, {1, 0}})}}, 0.0},
        {"collinear points", {{Polygon({{0, 0}, {1, 1}, {2, 2}})}}, 0.0},
        {"not a number", {{Polygon({{0, 0}, {1, 0}, {nan, 1}, {0, 1}})}}, 0.0},
        {"infinite", {{Polygon({{0, 0}, {inf, 0}, {1, 1}})}}, 0.0},
        {"good square among bad glyphs",
         {bowTie,
          {Contour{}, Square({5, 0}, 0.5f, false)},
          {Polygon({{nan, nan}, {1, 0}, {0, 1}})}},
         0.5 + 1.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = TextExtruder(0.5f).Extrude(c.glyphs);
        EXPECT_NEAR(text_test::FrontFaceArea(mesh), c.frontArea, 1e-6);
        // Goes over the vertex list itself, so a bad position is found even if no triangle uses
        // it.
        for (const geometry::Vertex& vertex : mesh.vertices) {
            EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y) &&
                        std::isfinite(vertex.position.z));
        }
        // A bad index ends the test here, before WallsOf walks through the triangles.
        for (std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.vertices.size());
        }
        WallsOf(mesh, 0.5);  // checks every triangle
    }
}

TEST(TextExtruderTest, GlyphsAreSolidsOfTheirOwnButContoursOfOneGlyphMerge) {
    // The squares span x from -0.5 to 0.5 and from 0 to 1, so they share a strip of 0.5 x 1. Both
    // are clockwise, which winds the strip twice and keeps it filled.
    const Contour left = Square({0, 0}, 0.5f, false);
    const Contour right = Square({0.5f, 0}, 0.5f, false);

    const Mesh separate = TextExtruder(1.0f).Extrude({{left}, {right}});
    // Two glyphs are not joined, so the shared strip counts twice: 1 + 1.
    EXPECT_NEAR(text_test::FrontFaceArea(separate), 2.0, 1e-6);

    const Mesh merged = TextExtruder(1.0f).Extrude({{left, right}});
    // Within one glyph the strip counts once: 1 + 1 - 0.5.
    EXPECT_NEAR(text_test::FrontFaceArea(merged), 1.5, 1e-6);
    // The union is |x - 0.25| < 0.75, |y| < 0.5: no wall may stand inside it.
    for (const Triangle& wall : WallsOf(merged, 1.0)) {
        // The squares' own edges at x = 0 and x = 0.5 lie inside the union and must be gone. The
        // margin of 1e-6 keeps walls on the true outline from counting as inside.
        const glm::dvec2 centre = glm::dvec2(wall.a + wall.b + wall.c) / 3.0;
        const bool inside =
            std::abs(centre.x - 0.25) < 0.75 - 1e-6 && std::abs(centre.y) < 0.5 - 1e-6;
        EXPECT_FALSE(inside) << centre.x << ", " << centre.y;
    }
}

TEST(TextExtruderTest, DepthThatIsNotPositiveGivesFlatText) {
    // NaN fails every ordered comparison: a test for depth <= 0 lets it through, while !(depth >
    // 0) catches it.
    for (const float depth : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(depth);
        const TextExtruder extruder(depth);
        EXPECT_EQ(extruder.Depth(), 0.0f);
        const Mesh mesh = extruder.Extrude({{Square({0, 0}, 0.5f, true)}});
        std::size_t front = 0;
        std::size_t back = 0;
        for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
            // At depth 0 a wall would have no area, so none may be made; the two caps stay and
            // face opposite ways.
            const Part part = CheckedPart(text_test::TriangleAt(mesh, i), 0.0);
            EXPECT_NE(part, Part::kWall);
            (part == Part::kFront ? front : back) += 1;
        }
        // A square splits into two triangles on each side.
        EXPECT_EQ(front, 2u);
        EXPECT_EQ(back, 2u);
    }
}

}  // namespace
