// What a frame collects before any GL call: the view, what each object shows, geometry a change
// made stale built once, outlines found per draw and only when the eye moves, and each distinct
// fault once with the rest of the scene still collected.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "HandBuiltScene.h"
#include "geometry/MeshEdges.h"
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
    const DrawList* frame = collector.Collect(scene.Camera(), kViewer, false);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Meshes().size(), 1u);
    EXPECT_EQ(frame->View().cameraPosition, glm::vec3(0.0f, 1.0f, 4.0f));
    EXPECT_EQ(frame->View().viewerHeight, kViewer.height);
    // The eye four units away along the view: the view matrix takes the origin there.
    const glm::vec4 origin = frame->View().view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The eye at (0, 1, 4) is sqrt(1 + 16), about 4.123, from the origin. View space looks along
    // -Z, so the origin lands at minus that distance only if the camera faces it.
    EXPECT_NEAR(origin.z, -std::sqrt(17.0f), 1e-5f);
    EXPECT_EQ(frame->Meshes().front().outline, nullptr) << "outlines only where asked for";
}

// A null list means there is nothing to draw. The teapot and the camera are usable, so in the
// first two calls only the zero side can be the reason, and in the last only the missing scene.
TEST(DrawCollector, NothingToDrawWithoutAreaOrScene) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 4.0f));
    scene.Add<TGLTeapot>();
    DrawCollector collector;
    EXPECT_EQ(collector.Collect(scene.Camera(), {0.0f, 426.0f, 1.0f}, false), nullptr);
    EXPECT_EQ(collector.Collect(scene.Camera(), {576.0f, 0.0f, 1.0f}, false), nullptr);
    TGLCamera alone;  // in no scene
    EXPECT_EQ(collector.Collect(alone, kViewer, false), nullptr);
}

TEST(DrawCollector, ATextChangedIsBuiltAgainOnceForTheNextFrame) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 6.0f));
    auto& text = scene.Add<TGLSpaceText>();
    text.SetLines({"AB"});
    text.SetExtrusion(0.5f);
    DrawCollector collector;
    // Collects one more frame on each call and returns the mesh of its first draw, or null if
    // there is none. It uses EXPECT because ASSERT returns without a value and so cannot stand in
    // a lambda that returns one.
    const auto meshOf = [&] {
        const DrawList* frame = collector.Collect(scene.Camera(), kViewer, false);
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
    // A different mesh shows that the text was rebuilt, and the larger triangle count shows that
    // it was rebuilt from the new lines. The last call then checks that the rebuild happens once
    // and not on every later frame.
    EXPECT_NE(changed, first);
    EXPECT_GT(changed->TriangleCount(), first->TriangleCount());
    EXPECT_EQ(meshOf(), changed);
}

TEST(DrawCollector, EachDrawHasItsOwnOutlineFoundAgainOnlyWhenItsEyeMoves) {
    SmallScene scene(glm::vec3(0.0f, 1.0f, 5.0f));
    // The teapots stand at equal distances on either side of the eye, so both get the same level
    // of detail and share one mesh. Their outlines still differ, because each is seen from another
    // side.
    auto& first = scene.Add<TGLTeapot>(glm::vec3(-0.6f, 0.0f, 0.0f));
    scene.Add<TGLTeapot>(glm::vec3(0.6f, 0.0f, 0.0f));
    DrawCollector collector;
    const DrawList* frame = collector.Collect(scene.Camera(), kViewer, true);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Meshes().size(), 2u);
    // The draws are copied, and their revisions are noted below, before the next Collect, so the
    // later comparisons do not depend on the old list or on an outline updated in place.
    const MeshDraw a = frame->Meshes()[0];
    const MeshDraw b = frame->Meshes()[1];
    ASSERT_NE(a.outline, nullptr);
    ASSERT_NE(b.outline, nullptr);
    EXPECT_EQ(a.mesh, b.mesh) << "both teapots draw one level at this view";
    EXPECT_NE(a.outline, b.outline);
    // Each outline is the one its mesh has seen from its own eye point.
    for (const MeshDraw& draw : {a, b}) {
        // The eye is the origin of view space. The inverse of view times model takes it into the
        // mesh's own space, where the outline is found; for a teapot merely shifted by -0.6 in x,
        // the eye appears 0.6 to its right.
        const glm::vec3 eye = glm::vec3(glm::inverse(frame->View().view * draw.model) *
                                        glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        geometry::MeshEdges edges(*draw.mesh);
        std::vector<geometry::OutlineVertex> expected;
        edges.OutlineVertices(*draw.mesh, eye, expected);
        // Without this check, two empty outlines would match and the loop below would compare
        // nothing.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(draw.outline->vertices.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(draw.outline->vertices[i].vertex.position, expected[i].vertex.position);
            EXPECT_EQ(draw.outline->vertices[i].otherEnd, expected[i].otherEnd);
        }
    }
    const std::uint64_t aRevision = a.outline->revision;
    const std::uint64_t bRevision = b.outline->revision;

    // A still view finds nothing again; moving one teapot finds only its outline again.
    frame = collector.Collect(scene.Camera(), kViewer, true);
    EXPECT_EQ(frame->Meshes()[0].outline->revision, aRevision);
    EXPECT_EQ(frame->Meshes()[1].outline->revision, bRevision);
    // The camera stays put, but rolling the teapot moves the eye within that teapot's own space,
    // so its outline is stale while the other one still holds.
    first.Roll(10.0f);
    frame = collector.Collect(scene.Camera(), kViewer, true);
    EXPECT_NE(frame->Meshes()[0].outline->revision, aRevision);
    EXPECT_EQ(frame->Meshes()[1].outline->revision, bRevision);
}

TEST(DrawCollector, AFaultIsKeptOnceAndTheRestOfTheSceneIsStillCollected) {
    SmallScene scene(glm::vec3(0.0f, 0.0f, 6.0f));
    // The failing texts are added before the teapot, so a collector that gave up at the first
    // fault would miss the teapot.
    for (float x : {-1.0f, 1.0f}) {
        auto& text = scene.Add<TGLSpaceText>(glm::vec3(x, 0.0f, 0.0f));
        text.SetFont({"NoSuchFontXYZ", false, false});
        text.SetLines({"AB"});
    }
    scene.Add<TGLTeapot>();
    DrawCollector collector;
    const DrawList* frame = collector.Collect(scene.Camera(), kViewer, false);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Meshes().size(), 1u) << "the teapot, without the texts";
    // Taking the faults also empties the list. That is why the second call returns nothing, and
    // why any fault seen after the next Collect would have to be a new one.
    const std::vector<std::string> faults = collector.TakeFaults();
    ASSERT_EQ(faults.size(), 1u) << "two texts in the same missing font make one fault";
    EXPECT_NE(faults.front().find("NoSuchFontXYZ"), std::string::npos) << faults.front();
    EXPECT_TRUE(collector.TakeFaults().empty());
    // The texts stay empty until they change: no fault again on the next frame.
    collector.Collect(scene.Camera(), kViewer, false);
    EXPECT_TRUE(collector.TakeFaults().empty());
}

}  // namespace
}  // namespace scene
