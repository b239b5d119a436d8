// Frames that paint the part of the picture standing still from a copy kept of it are the frames
// drawn whole, pixel for pixel.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "GlDebugOutput.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

struct Difference {
    int pixels = 0;   // that differ at all
    int largest = 0;  // in any channel, of 255
};

Difference Compare(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    Difference difference;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int largest =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            difference.pixels += largest > 0 ? 1 : 0;
            difference.largest = std::max(difference.largest, largest);
        }
    }
    return difference;
}

// A drag of the left button over the viewer by (dx, dy) pixels.
void Drag(TfMain& form, int dx, int dy) {
    form.GLSceneViewer1MouseDown(nullptr, ui::TMouseButton::mbLeft, ui::TShiftState{ui::ssLeft},
                                 100, 100);
    form.GLSceneViewer1MouseMove(nullptr, ui::TShiftState{ui::ssLeft}, 100 + dx, 100 + dy);
}

void Wheel(TfMain& form, int notches) {
    bool handled = false;
    form.FormMouseWheel(nullptr, ui::TShiftState{}, 120 * notches, ui::TPoint{}, handled);
}

struct Step {
    const char* name;
    std::function<void(TfMain&)> change;
    glm::vec3 background{0.0f};
};

}  // namespace

// The teapot rolls as with Animate on through changes of the view and the scene: where the texts
// stand apart from the teapot (as the window opens, scaled up, zoomed in, with the second teapot),
// where they cover it (seen from behind) and where the teapot's box covers them (from below). One
// renderer keeps the still part, the other draws every frame whole.
TEST_F(MainSceneTest, FramesOverTheStillPartAreThoseDrawnWhole) {
    offscreen::OffscreenRenderer keeping(testsupport::WatchedRendering());
    render::RendererSettings drawingWhole = testsupport::WatchedRendering();
    drawingWhole.keepStillPart = false;
    offscreen::OffscreenRenderer whole(drawingWhole);
    const std::vector<Step> steps = {
        {"as the window opens", [](TfMain&) {}},
        {"on another background", [](TfMain&) {}, {0.0f, 0.2f, 0.6f}},
        {"twelve notches away", [](TfMain& form) { Wheel(form, -12); }},
        {"scaled down twice",
         [](TfMain& form) {
             form.Button3Click(nullptr);
             form.Button3Click(nullptr);
         }},
        {"twelve notches toward, scaled up three times",
         [](TfMain& form) {
             Wheel(form, 12);
             for (int k = 0; k < 3; ++k) {
                 form.Button2Click(nullptr);
             }
         }},
        {"six notches toward", [](TfMain& form) { Wheel(form, 6); }},
        {"with the second teapot", [](TfMain& form) { form.Button1Click(nullptr); }},
        {"seen from behind the texts", [](TfMain& form) { Drag(form, 180, 0); }},
        {"from below", [](TfMain& form) { Drag(form, 0, -80); }},
    };
    constexpr int kFramesPerStep = 4;
    std::uint64_t framesBefore = 0;
    int stepsKept = 0;
    for (const Step& step : steps) {
        step.change(Form());
        for (int frame = 0; frame < kFramesPerStep; ++frame) {
            Form().GLTeapot1->Roll(0.02f);
            const QImage kept =
                keeping.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight, step.background);
            const QImage drawn =
                whole.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight, step.background);
            // On llvmpipe the same pixels. softpipe smooths the lines drawn over the copy a
            // little otherwise in a few pixels (one step of 255), as it does not over the
            // drawing.
            const Difference difference = Compare(kept, drawn);
            EXPECT_LE(difference.largest, 1) << step.name << ", frame " << frame;
            EXPECT_LE(difference.pixels, 16) << step.name << ", frame " << frame;
        }
        const std::uint64_t frames = keeping.StillPictureUsed().framesOverPicture;
        stepsKept += frames > framesBefore ? 1 : 0;
        framesBefore = frames;
    }
    EXPECT_TRUE(keeping.TakeFaults().empty());
    EXPECT_EQ(whole.StillPictureUsed().framesOverPicture, 0u);
    // Some views have the still part apart from the teapot and use the copy; behind the texts they
    // do not.
    EXPECT_GE(stepsKept, 3);
    EXPECT_LT(stepsKept, static_cast<int>(steps.size()));
}

}  // namespace rendertest
