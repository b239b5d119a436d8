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
//
//   picture_measure scene [crops=PREFIX]
//
// The whole scene as the program draws it against its own picture at four times the device
// pixels, each 4 x 4 block averaged, as it opens and six notches toward the teapot: the grey
// pixels (R, G and B within 3 of each other) in the teapot's box that differ by more than 48/255,
// leaving out those within 2 pixels of a coloured one (the axes). And seen from below (an 80 px
// drag up): the base's pixels off the grey of the ambient light alone, in the picture drawn, the
// 4x one and an 8x one (the light reaches only the rim of the foot, where the base turns upright),
// and those drawn off the 4x picture by more than 48/255. With
// crops=PREFIX the lid's edge, the rim's far side and the base's border are written eight times
// enlarged as PREFIX-<part>-<picture>.png.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QRect>

#include "BlockAverage.h"
#include "Main.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/teapot/TeapotPatches.h"
#include "offscreen/OffscreenRenderer.h"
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
    offscreen::OffscreenRenderer renderer;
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
    offscreen::OffscreenRenderer renderer;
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

// The whole scene, as in the main window, against its own picture at four times the pixels.
struct SceneView {
    const char* name;
    void (*apply)(TfMain& form);
    QRect box;  // the teapot's, in the view's pixels
};

void SixNotchesToward(TfMain& form) {
    form.GLCamera1->AdjustDistanceToTarget(std::pow(1.1f, -6.0f));
}

void EightyPixelsUp(TfMain& form) {
    form.GLCamera1->MoveAroundTarget(80.0f, 0.0f);
}

const SceneView kSceneViews[] = {
    {"as it opens", [](TfMain&) {}, QRect(QPoint(200, 160), QPoint(390, 275))},
    {"six notches toward", SixNotchesToward, QRect(QPoint(215, 125), QPoint(380, 330))},
};

QImage DrawnScene(void (*apply)(TfMain&), float pixelRatio) {
    TfMain form;
    form.InitializeComponent();
    apply(form);
    offscreen::OffscreenRenderer renderer;
    return renderer.Render(*form.GLCamera1, 576, 426, glm::vec3(0.0f), pixelRatio);
}

QImage SupersampledScene(void (*apply)(TfMain&)) {
    return AverageBlocks(DrawnScene(apply, kFactor), kFactor);
}

bool Grey(QRgb p) {
    const auto [low, high] = std::minmax({qRed(p), qGreen(p), qBlue(p)});
    return high - low <= 3;
}

// Within 2 pixels of a coloured pixel (an axis) in either picture.
bool NearColour(const QImage& a, const QImage& b, QPoint p) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (a.rect().contains(q) && (!Grey(a.pixel(q)) || !Grey(b.pixel(q)))) {
                return true;
            }
        }
    }
    return false;
}

// The grey pixels of the box off the supersampled picture by more than 48/255.
constexpr int kVisible = 48;

int SceneMisses(const QImage& drawn, const QImage& reference, const QRect& box) {
    int misses = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPoint p(x, y);
            if (Grey(drawn.pixel(p)) && !NearColour(drawn, reference, p) &&
                Difference(drawn.pixel(p), reference.pixel(p)) > kVisible) {
                ++misses;
            }
        }
    }
    return misses;
}

// The bottom's four patches come last.
constexpr std::size_t kFirstBottomPatch = geometry::kFirstLidPatch + geometry::kLidPatchCount;

// The teapot's base alone, from the finest level: where the base shows in a view from below,
// where nothing else of the teapot passes in front of it.
class TeapotBase : public scene::TGLTeapot {
  public:
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext&) override {
        static const auto base = std::make_shared<const geometry::Mesh>(BaseOfFinest());
        list.AddMesh(base, AbsoluteMatrix(), scene::Faces::FrontOnly);
    }

  private:
    static geometry::Mesh BaseOfFinest() {
        const geometry::TeapotGrids grids = geometry::TeapotGridsWithin(
            geometry::TeapotLevelTolerance(geometry::kTeapotDetailLevels - 1));
        geometry::Mesh mesh = geometry::BuildTeapotMesh(grids);
        std::size_t first = 0;
        for (std::size_t patch = 0; patch < kFirstBottomPatch; ++patch) {
            first += grids[patch].u.size() * grids[patch].v.size();
        }
        std::vector<std::uint32_t> kept;
        for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            if (mesh.indices[k] >= first) {
                kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(k),
                            mesh.indices.begin() + static_cast<std::ptrdiff_t>(k + 3));
            }
        }
        mesh.indices = std::move(kept);
        mesh.pieceIndexEnds.clear();
        return mesh;
    }
};

