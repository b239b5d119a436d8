// What the renderer keeps on the GPU follows the geometry the scene hands it: one copy of each
// piece of geometry drawn, shared by the objects that share the geometry, deleted once no object
// holds the geometry any more, by the end of the frame but not before it is presented.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QOpenGLFramebufferObject>

#include "GlDebugOutput.h"
#include "RenderFixture.h"
#include "scene/DummyCube.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"

namespace rendertest {
namespace {

using GpuCopiesTest = RenderTest;

TEST_F(GpuCopiesTest, FollowTheGeometryTheObjectsHold) {
    offscreen::OffscreenRenderer renderer(
        testsupport::WatchedRendering());  // its own, so that no other test's geometry is counted
    auto scene = std::make_unique<HandBuiltScene>(glm::vec3(0.0f, 0.8f, 2.0f));
    auto& cube = scene->Add<scene::TGLDummyCube>();
    cube.SetVisibleAtRunTime(true);
    cube.SetShowAxes(true);
    scene->Add<scene::TGLTeapot>();
    auto& text = scene->Add<scene::TGLSpaceText>(glm::vec3(-1.5f, 0.5f, -2.0f));
    text.SetLines({"MIRBO"});
    text.SetExtrusion(1.0f);

    const struct {
        const char* step;
        std::function<void()> change;
        std::size_t meshes;
        std::size_t lineSets;
    } kSteps[] = {
        {"the teapot's and the text's meshes; the cube's edges and axes", [] {}, 2, 2},
        {"a second teapot draws the first one's model", [&] { scene->Add<scene::TGLTeapot>(); }, 2,
         2},
        {"a second cube has edges of its own and shares the axes",
         [&] {
             auto& second = scene->Add<scene::TGLDummyCube>(glm::vec3(0.5f));
             second.SetVisibleAtRunTime(true);
             second.SetShowAxes(true);
         },
         2, 3},
        {"the text's old mesh goes when it gets new lines", [&] { text.SetLines({"DEZA"}); }, 2, 3},
        {"the cube's old edges go when it gets a new colour",
         [&] {
             cube.SetEdgeColor({1.0f, 0.0f, 0.0f});
         },
         2, 3},
        {"nothing is left once the objects have gone",
         [&] { scene = std::make_unique<HandBuiltScene>(glm::vec3(0.0f, 0.8f, 2.0f)); }, 0, 0},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.step);
        step.change();
        renderer.Render(scene->Camera(), 64, 48);
        const std::vector<std::string> faults = renderer.TakeFaults();
        ASSERT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(renderer.HeldGpuCopies().meshes, step.meshes);
        EXPECT_EQ(renderer.HeldGpuCopies().lineSets, step.lineSets);
    }
}

// The copy of geometry gone is deleted after the frame that no longer draws it is presented, so
// that freeing it (and giving its memory back) never holds up the picture.
TEST_F(GpuCopiesTest, OfGeometryGoneAreDeletedOnceTheFrameIsPresented) {
    offscreen::OffscreenRenderer renderer(testsupport::WatchedRendering());
    HandBuiltScene scene(glm::vec3(0.0f, 0.0f, 4.0f));
    auto& text = scene.Add<scene::TGLSpaceText>(glm::vec3(-1.5f, 0.0f, 0.0f));
    text.SetLines({"MIRBO"});
    renderer.MakeCurrent();
    QOpenGLFramebufferObject buffer(64, 48, QOpenGLFramebufferObject::Depth);
    const render::FrameTarget target =
        render::FrameTarget::For({64.0f, 48.0f, 1.0f}, glm::vec3(0.0f), buffer.handle());
    std::size_t meshesWhenPresented = 0;
    const auto frame = [&] {
        renderer.Draw(scene.Camera(), target,
                      [&] { meshesWhenPresented = renderer.HeldGpuCopies().meshes; });
    };
    frame();
    ASSERT_EQ(renderer.HeldGpuCopies().meshes, 1u);
    text.SetLines({"DEZA"});
    frame();
    const std::vector<std::string> faults = renderer.TakeFaults();
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(meshesWhenPresented, 2u) << "the old text's copy is still held when presenting";
    EXPECT_EQ(renderer.HeldGpuCopies().meshes, 1u) << "and deleted by the end of the frame";
}

}  // namespace
}  // namespace rendertest
