// How closely the teapot's shading follows the surface's: the teapot drawn alone, as the program
// draws it, against a reference drawn at the finest level of detail there is, at four times the
// resolution, each 4 x 4 block averaged, in four views of the main window: as it opens, after
// three Scale Ups, after eight wheel notches toward the teapot and after a drag of 60 pixels up.
//
//   picture_measure
//
// Only pixels that lie more than 1.5 pixels from the edge of the teapot's coverage against the
// background count: along that edge the picture's coverage decides, not its shading. Pixels near
// the edges where one part of the teapot passes in front of another (handle, spout and lid over
// the body) do count, and the largest differences come from there. For each view it prints the
// share of those pixels within 2/255 of the reference (the rounding of two 8-bit stages), within
// 8/255 (a step no one sees on a smooth gradient), and the largest difference.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include <QImage>

#include "BlockAverage.h"
#include "Main.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "render/OffscreenRenderer.h"
#include "scene/Camera.h"
#include "scene/DrawList.h"
#include "scene/DummyCube.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"
#include "ui/Application.h"

namespace {

constexpr int kFactor = 4;

// The teapot at the finest level there is, whatever its size on screen.
class FinestTeapot : public scene::TGLTeapot {
  public:
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext&) override {
        static const auto finest = std::make_shared<const geometry::Mesh>(
            geometry::BuildTeapotMesh(geometry::TeapotSegmentsWithin(
                geometry::TeapotLevelTolerance(geometry::kTeapotDetailLevels - 1))));
        list.AddMesh(finest, AbsoluteMatrix(), scene::Faces::BothSides);
    }
};

// Only the teapot: no cube, no axes, the texts moved behind the camera.
void LeaveOnlyTheTeapot(TfMain& form) {
    form.GLDummyCube1->SetVisibleAtRunTime(false);
    form.GLDummyCube1->SetShowAxes(false);
    for (scene::TGLSpaceText* text : {form.GLSpaceText1, form.GLSpaceText2}) {
        text->Position().SetCoordinate(2, 100.0f);
    }
}

struct View {
    const char* name;
    void (*apply)(TfMain& form);
};

const View kViews[] = {
    {"as it opens", [](TfMain&) {}},
    {"after 3 Scale Ups", [](TfMain& f) { f.GLTeapot1->Scale().SetPoint(glm::vec3(3.375f)); }},
    {"after 8 notches toward it",
     [](TfMain& f) { f.GLCamera1->AdjustDistanceToTarget(std::pow(1.1f, -8.0f)); }},
    {"after a 60 px drag up", [](TfMain& f) { f.GLCamera1->MoveAroundTarget(60.0f, 0.0f); }},
};

QImage Drawn(const View& view, int width, int height) {
    TfMain form;
    form.InitializeComponent();
    LeaveOnlyTheTeapot(form);
    view.apply(form);
    render::OffscreenRenderer renderer;
    return renderer.Render(*form.GLCamera1, width, height).convertToFormat(QImage::Format_RGB32);
}

QImage Reference(const View& view, int width, int height) {
    TfMain form;
    form.InitializeComponent();
    LeaveOnlyTheTeapot(form);
    view.apply(form);
    auto finest = std::make_unique<FinestTeapot>();
    finest->Scale().SetPoint(form.GLTeapot1->Scale().AsVector3());
    form.GLTeapot1->Position().SetCoordinate(2, 100.0f);
    form.GLDummyCube1->AddChild(std::move(finest));
    render::OffscreenRenderer renderer;
    return AverageBlocks(renderer.Render(*form.GLCamera1, width, height, glm::vec3(0.0f), kFactor),
                         kFactor);
}

// Pixels of the teapot farther than 1.5 pixels from any pixel that is background or only partly
// covered, in either picture.
std::vector<QPoint> Interior(const QImage& drawn, const QImage& reference) {
    const auto whole = [&](int x, int y) {
        return (drawn.pixel(x, y) & 0xffffffu) != 0 && qAlpha(reference.pixel(x, y)) == 255;
    };
    std::vector<QPoint> interior;
    for (int y = 2; y + 2 < drawn.height(); ++y) {
        for (int x = 2; x + 2 < drawn.width(); ++x) {
            bool inside = true;
            for (int dy = -2; inside && dy <= 2; ++dy) {
                for (int dx = -2; inside && dx <= 2; ++dx) {
                    // Centres within 1.5 pixels, and the corner ones whose square reaches it.
                    if (dx * dx + dy * dy <= 5) {
                        inside = whole(x + dx, y + dy);
                    }
                }
            }
            if (inside) {
                interior.emplace_back(x, y);
            }
        }
    }
    return interior;
}

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWidth = 576, kHeight = 426;
    ui::TApplication Application(argc, argv);
    try {
        for (const View& view : kViews) {
            const QImage drawn = Drawn(view, kWidth, kHeight);
            const QImage reference = Reference(view, kWidth, kHeight);
            const std::vector<QPoint> interior = Interior(drawn, reference);
            int within2 = 0, within8 = 0, largest = 0;
            for (const QPoint& p : interior) {
                const int d = Difference(drawn.pixel(p), reference.pixel(p));
                within2 += d <= 2 ? 1 : 0;
                within8 += d <= 8 ? 1 : 0;
                largest = std::max(largest, d);
            }
            const double count = std::max<double>(1.0, static_cast<double>(interior.size()));
            std::printf(
                "%-26s %7zu pixels: %6.2f %% within 2/255, %6.2f %% within 8/255, "
                "largest %3d/255\n",
                view.name, interior.size(), 100.0 * within2 / count, 100.0 * within8 / count,
                largest);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
