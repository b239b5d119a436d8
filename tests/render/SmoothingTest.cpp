// The smoothing chosen for the renderer, and the multisampled path a graphics card takes, drawn
// here on the software rasteriser by asking for it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <QImage>

#include "GlDebugOutput.h"
#include "Pixels.h"
#include "RenderFixture.h"
#include "offscreen/OffscreenRenderer.h"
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

// Each `factor` x `factor` block of `image` averaged into one pixel.
QImage Downsampled(const QImage& image, int factor) {
    QImage result(image.width() / factor, image.height() / factor, QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = image.pixel(x * factor + dx, y * factor + dy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            }
            const int n = factor * factor;
            result.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    }
    return result;
}

class SmoothingTest : public MainSceneTest {
  protected:
    // The picture drawn by a renderer that asked for `smoothing`, and the smoothing it got.
    struct Drawn {
        QImage image;
        render::Smoothing smoothing;
    };
    Drawn DrawWith(render::Smoothing smoothing, float pixelRatio = 1.0f) {
        offscreen::OffscreenRenderer renderer(testsupport::WatchedRendering(smoothing));
        return {renderer.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight, glm::vec3(0.0f),
                                pixelRatio),
                renderer.ActiveSmoothing()};
    }
    QImage RenderWith(render::Smoothing smoothing) { return DrawWith(smoothing).image; }
};

TEST_F(SmoothingTest, SoftwareRenderersSmoothLinesAndGraphicsCardsMultisample) {
    const render::Smoothing twoSamples{2, false, false};
    const struct {
        const char* renderer;
        int maxSamples;  // what the driver offers
        std::optional<render::Smoothing> wanted;
        render::Smoothing expected;
    } kCases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, std::nullopt, render::kSoftwareSmoothing},
        {"softpipe", 0, std::nullopt, render::kSoftwareSmoothing},
        {"Google SwiftShader", 4, std::nullopt, render::kSoftwareSmoothing},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 8, std::nullopt,
         render::kGpuSmoothing},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16, std::nullopt, render::kGpuSmoothing},
        // Never more samples than the driver offers; with fewer than two, no multisampling.
        {"virtio_gpu (a virtual GPU offering two samples)", 2, std::nullopt, twoSamples},
        {"virtio_gpu (a virtual GPU offering one sample)", 1, std::nullopt,
         render::kSoftwareSmoothing},
        {"a card without multisampling", 0, std::nullopt, render::kSoftwareSmoothing},
        {"softpipe, asked to multisample", 0, render::kGpuSmoothing, render::kSoftwareSmoothing},
        {"llvmpipe, asked for lines alone", 4, render::Smoothing{0, true, false},
         render::Smoothing{0, true, false}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(render::SmoothingFor(c.renderer, c.maxSamples, c.wanted), c.expected)
            << c.renderer;
    }
}

TEST_F(SmoothingTest, MultisamplingSmoothsEveryEdgeAndKeepsThePicture) {
    const QImage hard = RenderWith({0, false, false});
    const Drawn multisampled = DrawWith({4, false, false});
    if (multisampled.smoothing.samples < 2) {
        // A driver without multisampling (softpipe): the renderer smooths as software renderers
        // do, and the picture is theirs.
        EXPECT_EQ(multisampled.smoothing, render::kSoftwareSmoothing);
        EXPECT_EQ(multisampled.image, RenderWith(render::kSoftwareSmoothing));
        return;
    }
    const QImage& image = multisampled.image;
    ASSERT_EQ(image.size(), hard.size());
    // Unsmoothed edges leave (almost) no dim fringe; four samples leave one along every edge of
    // the teapot, the letters and the cube.
    EXPECT_LT(FringePixels(hard), 20);
    EXPECT_GT(FringePixels(image), 300);
    // The same picture otherwise: the centre of the teapot and an empty corner agree.
    const QPoint centre(kDesignWidth / 2, kDesignHeight / 2 + 10);
    EXPECT_NEAR(qGray(image.pixel(centre)), qGray(hard.pixel(centre)), 8);
    EXPECT_EQ(qGray(image.pixel(5, kDesignHeight - 5)), 0);
}

