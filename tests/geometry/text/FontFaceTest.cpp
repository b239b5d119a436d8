/*
 * Checks FontFace against what FreeType itself reports for the same font file. Most tests open a
 * face by family name, take its FilePath, and build a FreeTypeReference on that path, so metrics,
 * style flags and glyph boxes are compared for whichever file the lookup chose. The remaining
 * checks cover the error for an unknown family and how long a shared face lives. The expected
 * family name means Liberation Sans has to be installed.
 */
#include "geometry/text/FontFace.h"

#include <memory>

#include <gtest/gtest.h>

#include "FreeTypeReference.h"

namespace {

using geometry::FontError;
using geometry::FontFace;
using geometry::FontStyle;

TEST(FontFaceTest, ArialResolvesToItsMetricCompatibleSubstitute) {
    const FontFace face("Arial");
    EXPECT_EQ(face.RequestedFamily(), "Arial");
    EXPECT_EQ(face.FamilyName(), "Liberation Sans");

    const text_test::FreeTypeReference reference(face.FilePath());
    EXPECT_EQ(face.UnitsPerEm(), reference.UnitsPerEm());
    EXPECT_NEAR(face.LineSpacing(), reference.LineSpacing(), 1e-6);
    EXPECT_GT(face.Ascender(), 0.5f);
    EXPECT_LT(face.Descender(), 0.0f);
    // The range covers the whole literal array, including its terminating zero, which the loop
    // skips.
    for (const char32_t c : U"MIRBO 20/6") {
        if (c == 0) {
            continue;
        }
        EXPECT_NEAR(face.AdvanceWidth(c), reference.Advance(c), 1e-6) << char(c);
    }
    // Only the first pair needs its type spelled out: the list's element type is deduced from it,
    // and the other braces convert to that type.
    for (const auto& [left, right] : {std::pair{U'A', U'V'}, {U'T', U'o'}, {U'M', U'I'}}) {
        EXPECT_NEAR(face.Kerning(left, right), reference.Kerning(left, right), 1e-6);
    }
}

TEST(FontFaceTest, OpensTheRequestedStyle) {
    const FontStyle kCases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const FontStyle style : kCases) {
        SCOPED_TRACE(testing::Message() << "bold " << style.bold << ", italic " << style.italic);
        const FontFace face("Arial", style);
        EXPECT_EQ(face.FamilyName(), "Liberation Sans");
        // The style is read from the opened file's own flags, so returning the regular file for a
        // bold request fails here.
        const text_test::FreeTypeReference reference(face.FilePath());
        EXPECT_EQ(reference.IsBold(), style.bold);
        EXPECT_EQ(reference.IsItalic(), style.italic);
    }
}

TEST(FontFaceTest, UnknownFamilyIsAFontErrorNamingIt) {
    try {
        const FontFace face("NoSuchFontXYZ");
        // Reached only when the constructor does not throw; an exception of another type escapes
        // the handler and fails the test as well.
        FAIL() << "opened " << face.FamilyName() << " instead";
    } catch (const FontError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Font \"NoSuchFontXYZ\""), std::string::npos) << message;
        EXPECT_NE(message.find("no scalable outline face found"), std::string::npos) << message;
    }
}

TEST(FontFaceTest, GlyphOutlineIsInEmUnitsAtTheGlyphOrigin) {
    const FontFace face("Arial");
    const text_test::FreeTypeReference reference(face.FilePath());
    // Liberation Sans draws I as a single upright rectangle.
    const geometry::Outline outline = face.GlyphOutline(U'I');
    ASSERT_EQ(outline.size(), 1u);
    ASSERT_EQ(outline[0].size(), 4u);
    const text_test::GlyphBox box = reference.Box(U'I');
    for (const geometry::ContourPoint& point : outline[0]) {
        EXPECT_TRUE(point.corner);
        // A point on a vertical and a horizontal side of the box at once must be one of its
        // corners.
        const bool onVertical = std::abs(point.position.x - box.xMin) < 1e-6 ||
                                std::abs(point.position.x - box.xMax) < 1e-6;
        const bool onHorizontal = std::abs(point.position.y - box.yMin) < 1e-6 ||
                                  std::abs(point.position.y - box.yMax) < 1e-6;
        EXPECT_TRUE(onVertical && onHorizontal) << point.position.x << ", " << point.position.y;
    }
    // A space has an advance but nothing to draw, so its outline holds no contours.
    EXPECT_TRUE(face.GlyphOutline(U' ').empty());
}

// Texts in one font share its face while any of them holds it; the face goes with the last.
TEST(FontFaceTest, SharedFaceIsOneFacePerFamilyAndStyleWhileHeld) {
    std::shared_ptr<const FontFace> regular = geometry::SharedFontFace("Arial");
    EXPECT_EQ(geometry::SharedFontFace("Arial"), regular);
    EXPECT_EQ(regular->RequestedFamily(), "Arial");
    const std::shared_ptr<const FontFace> bold = geometry::SharedFontFace("Arial", {true, false});
    EXPECT_NE(bold, regular);
    EXPECT_TRUE(text_test::FreeTypeReference(bold->FilePath()).IsBold());
    EXPECT_NE(geometry::SharedFontFace("Arial", {false, true}), regular);

    // The weak pointer watches the face without holding it. The temporaries from the comparisons
    // above are already gone, so resetting regular must drop the last owner; a cache that kept its
    // own strong reference would fail the next check.
    const std::weak_ptr<const FontFace> released = regular;
    regular.reset();
    EXPECT_TRUE(released.expired());
    EXPECT_THROW(geometry::SharedFontFace("NoSuchFontXYZ"), FontError);
}

}  // namespace
