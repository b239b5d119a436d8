#include <array>
#include <optional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ExpectedProjection.h"
#include "MainSceneLayout.h"
#include "Pixels.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// The three wire edges meeting at a corner are drawn alike at any viewer size, so the weighted
// centre of the wire pixels around a corner moves with the corner to within a pixel.
constexpr int kCentroidRadius = 4;
constexpr float kSamePlace = 1.0f;

// The cube's corners clear of the text and the teapot (bits as CubeCorner numbers them): all but
// the far top right one, which sits on the subtitle.
constexpr std::array<int, 7> kClearCorners = {0, 1, 2, 4, 5, 6, 7};

std::array<glm::vec2, kClearCorners.size()> MeasuredCorners(const QImage& image,
                                                            const ExpectedProjection& view,
                                                            float pixelRatio) {
    std::array<glm::vec2, kClearCorners.size()> measured{};
    for (std::size_t i = 0; i < kClearCorners.size(); ++i) {
        const glm::vec2 expected =
            pixelRatio * glm::vec2(view.ToPixel(CubeCorner(kClearCorners[i])));
        const int radius = static_cast<int>(kCentroidRadius * pixelRatio);
        const std::optional<glm::vec2> centre = CentroidAround(image, expected, radius, IsWire);
        EXPECT_TRUE(centre.has_value())
            << "no wire around (" << expected.x << ", " << expected.y << ")";
        measured[i] = centre.value_or(glm::vec2(-1000.0f));
    }
    return measured;
}

// The view angle grows with the viewer, so the cube keeps its size in pixels and stays centred.
TEST_F(MainSceneTest, EnlargedViewerKeepsTheCubesSizeInPixels) {
    const QImage design = RenderMain();
    const ExpectedProjection designView =
        ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const auto designCorners = MeasuredCorners(design, designView, 1.0f);

    const struct {
        int width;
        int height;
    } kSizes[] = {{1152, 426}, {576, 852}, {1152, 852}, {300, 426}};
    for (const auto& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const QImage image = RenderMain(size.width, size.height);
        ASSERT_EQ(image.size(), QSize(size.width, size.height));
        const ExpectedProjection view = ExpectedProjection::MainCamera(size.width, size.height);
        for (int corner : kClearCorners) {
            EXPECT_TRUE(AnyAround(image, view.ToPixel(CubeCorner(corner)), kLineReach, IsWire))
                << "corner " << corner;
        }
        const auto corners = MeasuredCorners(image, view, 1.0f);
        const glm::vec2 shift(0.5f * (size.width - kDesignWidth),
                              0.5f * (size.height - kDesignHeight));
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_LE(glm::distance(corners[i], designCorners[i] + shift), kSamePlace)
                << "corner " << kClearCorners[i];
            for (std::size_t j = i + 1; j < corners.size(); ++j) {
                EXPECT_NEAR(glm::distance(corners[i], corners[j]),
                            glm::distance(designCorners[i], designCorners[j]), kSamePlace)
                    << "corners " << kClearCorners[i] << " and " << kClearCorners[j];
            }
        }
    }
}

// Twice the device pixels per logical pixel: the same view, every position doubled.
TEST_F(MainSceneTest, PixelRatioTwoDoublesEveryPosition) {
    const QImage single = RenderMain();
    const QImage doubled = RenderMain(kDesignWidth, kDesignHeight, glm::vec3(0.0f), 2.0f);
    ASSERT_EQ(doubled.size(), QSize(2 * kDesignWidth, 2 * kDesignHeight));
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const auto singleCorners = MeasuredCorners(single, view, 1.0f);
    const auto doubledCorners = MeasuredCorners(doubled, view, 2.0f);
    for (std::size_t i = 0; i < singleCorners.size(); ++i) {
        const glm::vec2 expected = 2.0f * glm::vec2(view.ToPixel(CubeCorner(kClearCorners[i])));
        EXPECT_TRUE(AnyAround(doubled, expected, 2 * kLineReach, IsWire))
            << "corner " << kClearCorners[i];
        // In device pixels of the doubled image: twice the single image's place, within 1.
        EXPECT_LE(glm::distance(doubledCorners[i], 2.0f * singleCorners[i]), 2.0f * kSamePlace)
            << "corner " << kClearCorners[i];
    }
}

// A viewer without area draws nothing, and the renderer goes on working after it.
TEST_F(MainSceneTest, ViewerWithoutAreaDrawsNothing) {
    const struct {
        int width;
        int height;
    } kSizes[] = {{0, 426}, {576, 0}, {0, 0}, {-1, 426}, {576, -20}};
    for (const auto& size : kSizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        const QImage image = RenderMain(size.width, size.height);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                drawn += IsBlack(ColorAt(image, {x, y})) ? 0 : 1;
            }
        }
        EXPECT_TRUE(image.isNull() || drawn == 0)
            << image.width() << " x " << image.height() << " image, " << drawn << " drawn";
    }
    const QImage after = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    EXPECT_TRUE(AnyAround(after, view.ToPixel(CubeCorner(4)), kLineReach, IsWire));
}

}  // namespace
}  // namespace rendertest