TEST_F(SmoothingTest, OutlinesSmoothTheSolidsAndKeepThePicture) {
    const QImage lines = RenderWith({0, true, false});
    // The fringe of exact coverage: the hard picture at four times the size, each pixel the
    // mean of its sixteen.
    const int exactFringe = FringePixels(Downsampled(DrawWith({0, false, false}, 4.0f).image, 4));
    {
        const QImage smoothed = RenderWith({0, true, true});
        ASSERT_EQ(smoothed.size(), lines.size());
        // Coverage-smoothed lines alone leave the solids' silhouettes hard; outlines add a
        // fringe along them, of the same order as exact coverage's.
        EXPECT_GT(FringePixels(smoothed) - FringePixels(lines), exactFringe / 4);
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

// An outline blends the colour of the surface beside it into what lies beyond, by coverage: no
// pixel may come out lighter or darker than the surfaces and background around it. A pixel of
// the picture with outlines is held to the range of what its 3 x 3 neighbourhood shows at four
// times the resolution without them, where surfaces thinner than a pixel show too. 8 grey levels
// allow for the light being taken on the edge rather than at the pixel's centre: in the teapot's
// sharp highlight the brightness changes by up to 6 levels across a pixel. What the outlines are
// held to is that they take no pixel further out of that range than it is without them: a sliver
// thinner than a pixel (the gap seen over the rim's top) shows where it meets a pixel's centre,
// with or without outlines, and an outline over it can only blend it toward the surface (give or
// take the rounding of the blend to 8 bits, one level).
TEST_F(SmoothingTest, OutlinesAreNeverLighterOrDarkerThanWhatTheyBorder) {
    constexpr int kTolerance = 8;
    constexpr int kFine = 4;
    const QImage fine = DrawWith({0, true, false}, static_cast<float>(kFine)).image;
    const QImage outlined = RenderWith({0, true, true});
    const QImage plain = RenderWith({0, true, false});
    ASSERT_EQ(fine.size(), outlined.size() * kFine);
    int outside = 0;
    int changed = 0;
    std::string first;
    for (int y = 1; y + 1 < outlined.height(); ++y) {
        for (int x = 1; x + 1 < outlined.width(); ++x) {
            if (outlined.pixel(x, y) == plain.pixel(x, y)) {
                continue;
            }
            ++changed;
            int low = 255;
            int high = 0;
            for (int fy = (y - 1) * kFine; fy < (y + 2) * kFine; ++fy) {
                for (int fx = (x - 1) * kFine; fx < (x + 2) * kFine; ++fx) {
                    const int grey = qGray(fine.pixel(fx, fy));
                    low = std::min(low, grey);
                    high = std::max(high, grey);
                }
            }
            const auto beyond = [&](int grey) {
                return std::max({low - kTolerance - grey, grey - high - kTolerance, 0});
            };
            const int seen = qGray(outlined.pixel(x, y));
            if (beyond(seen) > beyond(qGray(plain.pixel(x, y))) + 1 && outside++ == 0) {
                first = std::to_string(seen) + " at (" + std::to_string(x) + ", " +
                        std::to_string(y) + ") beside " + std::to_string(low) + ".." +
                        std::to_string(high);
            }
        }
    }
    EXPECT_GT(changed, 300);  // the outlines of the teapot, the lid, the knob and the letters
    EXPECT_EQ(outside, 0) << outside << " pixels, the first: " << first;
}

// Seen from below (a drag of 80 pixels up), the base turns upright at its border within less than
// a pixel, and only that foot is lit: a band narrower than a pixel. Shaded from one point of the
// surface per pixel, it would show in the pixels whose centres it crosses and vanish between
// them, a dashed arc; the picture at four times the pixels, each 4 x 4 block averaged, shows a
// faint continuous line. Both are held to that picture: no pixel of the border off it by more than
// 48/255 (a difference anyone sees), and along the whole arc, wherever the finer picture shows
// the band in a column, the picture shows it there too, within a row.
TEST_F(SmoothingTest, ABandNarrowerThanAPixelShowsAsItsFinerPictureShowsIt) {
    constexpr int kFine = 4;
    constexpr int kVisible = 48;
    // The ambient light alone makes the white material a fifth of white; the band is brighter.
    const auto inTheBand = [](QRgb p) { return qGray(p) > 51 + 8; };
    const auto beside = [](const QImage& image, QPoint p, int reach, auto test) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (test(image.pixel(p + QPoint(dx, dy)))) {
                    return true;
                }
            }
        }
        return false;
    };
    Form().GLCamera1->MoveAroundTarget(80.0f, 0.0f);
    const QImage drawn = RenderWith(render::kSoftwareSmoothing);
    const QImage finer =
        Downsampled(DrawWith(render::kSoftwareSmoothing, static_cast<float>(kFine)).image, kFine);
    // The base's border from below, but for its ends, where the teapot's outline against the
    // background passes.
    const QRect border(250, 188, 76, 20);
    int off = 0;
    int bandColumns = 0;
    int gaps = 0;
    std::string first;
    for (int x = border.left(); x <= border.right(); ++x) {
        bool band = false;
        bool shown = false;
        for (int y = border.top(); y <= border.bottom(); ++y) {
            const QPoint p(x, y);
            const Rgb a = ColorAt(drawn, p);
            const Rgb b = ColorAt(finer, p);
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >
                    kVisible &&
                off++ == 0) {
                first = std::to_string(a.r) + " against " + std::to_string(b.r) + " at (" +
                        std::to_string(x) + ", " + std::to_string(y) + ")";
            }
            if (inTheBand(finer.pixel(p))) {
                band = true;
                shown = shown || beside(drawn, p, 1, inTheBand);
            }
        }
        bandColumns += band ? 1 : 0;
        gaps += band && !shown ? 1 : 0;
    }
    EXPECT_GT(bandColumns, border.width() / 2);  // the finer picture shows the band
    EXPECT_EQ(off, 0) << off << " pixels, the first: " << first;
    EXPECT_EQ(gaps, 0) << "of " << bandColumns << " columns";
}

