// What a frame collects before any GL call: the view, what each object shows, geometry a change
// made stale built once, and each distinct fault once with the rest of the scene still collected.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HandBuiltScene.h"
#include "scene/Camera.h"
#include "scene/DrawCollector.h"
#include "scene/DummyCube.h"
#include "scene/Scene.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"

namespace scene {
namespace {

constexpr ViewerSize kViewer{576.0f, 426.0f, 1.0f};

using SmallScene = testsupport::HandBuiltScene;

TEST(DrawCollector, CollectsTheViewAndWhatTheObjectsShow) {
    SmallScene scene(glm::vec3(0.0f, 1.0f, 4.0f));
    scene.Add<TGLTeapot>();
    DrawCollector collector;
    const DrawList* frame = collector.Collect(scene.Camera(), kViewer);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Meshes().size(), 1u);
    EXPECT_EQ(frame->View().cameraPosition, glm::vec3(0.0f, 1.0f, 4.0f));
    EXPECT_EQ(frame->View().viewerHeight, kViewer.height);
    // The eye four units away along the view: the view matrix takes the origin there.
    const glm::vec4 origin = frame->View().view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(origin.z, -std::sqrt(17.0f), 1e-5f);
}

TEST(DrawCollector, NothingToDrawWithoutAreaOrScene) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 4.0f));
    scene.Add<TGLTeapot>();
    DrawCollector collector;
    EXPECT_EQ(collector.Collect(scene.Camera(), {0.0f, 426.0f, 1.0f}), nullptr);
    EXPECT_EQ(collector.Collect(scene.Camera(), {576.0f, 0.0f, 1.0f}), nullptr);
    TGLCamera alone;  // in no scene
    EXPECT_EQ(collector.Collect(alone, kViewer), nullptr);
}

TEST(DrawCollector, ATextChangedIsBuiltAgainOnceForTheNextFrame) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 6.0f));
    auto& text = scene.Add<TGLSpaceText>();
    text.SetLines({"AB"});
    text.SetExtrusion(0.5f);
    DrawCollector collector;
    const auto meshOf = [&] {
        const DrawList* frame = collector.Collect(scene.Camera(), kViewer);
        EXPECT_NE(frame, nullptr);
        return frame != nullptr && !frame->Meshes().empty() ? frame->Meshes().front().mesh
                                                            : nullptr;
    };
    const auto first = meshOf();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(meshOf(), first) << "an unchanged text is not built again";
    text.SetLines({"ABC"});
    const auto changed = meshOf();
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_GT(changed->TriangleCount(), first->TriangleCount());
    EXPECT_EQ(meshOf(), changed);
}

TEST(DrawCollector, AFaultIsKeptOnceAndTheRestOfTheSceneIsStillCollected) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 6.0f));
    for (float x : {-1.0f, 1.0f}) {
        auto& text = scene.Add<TGLSpaceText>(glm::vec3(x, 0.0f, 0.0f));
        text.SetFont({"NoSuchFontXYZ", false, false});
        text.SetLines({"AB"});
    }
    scene.Add<TGLTeapot>();
    DrawCollector collector;
    const DrawList* frame = collector.Collect(scene.Camera(), kViewer);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Meshes().size(), 1u) << "the teapot, without the texts";
    const std::vector<std::string> faults = collector.TakeFaults();
    ASSERT_EQ(faults.size(), 1u) << "two texts in the same missing font make one fault";
    EXPECT_NE(faults.front().find("NoSuchFontXYZ"), std::string::npos) << faults.front();
    EXPECT_TRUE(collector.TakeFaults().empty());
    // The texts stay empty until they change: no fault again on the next frame.
    collector.Collect(scene.Camera(), kViewer);
    EXPECT_TRUE(collector.TakeFaults().empty());
}

}  // namespace
}  // namespace scene
