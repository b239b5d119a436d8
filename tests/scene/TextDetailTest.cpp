// A solid text follows its curves as closely as its size on screen needs: within half a device
// pixel where it comes nearest the eye, and it keeps only the level it draws and its neighbours. A
// level it does not hold is built between frames, the level it holds drawn until then.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "HandBuiltScene.h"
#include "RecordingService.h"
#include "scene/BuildScheduler.h"
#include "scene/DrawCollector.h"
#include "scene/SpaceText.h"
#include "scene/TextDetail.h"

namespace scene {
namespace {

constexpr float kTextViewFocalLength = 50.0f;
constexpr float kTextViewDepth = 100.0f;

DrawContext ViewFromZ(float distance, float viewerHeight, float pixelRatio = 1.0f) {
    const glm::vec3 eye(0.0f, 0.0f, distance);
    return {ViewMatrix(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
            *ComputeProjection(kTextViewFocalLength, kTextViewDepth, 576.0f, viewerHeight), eye,
            viewerHeight, pixelRatio};
}

// The level the definition gives: the coarsest whose tolerance, 0.0008 * 2^k em, is at most half
// a device pixel where the box comes nearest the eye.
int ExpectedLevel(const DrawContext& view, float nearestDepth, float emScale) {
    const double pixelsPerEm = view.viewerHeight * view.pixelRatio /
                               (2.0 * view.projection.tanHalfHeight * nearestDepth) * emScale;
    const int level = static_cast<int>(std::floor(std::log2(0.5 / pixelsPerEm / 0.0008)));
    return std::clamp(level, 0, kTextDetailLevels - 1);
}

TEST(TextDetail, TheCoarsestLevelWithinHalfAPixelWhereTheTextComesNearest) {
    const glm::vec3 low(0.0f, -0.2f, -1.0f);
    const glm::vec3 high(3.0f, 0.8f, 0.0f);
    const struct {
        const char* name;
        float distance;
        float viewerHeight;
        float pixelRatio;
        glm::vec3 scale;
    } kCases[] = {
        {"designed size, near", 4.0f, 426.0f, 1.0f, glm::vec3(1.0f)},
        {"far", 40.0f, 426.0f, 1.0f, glm::vec3(1.0f)},
        {"very far: the coarsest", 95.0f, 100.0f, 1.0f, glm::vec3(1.0f)},
        {"very near: the finest", 1.5f, 1080.0f, 2.0f, glm::vec3(1.0f)},
        {"twice the device pixels", 12.0f, 426.0f, 2.0f, glm::vec3(1.0f)},
        {"flattened glyphs: the longer in-plane axis counts", 6.0f, 426.0f, 1.0f,
         glm::vec3(0.2f, 0.3f, 1.0f)},
        {"stretched in depth only", 6.0f, 426.0f, 1.0f, glm::vec3(1.0f, 1.0f, 5.0f)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const DrawContext view = ViewFromZ(c.distance, c.viewerHeight, c.pixelRatio);
        const glm::mat4 model = glm::scale(glm::mat4(1.0f), c.scale);
        // The box's front face (z = 0) is its nearest part, as deep as the camera is far.
        const float emScale = std::max(c.scale.x, c.scale.y);
        EXPECT_EQ(TextDetailLevelInView(model, low, high, view),
                  ExpectedLevel(view, c.distance, emScale));
    }
    // A text reaching behind the eye is followed as closely as it can be.
    const glm::mat4 around = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 4.5f));
    EXPECT_EQ(TextDetailLevelInView(around, low, high, ViewFromZ(4.0f, 426.0f)), 0);
    for (int level = 1; level < kTextDetailLevels; ++level) {
        EXPECT_FLOAT_EQ(TextDetailTolerance(level), 2.0f * TextDetailTolerance(level - 1));
    }
}

TEST(TextDetail, ATextKeepsTheLevelItDrawsAndItsNeighbours) {
    testsupport::HandBuiltScene scene(glm::vec3(0.0f, 0.0f, 3.0f));
    TGLCamera& eye = scene.Camera();
    auto& text = scene.Add<TGLSpaceText>();
    text.SetLines({"Bo"});
    text.SetExtrusion(0.5f);

    scene_test::RecordingService service;
    BuildScheduler builds;
    builds.SetIdleService(&service);
    DrawCollector collector;
    collector.SetBuilds(&builds);
    const auto meshAt = [&](float distance) {
        eye.Position().SetPoint({0.0f, 0.0f, distance});
        const DrawList* frame = collector.Collect(eye, {576.0f, 426.0f, 1.0f});
        EXPECT_TRUE(frame != nullptr && frame->Meshes().size() == 1u);
        return frame != nullptr && !frame->Meshes().empty() ? frame->Meshes().front().mesh
                                                            : nullptr;
    };
    std::weak_ptr<const geometry::Mesh> nearLevel;
    std::size_t nearTriangles = 0;
    {
        const auto near = meshAt(3.0f);
        ASSERT_NE(near, nullptr);
        nearLevel = near;
        nearTriangles = near->TriangleCount();
    }
    EXPECT_EQ(meshAt(60.0f), nearLevel.lock())
        << "the level held is drawn until the new one is built";
    while (service.Handler->Idle()) {
    }
    const auto far = meshAt(60.0f);
    ASSERT_NE(far, nullptr);
    EXPECT_LT(far->TriangleCount(), nearTriangles) << "far away, coarser curves";
    EXPECT_EQ(meshAt(60.0f), far) << "the level drawn is kept";
    collector.Release();
    EXPECT_TRUE(nearLevel.expired()) << "a level far from the one drawn is let go";
    meshAt(3.0f);
    while (service.Handler->Idle()) {
    }
    EXPECT_EQ(meshAt(3.0f)->TriangleCount(), nearTriangles) << "and built again when needed";
}

}  // namespace
}  // namespace scene