// The base's pixels in `apply`'s view, but for those within 1.5 pixels of the teapot's outline
// and within 2 pixels of a coloured one (the axes) in `scene`. They may lie next to the body.
std::vector<QPoint> BasePixels(void (*apply)(TfMain&), const QImage& scene) {
    TfMain form;
    form.InitializeComponent();
    LeaveOnlyTheTeapot(form);
    apply(form);
    offscreen::OffscreenRenderer renderer;
    const QImage teapot = renderer.Render(*form.GLCamera1, 576, 426);
    form.GLTeapot1->Position().SetCoordinate(2, 100.0f);
    form.GLDummyCube1->AddChild(std::make_unique<TeapotBase>());
    const QImage base = renderer.Render(*form.GLCamera1, 576, 426);
    std::vector<QPoint> pixels;
    for (const QPoint& p : Interior(teapot, AverageBlocks(teapot, 1))) {
        if ((base.pixel(p) & 0xffffffu) != 0 && !NearColour(scene, scene, p)) {
            pixels.push_back(p);
        }
    }
    return pixels;
}

// The grey of the ambient light alone on the teapot's white material.
constexpr int kUnlit = 51;

struct BaseFigures {
    int off = 0;  // pixels off kUnlit by more than 8/255
    int largest = 0;
};

BaseFigures UnlitBase(const QImage& picture, const std::vector<QPoint>& base) {
    BaseFigures figures;
    for (const QPoint& p : base) {
        const int d = Difference(picture.pixel(p), qRgb(kUnlit, kUnlit, kUnlit));
        figures.off += d > 8 ? 1 : 0;
        figures.largest = std::max(figures.largest, d);
    }
    return figures;
}

// Writes `part` of each picture eight times enlarged, pixel by pixel, as PREFIX-<name>-<kind>.png.
void SaveCrops(const std::string& prefix, const char* name, const QRect& part,
               std::initializer_list<std::pair<const char*, const QImage*>> pictures) {
    constexpr int kEnlarged = 8;
    for (const auto& [kind, picture] : pictures) {
        picture->copy(part)
            .scaled(part.size() * kEnlarged, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(QString::fromStdString(prefix + "-" + name + "-" + kind + ".png"), "PNG");
    }
}

void PrintBase(const char* picture, const BaseFigures& figures) {
    std::printf(", %s %d (largest %d/255)", picture, figures.off, figures.largest);
}

int MeasureScene(const std::string& crops) {
    for (const SceneView& view : kSceneViews) {
        const QImage drawn = DrawnScene(view.apply, 1.0f);
        const QImage reference = SupersampledScene(view.apply);
        std::printf("%-20s %3d grey pixels of the teapot off the 4x picture by more than 48/255\n",
                    view.name, SceneMisses(drawn, reference, view.box));
        if (!crops.empty() && &view == kSceneViews) {
            const auto both = {std::pair{"1x", &drawn}, std::pair{"4x", &reference}};
            SaveCrops(crops, "lid-edge", QRect(236, 190, 104, 20), both);
            SaveCrops(crops, "rim-far-side", QRect(246, 170, 84, 20), both);
        }
    }
    // The finer picture as well: where it agrees with the 4x one, that one shows the surface
    // itself, not a sampling of it.
    constexpr int kFiner = 2 * kFactor;
    const QImage drawn = DrawnScene(EightyPixelsUp, 1.0f);
    const std::vector<QPoint> base = BasePixels(EightyPixelsUp, drawn);
    const QImage reference = SupersampledScene(EightyPixelsUp);
    const QImage finer = AverageBlocks(DrawnScene(EightyPixelsUp, kFiner), kFiner);
    std::printf(
        "from below: %zu pixels of the base, off %d/255 by more than 8/255: drawn %d "
        "(largest %d/255)",
        base.size(), kUnlit, UnlitBase(drawn, base).off, UnlitBase(drawn, base).largest);
    PrintBase("4x", UnlitBase(reference, base));
    PrintBase("8x", UnlitBase(finer, base));
    const auto offFourTimes = std::count_if(base.begin(), base.end(), [&](const QPoint& p) {
        return Difference(drawn.pixel(p), reference.pixel(p)) > kVisible;
    });
    std::printf("; drawn off the 4x picture by more than 48/255: %td\n", offFourTimes);
    if (!crops.empty()) {
        SaveCrops(crops, "base-border", QRect(230, 186, 120, 26),
                  {std::pair{"1x", &drawn}, std::pair{"4x", &reference}, std::pair{"8x", &finer}});
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int kWidth = 576, kHeight = 426;
    int finer = 0;
    bool scene = false;
    std::string where;
    std::string crops;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "scene") {
            scene = true;
        } else if (argument.starts_with("crops=")) {
            crops = argument.substr(6);
        } else if (argument.starts_with("finer=")) {
            finer = std::stoi(argument.substr(6));
        } else if (argument.starts_with("marks=")) {
            where = argument.substr(6);
        }
    }
    ui::TApplication Application(argc, argv);
    try {
        if (scene) {
            return MeasureScene(crops);
        }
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
