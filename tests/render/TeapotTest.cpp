#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectedProjection.h"
#include "MainSceneLayout.h"
#include "Pixels.h"
#include "RenderFixture.h"
#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "render/GpuMesh.h"
#include "scene/DrawList.h"
#include "scene/LightSource.h"
#include "scene/Teapot.h"

namespace rendertest {
namespace {

struct PixelBox {
    float left = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::lowest();

    void Add(glm::vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Pixel centres within `margin` pixels of the box.
    bool Holds(QPoint pixel, float margin) const {
        const float x = pixel.x() + 0.5f;
        const float y = pixel.y() + 0.5f;
        return x >= left - margin && x <= right + margin && y >= top - margin &&
               y <= bottom + margin;
    }
};

PixelBox ProjectedBox(const ExpectedProjection& view, const Box& box) {
    PixelBox result;
    for (int i = 0; i < 8; ++i) {
        result.Add(view.ToPixel({(i & 1) != 0 ? box.max.x : box.min.x,
                                 (i & 2) != 0 ? box.max.y : box.min.y,
                                 (i & 4) != 0 ? box.max.z : box.min.z}));
    }
    return result;
}

double Mean(const std::vector<int>& values) {
    double sum = 0.0;
    for (int v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

double StandardDeviation(const std::vector<int>& values) {
    const double mean = Mean(values);
    double sum = 0.0;
    for (int v : values) {
        sum += (v - mean) * (v - mean);
    }
    return std::sqrt(sum / static_cast<double>(values.size()));
}

// The teapot is solid and shaded at the middle of the view: its body hides the axes through the
// origin, and the light above it makes the upper half of its front brighter than the lower.
TEST_F(MainSceneTest, TeapotBodyHidesTheOriginAndIsShaded) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const glm::vec2 origin = view.ToPixel(glm::vec3(0.0f));
    // The axes cross at the origin inside the teapot: none of their colour shows around it.
    for (const QPoint& p : PixelsAround(image, PixelOf(origin), 2)) {
        const Rgb color = ColorAt(image, p);
        EXPECT_TRUE(IsLit(color) && IsGrey(color) && Luminance(color) < 250)
            << "(" << p.x() << ", " << p.y() << ") is " << color.r << ", " << color.g << ", "
            << color.b;
    }

    // The +Z axis comes out of the body's front and runs down across it on screen; with its
    // antialiasing it stays within this many pixels of its line.
    constexpr float kAxisClearance = 2.5f;
    // The front of the body: a band 0.1 wide either side of the middle, from 0.1 below the
    // origin to 0.1 above, in the plane z = 0.25 just inside the body, projects within it.
    const glm::vec2 topLeft = view.ToPixel({-0.1f, 0.1f, 0.25f});
    const glm::vec2 bottomRight = view.ToPixel({0.1f, -0.1f, 0.25f});
    const int middle = static_cast<int>((topLeft.y + bottomRight.y) / 2.0f);
    std::vector<int> upper;
    std::vector<int> lower;
    std::vector<int> all;
    for (int y = static_cast<int>(topLeft.y); y <= static_cast<int>(bottomRight.y); ++y) {
        for (int x = static_cast<int>(topLeft.x); x <= static_cast<int>(bottomRight.x); ++x) {
            if (DistanceToLines(view, {x + 0.5f, y + 0.5f}) <= kAxisClearance) {
                continue;
            }
            const Rgb color = ColorAt(image, {x, y});
            ASSERT_TRUE(IsLit(color) && IsGrey(color)) << "(" << x << ", " << y << ")";
            (y < middle ? upper : lower).push_back(Luminance(color));
            all.push_back(Luminance(color));
        }
    }
    ASSERT_GE(all.size(), 200u);
    const auto [darkest, brightest] = std::minmax_element(all.begin(), all.end());
    // A flat colour would vary by rounding only; lighting a curved body spans a good part of the
    // grey scale even over this small patch.
    EXPECT_GE(*brightest - *darkest, 40);
    EXPECT_GE(StandardDeviation(all), 8.0);
    EXPECT_GT(Mean(upper), Mean(lower) + 10.0) << "the light is above the teapot";
}

// Drawn alone, the teapot shows exactly where its mesh, projected triangle by triangle, says it
// is, and it stays within the cube's projection.
TEST_F(RenderTest, TeapotSilhouetteMatchesItsMesh) {
    const glm::vec3 eye(0.0f, 0.8f, 2.0f);
    HandBuiltScene scene(eye);
    scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
    scene.Add<scene::TGLTeapot>();
    const QImage image = Render(scene.Camera());
    const ExpectedProjection view(eye, glm::vec3(0.0f), 50.0f, kDesignWidth, kDesignHeight);

    // Antialiasing lights pixels whose centre lies up to a pixel outside the silhouette.
    constexpr float kEdgeMargin = 1.0f;
    const PixelBox cubeBox = ProjectedBox(view, {glm::vec3(-0.5f), glm::vec3(0.5f)});
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsLit(ColorAt(image, {x, y}))) {
                ++lit;
                EXPECT_TRUE(cubeBox.Holds({x, y}, kEdgeMargin)) << "(" << x << ", " << y << ")";
            }
        }
    }
    // The body alone, 0.6 wide and 0.5 high at about 2 units, covers well over 5000 pixels.
    EXPECT_GE(lit, 5000);

