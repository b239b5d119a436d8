#include <algorithm>

#include <gtest/gtest.h>

#include "ExpectedProjection.h"
#include "Pixels.h"
#include "RenderFixture.h"
#include "scene/DummyCube.h"

namespace rendertest {
namespace {

// An axis dot may sit on a boundary between pixels and its line run at any slope, so the band
// searched is 2 pixels to each side of where the axis projects.
constexpr int kAxisBand = 2;
// Antialiasing blends a dot with what lies behind it; a pixel counts as the axis's own colour
// only when the two other channels stay this low.
constexpr int kOtherChannelsAtMost = 30;
// A line centred on a pixel boundary lights each of its two pixels at half strength.
constexpr int kBrightestAtLeast = 100;

// The channel's value where the pixel shows that primary colour alone, else 0.
int PureChannel(const Rgb& color, int channel) {
    const int values[3] = {color.r, color.g, color.b};
    for (int other = 0; other < 3; ++other) {
        if (other != channel && values[other] > kOtherChannelsAtMost) {
            return 0;
        }
    }
    return values[channel];
}

int BrightestPure(const QImage& image, const ExpectedProjection& view, glm::vec3 from, glm::vec3 to,
                  int channel) {
    int best = 0;
    for (const QPoint& p :
         PixelsNearSegment(image, view.ToPixel(from), view.ToPixel(to), kAxisBand)) {
        best = std::max(best, PureChannel(ColorAt(image, p), channel));
    }
    return best;
}

glm::vec3 OnAxis(int axis, float at) {
    glm::vec3 point(0.0f);
    point[axis] = at;
    return point;
}

// The negative half of an axis is drawn at half the brightness of the positive one; comparing the
// brightest pixel of each along the same projected line cancels the line's antialiasing.
void ExpectHalfAsBrightBehindTheOrigin(const QImage& image, const ExpectedProjection& view,
                                       int axis, float near, float far) {
    const int positive = BrightestPure(image, view, OnAxis(axis, near), OnAxis(axis, far), axis);
    const int negative = BrightestPure(image, view, OnAxis(axis, -near), OnAxis(axis, -far), axis);
    EXPECT_GE(positive, kBrightestAtLeast) << "the positive half is not bright in its colour";
    const float ratio = static_cast<float>(negative) / static_cast<float>(std::max(positive, 1));
    EXPECT_GE(ratio, 0.35f) << "positive " << positive << ", negative " << negative;
    EXPECT_LE(ratio, 0.65f) << "positive " << positive << ", negative " << negative;
}

TEST_F(MainSceneTest, XAxisIsRedAndHalfAsBrightOnItsNegativeSide) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    // Beyond the cube on both sides (its faces at x = +-0.5 project up to 26 pixels further out
    // at the front) and inside the view.
    ExpectHalfAsBrightBehindTheOrigin(image, view, 0, 0.75f, 1.3f);
}

// Seen from straight in front, the Y and Z axes project onto the same vertical line: above the
// origin +Y lies in front of -Z, below it +Z in front of -Y, and their dots coincide, so there
// +Y shows green and +Z blue.
TEST_F(MainSceneTest, YAxisIsGreenAboveTheCubeAndZAxisBlueBelowIt) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    EXPECT_GE(BrightestPure(image, view, OnAxis(1, 0.55f), OnAxis(1, 1.2f), 1), kBrightestAtLeast);
    EXPECT_GE(BrightestPure(image, view, OnAxis(2, 0.6f), OnAxis(2, 1.3f), 2), kBrightestAtLeast);
}

TEST_F(MainSceneTest, AxesAreDotted) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    // The +X axis runs along one row beyond the cube; of the two rows a boundary-centred line
    // lights, take the brighter.
    const glm::vec2 from = view.ToPixel(OnAxis(0, 0.75f));
    const glm::vec2 to = view.ToPixel(OnAxis(0, 1.3f));
    int bestRow = 0;
    int bestRed = -1;
    for (int row = static_cast<int>(from.y) - kAxisBand;
         row <= static_cast<int>(from.y) + kAxisBand; ++row) {
        int red = 0;
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            red += PureChannel(ColorAt(image, {x, row}), 0);
        }
        if (red > bestRed) {
            bestRed = red;
            bestRow = row;
        }
    }
    int lit = 0;
    int unlit = 0;
    for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
        const Rgb color = ColorAt(image, {x, bestRow});
        lit += PureChannel(color, 0) >= kBrightestAtLeast / 2 ? 1 : 0;
        unlit += IsBlack(color) ? 1 : 0;
    }
    const int total = static_cast<int>(to.x) - static_cast<int>(from.x) + 1;
    SCOPED_TRACE(testing::Message()
                 << "row " << bestRow << ": " << lit << " lit, " << unlit << " unlit of " << total);
    // Dots and gaps of about equal length: each takes between a quarter and three quarters.
    EXPECT_GE(lit, total / 4);
    EXPECT_GE(unlit, total / 4);
    EXPECT_EQ(lit + unlit, total) << "pixels neither dot nor gap";
}

// Seen from the side each axis has a line of its own: every axis, positive half in its full
// colour, negative half at half of it.
TEST_F(RenderTest, EachAxisHalvesItsBrightnessOnItsNegativeSide) {
    const glm::vec3 eye(1.3f, 1.0f, 2.0f);
    HandBuiltScene scene(eye);
    scene.Add<scene::TGLDummyCube>().SetShowAxes(true);
    const QImage image = Render(scene.Camera());
    const ExpectedProjection view(eye, glm::vec3(0.0f), 50.0f, kDesignWidth, kDesignHeight);
    const char* const kNames[] = {"X, red", "Y, green", "Z, blue"};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(kNames[axis]);
        // Away from the origin, where the axes cross, and inside the view.
        ExpectHalfAsBrightBehindTheOrigin(image, view, axis, 0.3f, 1.0f);
    }
}

}  // namespace
}  // namespace rendertest
