// The teapot's level of detail follows its size on screen in device pixels: the same wherever the
// window's size leaves that size, finer as it grows, coarsest when nothing of it can be seen; the
// levels are built once and shared, each teapot draws its own, and holds no more than that level,
// its neighbours and the coarser level it drew before.

#include <gtest/gtest.h>

#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/teapot/TeapotPatches.h"
#include "scene/CameraMath.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"
#include "scene/Teapot.h"

namespace scene {
namespace {

constexpr float kFocalLength = 50.0f;
constexpr float kDepthOfView = 100.0f;

// A camera at `eye` looking at the origin through a viewer of the given size.
DrawContext ViewFrom(glm::vec3 eye, float viewerWidth, float viewerHeight,
                     float pixelRatio = 1.0f) {
    return {ViewMatrix(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
            *ComputeProjection(kFocalLength, kDepthOfView, viewerWidth, viewerHeight), eye,
            viewerHeight, pixelRatio};
}

// A camera on +z at `distance` from the origin looking at it.
DrawContext View(float distance, float viewerWidth, float viewerHeight, float pixelRatio = 1.0f) {
    return ViewFrom(glm::vec3(0.0f, 0.0f, distance), viewerWidth, viewerHeight, pixelRatio);
}

std::shared_ptr<const geometry::Mesh> Drawn(TGLTeapot& teapot, const DrawContext& view) {
    DrawList list;
    teapot.CollectDrawing(list, view);
    EXPECT_EQ(list.Meshes().size(), 1u);
    return list.Meshes().empty() ? nullptr : list.Meshes().front().mesh;
}

std::size_t Triangles(TGLTeapot& teapot, const DrawContext& view) {
    return Drawn(teapot, view)->TriangleCount();
}

TEST(TeapotLevels, TheLevelFollowsTheSizeOnScreen) {
    TGLTeapot teapot;
    // The view angle grows with the viewer, so the teapot keeps its size in pixels and its mesh.
    for (const auto& [width, height] :
         {std::pair{1152.0f, 852.0f}, {1920.0f, 1080.0f}, std::pair{200.0f, 100.0f}}) {
        EXPECT_EQ(Drawn(teapot, View(4.0f, width, height)), Drawn(teapot, View(4.0f, 576, 426)))
            << width << " x " << height;
    }
    // Twice as large and twice as far: the same size on screen, the same mesh.
    TGLTeapot larger;
    larger.Scale().SetPoint(glm::vec3(2.0f));
    larger.Position().SetPoint(glm::vec3(0.0f, 0.0f, -4.0f));
    EXPECT_EQ(Drawn(larger, View(4.0f, 576, 426)), Drawn(teapot, View(4.0f, 576, 426)));
    // Nearer, or with more device pixels to each logical one, it needs more triangles; from far
    // off the coarsest level, and none finer when it lies wholly behind the eye.
    std::vector<std::size_t> counts;
    for (const float distance : {400.0f, 40.0f, 8.0f, 4.0f, 2.0f, 1.2f}) {
        counts.push_back(Triangles(teapot, View(distance, 576, 426)));
    }
    for (std::size_t k = 1; k < counts.size(); ++k) {
        EXPECT_GT(counts[k], counts[k - 1]) << "step " << k;
    }
    EXPECT_GT(Triangles(teapot, View(4.0f, 576, 426, 2.0f)),
              Triangles(teapot, View(4.0f, 576, 426)));
    TGLTeapot behind;
    behind.Position().SetPoint(glm::vec3(0.0f, 0.0f, 10.0f));
    EXPECT_LE(Triangles(behind, View(4.0f, 576, 426)), counts.front());
}

TEST(TeapotLevels, LevelsAreBuiltOnceAndEachTeapotDrawsItsOwn) {
    TGLTeapot near, far;
    near.Position().SetPoint(glm::vec3(0.0f, 0.0f, 2.0f));
    const DrawContext view = View(4.0f, 576, 426);
    DrawList list;
    near.CollectDrawing(list, view);
    far.CollectDrawing(list, view);
    ASSERT_EQ(list.Meshes().size(), 2u);
    EXPECT_GT(list.Meshes()[0].mesh->TriangleCount(), list.Meshes()[1].mesh->TriangleCount());
    // Back to a view seen before: the very mesh drawn then, not a copy built again.
    const std::shared_ptr<const geometry::Mesh> first = Drawn(far, view);
    Drawn(far, View(1.5f, 576, 426));
    EXPECT_EQ(Drawn(far, view), first);
}

// Zooming in from afar, a teapot holds the level it draws and the one next to it that it drew just
// before, and no others: every level left behind but the last is let go, stepping back across the
// edge of a level draws the very mesh drawn there before, and a level let go is built again when
// the view needs it.
TEST(TeapotLevels, ATeapotHoldsOnlyTheLevelItDrawsAndItsNeighbours) {
    constexpr float kNotch = 1.1f;  // the wheel's step: a fraction of a level at these distances
    constexpr float kFar = 40.0f;
    constexpr float kNear = 2.0f;
    TGLTeapot teapot;
    // The meshes drawn, each once, in the order first drawn; held here only weakly, so that
    // whether they live is the teapot's doing.
    std::vector<std::weak_ptr<const geometry::Mesh>> drawn;
    const std::size_t farTriangles = Triangles(teapot, View(kFar, 576, 426));
    float distance = kFar;
    for (; distance > kNear; distance /= kNotch) {
        const std::shared_ptr<const geometry::Mesh> mesh = Drawn(teapot, View(distance, 576, 426));
        if (drawn.empty() || drawn.back().lock() != mesh) {
            drawn.push_back(mesh);
        }
        for (std::size_t k = 0; k + 2 < drawn.size(); ++k) {
            EXPECT_TRUE(drawn[k].expired()) << "mesh " << k << " drawn still held at " << distance;
        }
    }
    ASSERT_GE(drawn.size(), 6u) << "too few levels on the way to tell";
    const std::size_t nearest = drawn.size() - 1;
    EXPECT_FALSE(drawn[nearest - 1].expired()) << "the level next to the one drawn was let go";

    // Back out until the level changes: the neighbour held, not one built again.
    while (drawn.size() == nearest + 1 && distance < kFar) {
        distance *= kNotch;
        const std::shared_ptr<const geometry::Mesh> mesh = Drawn(teapot, View(distance, 576, 426));
        if (mesh != drawn[nearest].lock()) {
            EXPECT_EQ(mesh, drawn[nearest - 1].lock());
            drawn.push_back(mesh);
        }
    }
    // All the way back: the first level, let go long ago, is built again just as it was.
    const std::shared_ptr<const geometry::Mesh> again = Drawn(teapot, View(kFar, 576, 426));
    EXPECT_TRUE(drawn.front().expired());
    EXPECT_EQ(again->TriangleCount(), farTriangles);
}

// Undoing a step in that leaves the neighbouring levels behind, a Scale Up or a quick zoom, draws
// the coarser mesh drawn before it again; a finer level left behind is let go at once.
TEST(TeapotLevels, BackFromAStepInTheTeapotDrawsTheCoarserMeshAgain) {
    TGLTeapot teapot;
    // Each distance four times the one before: levels some four apart, no neighbours.
    const auto at = [&](float distance) -> std::weak_ptr<const geometry::Mesh> {
        return Drawn(teapot, View(distance, 576, 426));
    };
    const std::weak_ptr<const geometry::Mesh> far = at(16.0f);
    const std::weak_ptr<const geometry::Mesh> near = at(4.0f);
    ASSERT_FALSE(far.expired()) << "the coarser level just left was let go";
    EXPECT_EQ(at(16.0f).lock(), far.lock());
    EXPECT_TRUE(near.expired()) << "the finer level just left is still held";
    const std::weak_ptr<const geometry::Mesh> nearAgain = at(4.0f);
    EXPECT_EQ(at(16.0f).lock(), far.lock());
    const std::weak_ptr<const geometry::Mesh> farther = at(64.0f);
    EXPECT_TRUE(far.expired() && nearAgain.expired()) << "levels two steps back are still held";
    EXPECT_FALSE(farther.expired());
}

// The teapot is drawn front first, then the back faces of those of its pieces whose inside can
// show: the lid's only where the near plane cuts the teapot open, the body's through the gap
// between lid and rim, which lies in a plane and shows nothing to an eye below it; the spout's
// through its tip (in the same plane) and the end it meets the body at (the plane x = 1.7 of the
// data, inside the body), the handle's through its ends, inside the body too.
TEST(TeapotLevels, BackFacesAreDrawnOnlyWhereTheInsideCanShow) {
    using geometry::TeapotPiece;
    const struct {
        const char* name;
        glm::vec3 eye;
        bool upsideDown;
        std::vector<TeapotPiece> expected;
    } kCases[] = {
        {"from above",
         {0.0f, 3.0f, 2.0f},
         false,
         {TeapotPiece::Body, TeapotPiece::Handle, TeapotPiece::Spout}},
        {"from below", {0.0f, -3.0f, 2.0f}, false, {TeapotPiece::Handle, TeapotPiece::Spout}},
        {"level with its middle, below the gap",
         {0.0f, 0.0f, 4.0f},
         false,
         {TeapotPiece::Handle, TeapotPiece::Spout}},
        {"from beyond the spout's tip, below the gap",
         {4.0f, 0.0f, 0.0f},
         false,
         {TeapotPiece::Handle}},
        {"from above, upside down",
         {0.0f, 3.0f, 2.0f},
         true,
         {TeapotPiece::Handle, TeapotPiece::Spout}},
        {"from below, upside down",
         {0.0f, -3.0f, 2.0f},
         true,
         {TeapotPiece::Body, TeapotPiece::Handle, TeapotPiece::Spout}},
        {"from below, cut by the near plane",
         {0.0f, -0.3f, 0.6f},
         false,
         {TeapotPiece::Lid, TeapotPiece::Body, TeapotPiece::Handle, TeapotPiece::Spout}},
    };
    for (const auto& c : kCases) {
        TGLTeapot teapot;
        if (c.upsideDown) {
            teapot.Up().SetPoint(glm::vec3(0.0f, -1.0f, 0.0f));
        }
        DrawList list;
        teapot.CollectDrawing(list, ViewFrom(c.eye, 576, 426));
        ASSERT_EQ(list.Meshes().size(), 1u);
        const MeshDraw& draw = list.Meshes().front();
        EXPECT_EQ(draw.faces, Faces::FrontAndShowingBack) << c.name;
        // The pieces follow one another in the mesh's indices.
        std::vector<TeapotPiece> shown;
        for (const BackFaces& part : list.BackFacesOf(draw)) {
            const auto& ends = draw.mesh->pieceIndexEnds;
            const auto piece = static_cast<std::size_t>(
                std::upper_bound(ends.begin(), ends.end(), part.firstIndex) - ends.begin());
            ASSERT_LT(piece, ends.size());
            EXPECT_EQ(part.firstIndex + part.indexCount, ends[piece]) << c.name;
            shown.push_back(static_cast<TeapotPiece>(piece));
        }
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

// The height, in mesh units, of the plane of the gap between the lid's edge and the rim: that of
// the lid's lowest control points, where it stops short of the rim.
double GapHeight() {
    double lowest = std::numeric_limits<double>::max();
    for (std::size_t patch = geometry::kFirstLidPatch;
         patch < geometry::kFirstLidPatch + geometry::kLidPatchCount; ++patch) {
        for (const int index : geometry::TeapotPatchIndices()[patch]) {
            lowest = std::min(
                lowest, static_cast<double>(
                            geometry::TeapotControlPoints()[static_cast<std::size_t>(index)].z));
        }
    }
    return geometry::TeapotMeshPoint(glm::dvec3(0.0, 0.0, lowest)).y;
}

// Seen from above, the body's inside shows through the gap between lid and rim: where a ring
// between the lid's edge and the rim's (radius 1.3 and 1.4 in the data) projects, and not beyond
// the square around the rim (1.4 from its centre to each side) that holds the control points of
// both.
TEST(TeapotLevels, TheBodysInsideShowsWhereTheGapBetweenLidAndRimDoes) {
    const DrawContext view = ViewFrom({0.3f, 1.6f, 2.0f}, 576, 426);
    TGLTeapot teapot;
    DrawList list;
    teapot.CollectDrawing(list, view);
    ASSERT_EQ(list.Meshes().size(), 1u);
    const MeshDraw& draw = list.Meshes().front();
    const std::size_t bodyStart = draw.mesh->pieceIndexEnds.at(0);
    const auto parts = list.BackFacesOf(draw);
    const auto body = std::find_if(parts.begin(), parts.end(),
                                   [&](const BackFaces& p) { return p.firstIndex == bodyStart; });
    ASSERT_NE(body, parts.end());
    const glm::mat4 projection = ProjectionMatrix(view.projection);
    const auto projected = [&](double radius, double angle) {
        const double scale = geometry::TeapotMeshScale();
        const glm::vec4 clip =
            projection * view.view *
            glm::vec4(static_cast<float>(radius * scale * std::cos(angle)),
                      static_cast<float>(GapHeight()),
                      static_cast<float>(radius * scale * std::sin(angle)), 1.0f);
        return glm::vec2(clip) / clip.w;
    };
    constexpr float kRounding = 1e-5f;
    const double corner = 1.4 * std::sqrt(2.0);
    for (int k = 0; k < 64; ++k) {
        const double angle = 2.0 * M_PI * k / 64.0;
        const glm::vec2 ring = projected(1.35, angle);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(ring, body->within.low)) &&
                    glm::all(glm::lessThanEqual(ring, body->within.high)))
            << "at " << angle;
    }
    ViewRect square;
    for (int k = 0; k < 4; ++k) {
        square.Add(projected(corner, M_PI / 4.0 + M_PI / 2.0 * k));
    }
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(body->within.low, square.low - kRounding)) &&
                glm::all(glm::lessThanEqual(body->within.high, square.high + kRounding)));
}

}  // namespace
}  // namespace scene