    // Every pixel of the teapot's projected box and a little around it: lit where it and its
    // eight neighbours lie inside the projected mesh, black where no pixel within two does
    // (antialiasing moves the outline by under a pixel).
    const PixelBox teapotBox = ProjectedBox(view, TeapotBounds());
    const ProjectedTeapot teapot(view);
    int inside = 0;
    int outside = 0;
    for (int y = static_cast<int>(teapotBox.top) - 3; y <= static_cast<int>(teapotBox.bottom) + 3;
         ++y) {
        for (int x = static_cast<int>(teapotBox.left) - 3;
             x <= static_cast<int>(teapotBox.right) + 3; ++x) {
            int covered = 0;
            int coveredNear = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (teapot.Covers({x + dx + 0.5f, y + dy + 0.5f})) {
                        ++covered;
                        coveredNear += (std::abs(dx) <= 1 && std::abs(dy) <= 1) ? 1 : 0;
                    }
                }
            }
            const Rgb color = ColorAt(image, {x, y});
            if (coveredNear == 9) {
                ++inside;
                EXPECT_TRUE(IsLit(color) && IsGrey(color)) << "(" << x << ", " << y << ")";
            } else if (covered == 0) {
                ++outside;
                EXPECT_TRUE(IsBlack(color)) << "(" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GE(inside, 5000);
    EXPECT_GE(outside, 3000);
}

// The pixels that differ between two pictures of the same size.
int DifferingPixels(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The teapot drawn as it chooses, with every triangle drawn from both sides in one draw, or with
// no back face drawn anywhere.
enum class Drawn { AsChosen, BothSides, FrontOnly };

class TeapotDrawn : public scene::TGLTeapot {
  public:
    Drawn drawn = Drawn::AsChosen;

    void CollectDrawing(scene::DrawList& list, const scene::DrawContext& context) override {
        scene::DrawList own;
        TGLTeapot::CollectDrawing(own, context);
        for (const scene::MeshDraw& item : own.Meshes()) {
            list.AddMesh(item.mesh, item.model,
                         drawn == Drawn::AsChosen    ? item.faces
                         : drawn == Drawn::BothSides ? scene::Faces::BothSides
                                                     : scene::Faces::FrontOnly,
                         item.edges);
            for (const scene::BackFaces& part : own.BackFacesOf(item)) {
                if (drawn == Drawn::AsChosen) {
                    list.AddBackFaces(part);
                }
            }
        }
    }
};

// How a teapot of a view is placed: where, how large (a negative scale mirrors it) and rolled
// about its direction by how many degrees.
struct PlacedTeapot {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    float roll = 0.0f;
};

struct TeapotView {
    const char* name;
    glm::vec3 eye;
    std::vector<PlacedTeapot> teapots;
};

// The designed view's eye, `notches` of the wheel toward the cube.
glm::vec3 NotchesToward(int notches) {
    return glm::vec3(0.0f, 0.8f, 2.0f) / std::pow(1.1f, static_cast<float>(notches));
}

std::vector<TeapotView> ViewsOfTheTeapots() {
    const std::vector<PlacedTeapot> one{{}};
    std::vector<TeapotView> views;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                if (x != 0 || y != 0 || z != 0) {
                    views.push_back({"all around", 2.2f * glm::normalize(glm::vec3(x, y, z)), one});
                }
            }
        }
    }
    const std::vector<PlacedTeapot> both{{}, {{0.0f, 0.0f, 1.0f}}};
    const PlacedTeapot scaledUp3{{}, glm::vec3(3.375f)};
    views.insert(
        views.end(),
        {
            {"into the spout's tip", {1.6f, 1.1f, 0.0f}, one},
            {"grazing the gap between lid and rim", {0.0f, 0.35f, 2.0f}, one},
            {"below, the near plane cutting the body", {0.3f, -0.2f, 0.75f}, one},
            {"just below the gap's plane", {0.0f, 0.02f, 2.2f}, one},
            {"the designed view", NotchesToward(0), one},
            {"six notches toward", NotchesToward(6), one},
            {"nine notches toward", NotchesToward(9), one},
            {"twelve notches toward", NotchesToward(12), one},
            {"into the handle's upper end, from the spout's side", {1.2f, 0.4f, 0.3f}, one},
            {"the near plane through the handle", {-0.9f, 0.2f, 0.2f}, one},
            {"the near plane through the spout", {1.0f, 0.25f, 0.15f}, one},
            {"from inside the body", {0.0f, 0.0f, 0.1f}, one},
            {"both teapots", NotchesToward(0), both},
            {"both teapots, six notches toward", NotchesToward(6), both},
            {"both teapots, from above", {0.5f, 2.0f, 1.8f}, both},
            {"both teapots, from below", {-0.4f, -1.2f, 2.5f}, both},
            {"scaled up three times", NotchesToward(0), {scaledUp3}},
            {"mirrored front to back", NotchesToward(0), {{{}, {1.0f, 1.0f, -1.0f}}}},
            {"mirrored, from above", {0.4f, 2.0f, 0.8f}, {{{}, {-1.0f, 1.0f, 1.0f}}}},
            {"mirrored, six notches toward", NotchesToward(6), {{{}, {1.5f, -1.5f, 1.5f}}}},
            {"rolled a little", NotchesToward(0), {{{}, glm::vec3(1.0f), 40.0f}}},
            {"rolled on its side", NotchesToward(3), {{{}, glm::vec3(1.0f), 95.0f}}},
            {"rolled upside down", NotchesToward(0), {{{}, glm::vec3(1.0f), 200.0f}}},
        });
    return views;
}

