// The smoothing chosen for the renderer, and the multisampled path a graphics card takes, drawn
// here on the software rasteriser by forcing it.

#include <QImage>

#include "Pixels.h"
#include "RenderFixture.h"
#include "render/OffscreenRenderer.h"
#include "render/Smoothing.h"

namespace rendertest {
namespace {

// Dim neutral pixels: only smoothing makes them, where a white or grey edge meets the black
// background. Lit surfaces are never this dark (the ambient light alone gives them 0.2 of their
// colour, about 51 of 255), and the dim axis halves are coloured, not neutral.
int FringePixels(const QImage& image) {
    return CountIn(image, image.rect(), [](const Rgb& color) {
        return IsNeutral(color, 6, 8) && color.Highest() <= 40;
    });
}

class SmoothingTest : public MainSceneTest {
  protected:
    QImage RenderWith(render::Smoothing smoothing) {
        render::ForceSmoothing(smoothing);
        render::OffscreenRenderer renderer;  // chooses its smoothing when it is made
        render::ForceSmoothing(std::nullopt);
        return renderer.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight);
    }
};

TEST_F(SmoothingTest, SoftwareRenderersSmoothLinesAndGraphicsCardsMultisample) {
    const struct {
        const char* renderer;
        render::Smoothing expected;
    } kCases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", render::kSoftwareSmoothing},
        {"softpipe", render::kSoftwareSmoothing},
        {"Google SwiftShader", render::kSoftwareSmoothing},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", render::kGpuSmoothing},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", render::kGpuSmoothing},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(render::SmoothingFor(c.renderer), c.expected) << c.renderer;
    }
}

TEST_F(SmoothingTest, MultisamplingSmoothsEveryEdgeAndKeepsThePicture) {
    const QImage hard = RenderWith({0, false});
    const QImage multisampled = RenderWith({4, false});
    ASSERT_EQ(multisampled.size(), hard.size());
    // Unsmoothed edges leave (almost) no dim fringe; four samples leave one along every edge of
    // the teapot, the letters and the cube.
    EXPECT_LT(FringePixels(hard), 20);
    EXPECT_GT(FringePixels(multisampled), 300);
    // The same picture otherwise: the centre of the teapot and an empty corner agree.
    const QPoint centre(kDesignWidth / 2, kDesignHeight / 2 + 10);
    EXPECT_NEAR(qGray(multisampled.pixel(centre)), qGray(hard.pixel(centre)), 8);
    EXPECT_EQ(qGray(multisampled.pixel(5, kDesignHeight - 5)), 0);
}

TEST_F(SmoothingTest, OutlinesAndTheEdgePassSmoothTheSolidsAndKeepThePicture) {
    const QImage lines = RenderWith({0, true, false, false});
    const int multisampledFringe = FringePixels(RenderWith({4, false, false, false}));
    const struct {
        const char* name;
        render::Smoothing smoothing;
    } kCases[] = {
        {"outlines", {0, true, false, true}},
        {"edge pass", {0, true, true, false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage smoothed = RenderWith(c.smoothing);
        ASSERT_EQ(smoothed.size(), lines.size());
        // Coverage-smoothed lines alone leave the solids' silhouettes hard; both add a fringe
        // along them, of the same order as multisampling's.
        EXPECT_GT(FringePixels(smoothed) - FringePixels(lines), multisampledFringe / 4);
        // Away from edges nothing changes: the teapot's middle, an empty corner.
        const QPoint centre(kDesignWidth / 2, kDesignHeight / 2 + 10);
        EXPECT_EQ(smoothed.pixel(centre), lines.pixel(centre));
        EXPECT_EQ(qGray(smoothed.pixel(5, kDesignHeight - 5)), 0);
        int changed = 0;
        for (int y = 0; y < smoothed.height(); ++y) {
            for (int x = 0; x < smoothed.width(); ++x) {
                changed += smoothed.pixel(x, y) != lines.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_LT(changed, smoothed.width() * smoothed.height() / 10);  // edges only, no blur
    }
}

}  // namespace
}  // namespace rendertest