// Seen from the front and above, the rim's crest passes just before the lid's edge: a sliver of
// it narrower than a pixel, turning sharply, shows between the lid and the rim's outer face, both
// white there, and the picture at four times the pixels shows a faint line a few levels below
// white. Where a pixel's centre falls on the sliver, its shading is averaged over its footprint on
// the surface; most of that footprint lies beyond the crest's outline, turned away from the eye
// and hidden, and counted it would make those pixels grey dashes. Held to the finer picture as
// the window opens and four notches nearer and farther: no pixel along the lid's front edge
// darker than it by more than a step one sees on white.
TEST_F(SmoothingTest, ShadingOverAFootprintLeavesOutTheSurfaceHiddenBehindTheOutline) {
    constexpr int kFine = 4;
    constexpr int kSeen = 16;
    // Where the lid's front edge lies as the window opens, and how far the wheel's notches move
    // the camera: each notch toward divides its distance by 1.1.
    const QRect designed(270, 199, 37, 7);
    const QPointF centre(kDesignWidth / 2.0, kDesignHeight / 2.0);
    const auto wheel = [this](int notches) {
        bool handled = false;
        for (int k = 0; k < std::abs(notches); ++k) {
            Form().FormMouseWheel(nullptr, ui::TShiftState{}, notches > 0 ? -120 : 120,
                                  ui::TPoint{}, handled);
        }
    };
    int now = 0;
    for (const int toward : {0, 4, -4}) {
        wheel(toward - now);
        now = toward;
        const QImage drawn = RenderWith(render::kSoftwareSmoothing);
        const QImage finer = Downsampled(
            DrawWith(render::kSoftwareSmoothing, static_cast<float>(kFine)).image, kFine);
        const double scale = std::pow(1.1, toward);
        const QPointF low = centre + (QPointF(designed.topLeft()) - centre) * scale;
        const QPointF high = centre + (QPointF(designed.bottomRight()) - centre) * scale;
        const QRect edge(QPoint(static_cast<int>(std::floor(low.x())) - 1,
                                static_cast<int>(std::floor(low.y())) - 1),
                         QPoint(static_cast<int>(std::ceil(high.x())) + 1,
                                static_cast<int>(std::ceil(high.y())) + 1));
        int darkest = 0;
        QPoint at;
        for (int y = edge.top(); y <= edge.bottom(); ++y) {
            for (int x = edge.left(); x <= edge.right(); ++x) {
                const int darker = qGray(finer.pixel(x, y)) - qGray(drawn.pixel(x, y));
                if (darker > darkest) {
                    darkest = darker;
                    at = QPoint(x, y);
                }
            }
        }
        EXPECT_LE(darkest, kSeen) << toward << " notches toward, at (" << at.x() << ", " << at.y()
                                  << "): " << qGray(drawn.pixel(at)) << " against "
                                  << qGray(finer.pixel(at));
    }
}

}  // namespace
}  // namespace rendertest