// Drawing the teapot's back faces only where its inside can show changes no pixel of drawing
// both sides everywhere: from all around, through the gap between lid and rim, into the spout, so
// near that the near plane cuts the teapot open, with the second teapot, scaled, mirrored and
// rolled. In many of these views the inside shows: leaving out every back face changes pixels.
TEST_F(RenderTest, CullingTheTeapotsBackFacesChangesNoPixel) {
    const auto seen = [this](const TeapotView& view, Drawn drawn) {
        HandBuiltScene scene(view.eye);
        scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
        for (const PlacedTeapot& placed : view.teapots) {
            TeapotDrawn& teapot = scene.Add<TeapotDrawn>(placed.position);
            teapot.drawn = drawn;
            teapot.Scale().SetPoint(placed.scale);
            teapot.Roll(placed.roll);
        }
        return Render(scene.Camera());
    };
    const std::vector<TeapotView> views = ViewsOfTheTeapots();
    int insideShows = 0;
    for (const TeapotView& view : views) {
        const QImage everySide = seen(view, Drawn::BothSides);
        EXPECT_EQ(DifferingPixels(seen(view, Drawn::AsChosen), everySide), 0)
            << view.name << ", seen from " << view.eye.x << ", " << view.eye.y << ", "
            << view.eye.z;
        insideShows += DifferingPixels(seen(view, Drawn::FrontOnly), everySide) > 0 ? 1 : 0;
    }
    EXPECT_GE(insideShows, static_cast<int>(views.size()) / 3);
}

// Mirrored front to back (a negative scale along z), the teapot is the same surface: lit the
// same and drawn whole, from in front and from below, where its closed part is culled.
TEST_F(RenderTest, AMirroredTeapotLooksTheSame) {
    for (const glm::vec3& eye : {glm::vec3(0.0f, 0.8f, 2.0f), glm::vec3(0.3f, -1.5f, 1.5f)}) {
        const auto seenWith = [&](float zScale) {
            HandBuiltScene scene(eye);
            scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
            scene.Add<scene::TGLTeapot>().Scale().SetPoint(glm::vec3(1.0f, 1.0f, zScale));
            return Render(scene.Camera());
        };
        const QImage plain = seenWith(1.0f);
        const QImage mirrored = seenWith(-1.0f);
        ASSERT_EQ(plain.size(), mirrored.size());
        // The mirrored grid splits its quads along the other diagonal: a few pixels may differ a
        // little.
        int teapot = 0;
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                teapot += IsLit(ColorAt(plain, {x, y})) ? 1 : 0;
                differing += std::abs(qGray(plain.pixel(x, y)) - qGray(mirrored.pixel(x, y))) > 24;
            }
        }
        EXPECT_GT(teapot, 5000);
        EXPECT_LT(differing, teapot / 100)
            << "seen from " << eye.x << ", " << eye.y << ", " << eye.z;
    }
}

// The teapot at one level of detail whatever its size on screen; without per-pixel normals, with
// its normals interpolated from its vertices.
class TeapotOfLevel : public scene::TGLBaseSceneObject {
  public:
    void Use(int level, bool perPixelNormals) {
        auto mesh = std::make_shared<geometry::Mesh>(geometry::BuildTeapotMesh(
            geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level))));
        if (!perPixelNormals) {
            mesh->normalMap.reset();
            mesh->normalMapPoints.clear();
        }
        FMesh = std::move(mesh);
    }
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext&) override {
        list.AddMesh(FMesh, AbsoluteMatrix(), scene::Faces::BothSides);
    }

  private:
    std::shared_ptr<const geometry::Mesh> FMesh;
};

