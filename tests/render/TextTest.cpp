#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectedProjection.h"
#include "MainSceneLayout.h"
#include "Pixels.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// The part of the 576 x 426 view that holds the two lines of text, above the teapot.
constexpr int kTextLeft = 100;
constexpr int kTextRight = 500;
constexpr int kTextTop = 0;
constexpr int kTextBottom = 140;
// Antialiasing and the flattening of curves blur where an outline projects by about a pixel: a
// pixel must show text when its own and its eight neighbours' centres do, and show nothing when
// no pixel centre within two of it does.
constexpr int kInsideMargin = 1;
constexpr int kOutsideMargin = 2;
// Lines (cube edges, axes) are kept out of the comparison with their antialiasing.
constexpr float kLineClearance = 3.5f;

// Which pixel centres of the text region the text's solids cover, by casting a ray through each.
class TextCoverage {
  public:
    explicit TextCoverage(const ExpectedProjection& view)
        : FWidth(kTextRight - kTextLeft + 1 + 2 * kOutsideMargin),
          FHeight(kTextBottom - kTextTop + 1 + 2 * kOutsideMargin),
          FCovered(static_cast<std::size_t>(FWidth * FHeight)) {
        for (int y = 0; y < FHeight; ++y) {
            for (int x = 0; x < FWidth; ++x) {
                const glm::vec2 centre(kTextLeft - kOutsideMargin + x + 0.5f,
                                       kTextTop - kOutsideMargin + y + 0.5f);
                FCovered[static_cast<std::size_t>(y * FWidth + x)] = TextCovers(view, centre);
            }
        }
    }

    // Covered pixels within `margin` of (x, y) (Chebyshev distance), and all pixels looked at.
    int CoveredAround(int x, int y, int margin) const {
        int count = 0;
        for (int dy = -margin; dy <= margin; ++dy) {
            for (int dx = -margin; dx <= margin; ++dx) {
                count += Covered(x + dx, y + dy) ? 1 : 0;
            }
        }
        return count;
    }

  private:
    bool Covered(int x, int y) const {
        const int ix = x - kTextLeft + kOutsideMargin;
        const int iy = y - kTextTop + kOutsideMargin;
        if (ix < 0 || iy < 0 || ix >= FWidth || iy >= FHeight) {
            return false;
        }
        return FCovered[static_cast<std::size_t>(iy * FWidth + ix)];
    }

    int FWidth;
    int FHeight;
    std::vector<bool> FCovered;
};

std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Every pixel of the text region that the letters' solids surely cover is lit, and every pixel
// they surely miss is black: the letters stand where the font's outlines, set from the scene's
// positions, project.
TEST_F(MainSceneTest, TextPixelsFollowTheGlyphOutlines) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const TextCoverage coverage(view);
    const int neighbourhood = (2 * kInsideMargin + 1) * (2 * kInsideMargin + 1);
    int inside = 0;
    int outside = 0;
    std::vector<std::string> unlitInside;
    std::vector<std::string> litOutside;
    for (int y = kTextTop; y <= kTextBottom; ++y) {
        for (int x = kTextLeft; x <= kTextRight; ++x) {
            const Rgb color = ColorAt(image, {x, y});
            if (coverage.CoveredAround(x, y, kInsideMargin) == neighbourhood) {
                ++inside;
                if (!IsLit(color)) {
                    unlitInside.push_back(At(x, y));
                }
            } else if (coverage.CoveredAround(x, y, kOutsideMargin) == 0 &&
                       DistanceToLines(view, {x + 0.5f, y + 0.5f}) > kLineClearance) {
                ++outside;
                if (IsLit(color)) {
                    litOutside.push_back(At(x, y));
                }
            }
        }
    }
    // The title's strokes are some 10 pixels wide: thousands of pixels on each side.
    EXPECT_GE(inside, 3000);
    EXPECT_GE(outside, 10000);
    EXPECT_TRUE(unlitInside.empty())
        << unlitInside.size() << " unlit inside the text, first " << unlitInside.front();
    EXPECT_TRUE(litOutside.empty())
        << litOutside.size() << " lit outside the text, first " << litOutside.front();
}

// Named places, each on the plane of the letters' front faces (z = -2): inside a stroke the view
// is lit; between letters, above them and between the two lines it is black.
TEST_F(MainSceneTest, NamedPlacesOfTheTextAreLitOrDark) {
    const struct {
        const char* place;
        glm::vec2 world;  // x, y at z = -2
        bool lit;
    } kPlaces[] = {
        {"left stem of the M, low", {-1.5f + 0.12f, 0.6f}, true},
        {"left stem of the M, middle", {-1.5f + 0.12f, 0.85f}, true},
        {"left stem of the M, high", {-1.5f + 0.12f, 1.1f}, true},
        {"stem of the I", {-1.5f + 0.833f + 0.14f, 0.85f}, true},
        {"left of the M", {-1.5f - 0.1f, 0.85f}, false},
        {"above the M, over the cap height", {-1.5f + 0.12f, 1.3f}, false},
        {"above the B, over the cap height", {0.5f, 1.3f}, false},
        {"between the title and the subtitle", {-0.3f, 0.455f}, false},
        {"right of the subtitle, under the O", {1.3f, 0.3f}, false},
    };
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.place);
        const glm::vec2 pixel = view.ToPixel({place.world.x, place.world.y, -2.0f});
        // The place must be well inside or well outside the letters for this font; a place
        // near an outline would say nothing.
        const int margin = place.lit ? kInsideMargin : kOutsideMargin;
        int covered = 0;
        for (const QPoint& p : PixelsAround(image, PixelOf(pixel), margin)) {
            covered += TextCovers(view, {p.x() + 0.5f, p.y() + 0.5f}) ? 1 : 0;
        }
        const int all = (2 * margin + 1) * (2 * margin + 1);
        ASSERT_EQ(covered, place.lit ? all : 0) << "the place is not clear of the outlines";
        ASSERT_GT(DistanceToLines(view, pixel), kLineClearance);

        const Rgb color = ColorAt(image, PixelOf(pixel));
        EXPECT_EQ(IsLit(color), place.lit) << "at " << At(PixelOf(pixel).x(), PixelOf(pixel).y())
                                           << ": " << color.r << ", " << color.g << ", " << color.b;
    }
}

// The subtitle's strokes are only a pixel or two wide; its box on the front plane is well filled.
TEST_F(MainSceneTest, SubtitleFillsItsBox) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const glm::vec2 low = SubtitleText().FrontMin();
    const glm::vec2 high = SubtitleText().FrontMax();
    const glm::vec2 topLeft = view.ToPixel({low.x, high.y, -2.0f});
    const glm::vec2 bottomRight = view.ToPixel({high.x, low.y, -2.0f});
    int lit = 0;
    int all = 0;
    for (int y = static_cast<int>(topLeft.y); y <= static_cast<int>(bottomRight.y); ++y) {
        for (int x = static_cast<int>(topLeft.x); x <= static_cast<int>(bottomRight.x); ++x) {
            ++all;
            lit += IsLit(ColorAt(image, {x, y})) ? 1 : 0;
        }
    }
    ASSERT_GT(all, 1000) << "the box is about 140 x 20 pixels";
    // Caps and digits of a sans serif fill about a third to a half of their line's box; the
    // extruded walls show above them and add some more.
    EXPECT_GE(lit, all / 4);
    EXPECT_LE(lit, 3 * all / 4);
}

}  // namespace
}  // namespace rendertest
