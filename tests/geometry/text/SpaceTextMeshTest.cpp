/*
 * Builds text meshes from Arial and compares them with values that do not come from the mesh
 * builder: pen metrics read from the font file by FreeTypeReference, and the contours that
 * FontFace returns. The tests go from the shape of the solid, through the placing of glyphs and
 * lines, to the holes inside single letters. The font face and the reference are created on first
 * use and shared by the tests, and the small polygon helpers work out areas and probe points from
 * the raw contours.
 */
#include "geometry/text/SpaceTextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "FreeTypeReference.h"
#include "MeshChecks.h"
#include "geometry/text/TextLayout.h"

namespace {

using geometry::FontFace;
using geometry::Mesh;
using text_test::FreeTypeReference;
using text_test::Triangle;

const FontFace& Arial() {
    static const FontFace face("Arial");
    return face;
}

const FreeTypeReference& Reference() {
    // Opens the very file that Arial() found, so both sides measure the same font. The call also
    // makes sure the face exists before the reference does.
    static const FreeTypeReference reference(Arial().FilePath());
    return reference;
}

// Pen travel of a line, from the font file's own metrics.
double ReferenceWidth(const std::u32string& line) {
    double width = 0.0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Kerning belongs to a pair, so the first character has none: "MIRB" adds four advances
        // and three kernings.
        if (i > 0) {
            width += Reference().Kerning(line[i - 1], line[i]);
        }
        width += Reference().Advance(line[i]);
    }
    return width;
}

// Shoelace sum: positive for counter-clockwise contours, negative for clockwise ones, 0 for an
// empty one. The modulo joins the last point to the first, so a contour need not repeat its start.
double SignedArea(const geometry::Contour& contour) {
    double twice = 0.0;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const glm::dvec2 a(contour[i].position);
        const glm::dvec2 b(contour[(i + 1) % contour.size()].position);
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5 * twice;
}

// Area-weighted centre of the polygon. Numerator and divisor both change sign with the
// orientation, so the result is the same either way round. The contour must enclose some area,
// because that area is the divisor.
glm::dvec2 Centroid(const geometry::Contour& contour) {
    glm::dvec2 weighted(0.0);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const glm::dvec2 a(contour[i].position);
        const glm::dvec2 b(contour[(i + 1) % contour.size()].position);
        weighted += (a + b) * (a.x * b.y - a.y * b.x);
    }
    return weighted / (6.0 * SignedArea(contour));
}

// Even-odd test: each edge crossed by a ray from p towards +x flips the answer. Horizontal edges
// never pass the first comparison, which also keeps the division from a zero divisor. For an empty
// contour j wraps round, but the loop body does not run.
bool Inside(const geometry::Contour& contour, glm::dvec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
        const glm::dvec2 a(contour[i].position);
        const glm::dvec2 b(contour[j].position);
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

TEST(SpaceTextMeshTest, SolidTextHasFrontBackAndWallsOnly) {
    const struct {
        std::u32string text;
        float extrusion;
    } kCases[] = {{U"MIRBO", 1.0f}, {U"DEZA 20/6 2012", 0.25f}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const Mesh mesh = geometry::BuildSpaceTextMesh(Arial(), {c.text}, c.extrusion);
        // Widening a float to double is exact, so the z values below can be compared without a
        // tolerance.
        const double depth = c.extrusion;
        std::size_t front = 0;
        std::size_t back = 0;
        std::size_t walls = 0;
        for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
            const Triangle t = text_test::TriangleAt(mesh, i);
            EXPECT_GT(text_test::Area(t), 0.0);
            const glm::dvec3 winding = text_test::WindingNormal(t);
            for (const auto& [p, n] : {std::pair{t.a, t.na}, {t.b, t.nb}, {t.c, t.nc}}) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
                EXPECT_NEAR(glm::length(n), 1.0, 1e-5);
                EXPECT_GT(glm::dot(winding, n), 0.0) << "corner order disagrees with the normal";
                if (n == glm::dvec3(0, 0, 1)) {
                    EXPECT_EQ(p.z, 0.0);
                } else if (n == glm::dvec3(0, 0, -1)) {
                    EXPECT_EQ(p.z, -depth);
                } else {
                    EXPECT_EQ(n.z, 0.0);
                    EXPECT_TRUE(p.z == 0.0 || p.z == -depth) << p.z;
                }
            }
            // The three z components sum to 3 on the front, -3 on the back and 0 on a wall.
            const double nz = t.na.z + t.nb.z + t.nc.z;
            (nz == 3.0 ? front : nz == -3.0 ? back : walls) += 1;
        }
        EXPECT_GT(front, 0u);
        EXPECT_EQ(back, front);
        // An outline of n points with h holes has 2n wall triangles but only n + 2h - 2 on its
        // front; a plain square has 8 and 2.
        EXPECT_GT(walls, front);
        EXPECT_TRUE(text_test::IsClosedSurface(mesh));
    }
}