// Any mesh, drawn from both sides.
class GivenMesh : public scene::TGLBaseSceneObject {
  public:
    void Use(std::shared_ptr<const geometry::Mesh> mesh) { FMesh = std::move(mesh); }
    void CollectDrawing(scene::DrawList& list, const scene::DrawContext&) override {
        list.AddMesh(FMesh, AbsoluteMatrix(), scene::Faces::BothSides);
    }

  private:
    std::shared_ptr<const geometry::Mesh> FMesh;
};

// A mesh of more triangles than the rasteriser is handed at once is drawn whole, in its order: the
// teapot's triangles after so many that cover nothing, so that they straddle a hand-over or follow
// one or two, give the picture of the teapot alone.
TEST_F(RenderTest, AMeshIsDrawnWholeAcrossHandOversToTheRasteriser) {
    const auto seen = [this](const geometry::Mesh& mesh) {
        HandBuiltScene scene({0.0f, 0.8f, 2.0f});
        scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
        scene.Add<GivenMesh>().Use(std::make_shared<const geometry::Mesh>(mesh));
        return Render(scene.Camera());
    };
    const geometry::Mesh teapot =
        geometry::BuildTeapotMesh(geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(14)));
    const QImage alone = seen(teapot);
    ASSERT_GT(CountIn(alone, alone.rect(), IsLit), 5000);
    constexpr std::size_t kPerHandOver = render::kTrianglesPerHandOver;
    for (const std::size_t coveringNothing :
         {kPerHandOver - 1, kPerHandOver, kPerHandOver + 1, 2 * kPerHandOver + 5}) {
        geometry::Mesh mesh = teapot;
        mesh.indices.assign(3 * coveringNothing, 0);
        mesh.indices.insert(mesh.indices.end(), teapot.indices.begin(), teapot.indices.end());
        EXPECT_EQ(DifferingPixels(seen(mesh), alone), 0)
            << coveringNothing << " triangles before the teapot's";
    }
}

// Shaded with the surface's own normal at each pixel, a level coarser than the view needs looks
// as the finest does. Counted are the pixels more than 3 pixels from any edge of coverage (the
// background, or a jump of more than 24 grey levels in the finest picture, where one part passes
// in front of another): along those the coarse outline strays. Within 4/255 (two 8-bit roundings
// and the light taken at a point up to a pixel away) on all but 1 % of them, where the same level
// with interpolated normals falls short.
TEST_F(RenderTest, ACoarseLevelIsShadedAsTheFinestIs) {
    const auto seen = [this](int level, bool perPixelNormals) {
        HandBuiltScene scene({0.0f, 0.8f, 2.0f});
        scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
        scene.Add<TeapotOfLevel>().Use(level, perPixelNormals);
        return Render(scene.Camera());
    };
    constexpr int kCoarse = 14;
    constexpr int kFinest = 26;
    constexpr int kMargin = 3;
    const QImage finest = seen(kFinest, true);
    const auto nearAnEdge = [&](const QImage& picture, int x, int y) {
        for (int dy = -kMargin; dy <= kMargin; ++dy) {
            for (int dx = -kMargin; dx <= kMargin; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (IsBlack(ColorAt(finest, p)) || IsBlack(ColorAt(picture, p)) ||
                    std::abs(qGray(finest.pixel(p)) - qGray(finest.pixel(x, y))) > 24) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto shareWithin = [&](const QImage& picture) {
        int counted = 0;
        int within = 0;
        for (int y = kMargin; y + kMargin < picture.height(); ++y) {
            for (int x = kMargin; x + kMargin < picture.width(); ++x) {
                if (nearAnEdge(picture, x, y)) {
                    continue;
                }
                ++counted;
                const Rgb a = ColorAt(picture, {x, y});
                const Rgb b = ColorAt(finest, {x, y});
                const int off =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                within += off <= 4 ? 1 : 0;
            }
        }
        EXPECT_GT(counted, 3000);
        return static_cast<double>(within) / std::max(counted, 1);
    };
    const double exact = shareWithin(seen(kCoarse, true));
    const double interpolated = shareWithin(seen(kCoarse, false));
    std::printf(
        "[ shading  ] level %d: %.2f %% within 4/255 with per-pixel normals, %.2f %% "
        "interpolated\n",
        kCoarse, 100.0 * exact, 100.0 * interpolated);
    EXPECT_GE(exact, 0.99);
    EXPECT_LT(interpolated, 0.99);
}

}  // namespace
}  // namespace rendertest
