// How closely the teapot's shading follows the surface's: the teapot drawn alone, as the program
// draws it, against a reference drawn at the finest level of detail there is, at four times the
// resolution, each 4 x 4 block averaged, in four views of the main window: as it opens, after
// three Scale Ups, after eight wheel notches toward the teapot and after a drag of 60 pixels up.
//
//   picture_measure [finer=N] [marks=PREFIX]
//
// With finer=N the teapot is drawn N levels finer than its size on screen asks for, uniformly:
// how fine the grid must be for its interpolated normals to shade within the bounds. With
// marks=PREFIX each view's picture is written as PREFIX-<view>.png with the counted pixels more
// than 2/255 off the reference painted red.
//
// Only pixels that lie more than 1.5 pixels from any edge of coverage count: the teapot's against
// the background, and those where one part of it passes in front of another (handle, spout, lid
// and knob over the body, the rim over the inside), found as jumps in the finest picture; along
// such an edge the picture's coverage decides, not its shading. For each view it prints the
// triangles drawn, and the share of the counted pixels within 2/255 of the reference (the
// rounding of two 8-bit stages), within 8/255 (a step no one sees on a smooth gradient), and the
// largest difference.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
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
#include "scene/TeapotInside.h"
#include "scene/TeapotLevels.h"
#include "ui/Application.h"

namespace {

constexpr int kFactor = 4;

// The teapot at the finest level there is, whatever its size on screen.
class FinestTeapot : public scene::TGLTeapot {
  public:
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext&) override {
        static const auto finest = std::make_shared<const geometry::Mesh>(
            geometry::BuildTeapotMesh(geometry::TeapotGridsWithin(
                geometry::TeapotLevelTolerance(geometry::kTeapotDetailLevels - 1))));
        list.AddMesh(finest, AbsoluteMatrix(), scene::Faces::BothSides);
    }
};

// The teapot `finer` levels finer than the program draws it in the view.
class FinerTeapot : public scene::TGLTeapot {
  public:
    explicit FinerTeapot(int finer) : FFiner(finer) {}
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext& context) override {
        const glm::mat4& model = AbsoluteMatrix();
        const int level = std::min(
            geometry::kTeapotDetailLevels - 1,
            geometry::TeapotLevelFor(scene::TeapotToleranceInView(model, context)) + FFiner);
        if (level != FLevel) {
            FLevel = level;
            FMesh = std::make_shared<const geometry::Mesh>(geometry::BuildTeapotMesh(
                geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level))));
        }
        list.AddMesh(FMesh, model, scene::Faces::FrontAndShowingBack);
        scene::AddTeapotInsideInView(list, *FMesh, model, context);
    }
    std::size_t Triangles() const { return FMesh ? FMesh->TriangleCount() : 0; }

  private:
    int FFiner;
    int FLevel = -1;
    std::shared_ptr<const geometry::Mesh> FMesh;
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

// The picture, and how many triangles the teapot took.
std::pair<QImage, std::size_t> Drawn(const View& view, int width, int height, int finer) {
    TfMain form;
    form.InitializeComponent();
    LeaveOnlyTheTeapot(form);
    view.apply(form);
    auto teapot = std::make_unique<FinerTeapot>(finer);
    FinerTeapot& drawn = *teapot;
    teapot->Scale().SetPoint(form.GLTeapot1->Scale().AsVector3());
    form.GLTeapot1->Position().SetCoordinate(2, 100.0f);
    form.GLDummyCube1->AddChild(std::move(teapot));
    render::OffscreenRenderer renderer;
    QImage image =
        renderer.Render(*form.GLCamera1, width, height).convertToFormat(QImage::Format_RGB32);
    return {image, drawn.Triangles()};
}

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// A jump in brightness by more than this from one pixel of the finest picture to the next is an
// edge where one part of the teapot passes in front of another (or of its own inside): its shading
// varies far more slowly everywhere else, by a few levels a pixel at the highlight's rim.
constexpr int kJump = 24;

// The blocks of the averaged reference that hold such an edge count as partly covered.
void MarkInnerEdges(const QImage& fine, QImage& averaged) {
    const auto covered = [&](int x, int y) { return (fine.pixel(x, y) & 0xffffffu) != 0; };
    const auto mark = [&](int x, int y) {
        const QRgb p = averaged.pixel(x / kFactor, y / kFactor);
        averaged.setPixel(x / kFactor, y / kFactor,
                          qRgba(qRed(p), qGreen(p), qBlue(p), std::min(qAlpha(p), 254)));
    };
    for (int y = 0; y + 1 < fine.height(); ++y) {
        for (int x = 0; x + 1 < fine.width(); ++x) {
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (covered(x, y) && covered(nx, ny) &&
                    Difference(fine.pixel(x, y), fine.pixel(nx, ny)) > kJump) {
                    mark(x, y);
                    mark(nx, ny);
                }
            }
        }
    }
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
    const QImage fine = renderer.Render(*form.GLCamera1, width, height, glm::vec3(0.0f), kFactor);
    QImage averaged = AverageBlocks(fine, kFactor);
    MarkInnerEdges(fine, averaged);
    return averaged;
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

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWidth = 576, kHeight = 426;
    int finer = 0;
    std::string where;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("finer=")) {
            finer = std::stoi(argument.substr(6));
        } else if (argument.starts_with("marks=")) {
            where = argument.substr(6);
        }
    }
    ui::TApplication Application(argc, argv);
    try {
        for (const View& view : kViews) {
            const auto [drawn, triangles] = Drawn(view, kWidth, kHeight, finer);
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
                "%-26s %6zu triangles, %7zu pixels: %6.2f %% within 2/255, %6.2f %% "
                "within 8/255, largest %3d/255\n",
                view.name, triangles, interior.size(), 100.0 * within2 / count,
                100.0 * within8 / count, largest);
            if (!where.empty()) {
                QImage marked = drawn;
                for (const QPoint& p : interior) {
                    if (Difference(drawn.pixel(p), reference.pixel(p)) > 2) {
                        marked.setPixel(p, qRgb(255, 0, 0));
                    }
                }
                marked.save(
                    QString::fromStdString(where + "-" + std::to_string(&view - kViews) + ".png"),
                    "PNG");
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_measure: %s\n", e.what());
        return 1;
    }
    return 0;
}