TEST(SpaceTextMeshTest, LineStartsAtTheFirstBearingAndAdvancesByTheFontMetrics) {
    const Mesh mesh = geometry::BuildSpaceTextMesh(Arial(), {U"MIRBO"}, 1.0f);
    const text_test::Bounds bounds = text_test::BoundsOf(mesh);
    // The pen starts at x = 0, so the leftmost ink is M's own bearing.
    EXPECT_NEAR(bounds.min.x, Reference().LeftSideBearing(U'M'), 1e-4);
    // The right edge is ink, not pen travel: the pen position at which O starts, plus the right
    // side of O's box. O's advance would add the empty space after it.
    EXPECT_NEAR(
        bounds.max.x,
        ReferenceWidth(U"MIRB") + Reference().Kerning(U'B', U'O') + Reference().Box(U'O').xMax,
        1e-4);
    EXPECT_NEAR(bounds.min.z, -1.0, 1e-7);
    EXPECT_NEAR(bounds.max.z, 0.0, 1e-7);

    const std::vector<std::u32string> lines{U"MIRBO", U"DEZA 20/6 2012"};
    const geometry::TextLayout layout = geometry::LayOutText(Arial(), lines);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_NEAR(layout.lineWidths[0], ReferenceWidth(lines[0]), 1e-5);
    EXPECT_NEAR(layout.lineWidths[1], ReferenceWidth(lines[1]), 1e-5);
    ASSERT_EQ(layout.glyphs.size(), lines[0].size() + lines[1].size());
    // MIRBO takes glyphs 0 to 4, so glyph 5 opens the second line. Spaces count as glyphs too, or
    // the size check above would fail.
    EXPECT_EQ(layout.glyphs[5].character, U'D');
    // A new line puts the pen back at x = 0, with no kerning between O and D across the break.
    // Since y points up, the second baseline is negative.
    EXPECT_NEAR(layout.glyphs[5].origin.x, 0.0, 1e-7);
    EXPECT_NEAR(layout.glyphs[5].origin.y, -Reference().LineSpacing(), 1e-6);
}

TEST(SpaceTextMeshTest, SecondLineLiesOneLineSpacingLower) {
    const Mesh one = geometry::BuildSpaceTextMesh(Arial(), {U"I"}, 1.0f);
    const Mesh two = geometry::BuildSpaceTextMesh(Arial(), {U"I", U"I"}, 1.0f);
    const text_test::GlyphBox box = Reference().Box(U'I');
    const text_test::Bounds oneBounds = text_test::BoundsOf(one);
    const text_test::Bounds twoBounds = text_test::BoundsOf(two);
    EXPECT_NEAR(oneBounds.min.y, box.yMin, 1e-6);
    // The first line keeps its place when a second is added, so the top stays at the box of a
    // single I.
    EXPECT_NEAR(twoBounds.max.y, box.yMax, 1e-6);
    EXPECT_NEAR(twoBounds.min.y, box.yMin - Reference().LineSpacing(), 1e-5);
    EXPECT_EQ(two.TriangleCount(), 2 * one.TriangleCount());
}

TEST(SpaceTextMeshTest, CountersStayOpenAndStrokesFilled) {
    const struct {
        char32_t character;
        std::size_t holes;
    } kCases[] = {{U'R', 1}, {U'O', 1}, {U'B', 2}, {U'D', 1}, {U'A', 1}, {U'0', 1},
                  {U'6', 1}, {U'2', 0}, {U'/', 0}, {U'M', 0}, {U'Z', 0}, {U'E', 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(1, char(c.character)));
        // The inner braces make a string of one character, the outer ones a list of one line.
        const Mesh mesh = geometry::BuildSpaceTextMesh(Arial(), {{c.character}}, 1.0f);
        const geometry::Outline outline = Arial().GlyphOutline(c.character);
        ASSERT_FALSE(outline.empty());

        // The outer contour has the largest area; holes run the other way round.
        const auto outer = std::max_element(outline.begin(), outline.end(), [](auto& a, auto& b) {
            // Compares absolute areas, so the choice does not depend on which way the font winds
            // its outer contours.
            return std::abs(SignedArea(a)) < std::abs(SignedArea(b));
        });
        double filledArea = 0.0;
        std::size_t holes = 0;
        for (const geometry::Contour& contour : outline) {
            // Holes have the opposite sign and subtract themselves: an outer area of 5 and a hole
            // of -2 leave 3. The absolute value taken at the end removes the font's choice of
            // orientation.
            filledArea += SignedArea(contour);
            if (SignedArea(contour) * SignedArea(*outer) > 0.0) {
                continue;
            }
            ++holes;
            const glm::dvec2 centre = Centroid(contour);
            // The centroid of a concave contour can lie outside it, so the probe point is checked
            // before it is used.
            ASSERT_TRUE(Inside(contour, centre));
            EXPECT_FALSE(text_test::FrontFaceCovers(mesh, centre));
            // Just above the counter's top lies the stroke around it.
            const auto top = std::max_element(contour.begin(), contour.end(), [](auto& a, auto& b) {
                return a.position.y < b.position.y;
            });
            EXPECT_TRUE(
                text_test::FrontFaceCovers(mesh, glm::dvec2(top->position) + glm::dvec2(0, 0.01)));
        }
        EXPECT_EQ(holes, c.holes);
        EXPECT_NEAR(text_test::FrontFaceArea(mesh), std::abs(filledArea), 1e-5);
    }
}

}  // namespace
