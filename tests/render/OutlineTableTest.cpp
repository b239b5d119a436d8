// The outlines the renderer's smoothing draws, found while it prepares a frame: one for each draw,
// as its mesh is seen from the draw's own eye point, found again only when that eye point moves,
// and let go of with the draw.

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "HandBuiltScene.h"
#include "geometry/MeshEdges.h"
#include "render/OutlineTable.h"
#include "scene/DrawCollector.h"
#include "scene/Teapot.h"

namespace rendertest {
namespace {

constexpr scene::ViewerSize kViewer{576.0f, 426.0f, 1.0f};

// Two teapots side by side, their first frame collected and its outlines found.
class OutlineTable : public testing::Test {
  protected:
    OutlineTable() { scene.Add<scene::TGLTeapot>(glm::vec3(0.6f, 0.0f, 0.0f)); }

    void SetUp() override {
        frame = collector.Collect(scene.Camera(), kViewer);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Meshes().size(), 2u);
        table.Prepare(*frame);
    }

    testsupport::HandBuiltScene scene{glm::vec3(0.0f, 1.0f, 5.0f)};
    scene::TGLTeapot& first = scene.Add<scene::TGLTeapot>(glm::vec3(-0.6f, 0.0f, 0.0f));
    scene::DrawCollector collector;
    render::OutlineTable table;
    const scene::DrawList* frame = nullptr;
};

TEST_F(OutlineTable, EachDrawHasItsOwnOutlineFoundAgainOnlyWhenItsEyeMoves) {
    const std::shared_ptr<const render::Outline> a = table.For(0);
    const std::shared_ptr<const render::Outline> b = table.For(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(frame->Meshes()[0].mesh, frame->Meshes()[1].mesh)
        << "both teapots draw one level at this view";
    EXPECT_NE(a, b);
    // Each outline is the one its mesh has seen from its own eye point.
    for (std::size_t k = 0; k < 2; ++k) {
        const scene::MeshDraw& draw = frame->Meshes()[k];
        const glm::vec3 eye = glm::vec3(glm::inverse(frame->View().view * draw.model) *
                                        glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        geometry::MeshEdges edges(*draw.mesh);
        std::vector<geometry::OutlineVertex> expected;
        edges.OutlineVertices(*draw.mesh, eye, expected);
        ASSERT_FALSE(expected.empty());
        const render::Outline& outline = *table.For(k);
        ASSERT_EQ(outline.vertices.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(outline.vertices[i].vertex.position, expected[i].vertex.position);
            EXPECT_EQ(outline.vertices[i].otherEnd, expected[i].otherEnd);
        }
    }
    const std::uint64_t aRevision = a->revision;
    const std::uint64_t bRevision = b->revision;

    // A still view finds nothing again; moving one teapot finds only its outline again.
    table.Prepare(*collector.Collect(scene.Camera(), kViewer));
    EXPECT_EQ(table.For(0)->revision, aRevision);
    EXPECT_EQ(table.For(1)->revision, bRevision);
    first.Roll(10.0f);
    table.Prepare(*collector.Collect(scene.Camera(), kViewer));
    EXPECT_NE(table.For(0)->revision, aRevision);
    EXPECT_EQ(table.For(1)->revision, bRevision);
}

TEST_F(OutlineTable, ADrawTheFrameNoLongerHasLetsGoOfItsOutline) {
    const std::weak_ptr<const render::Outline> kept = table.For(0);
    const std::weak_ptr<const render::Outline> dropped = table.For(1);

    // The next frame draws the first teapot alone.
    scene::DrawList only;
    only.Begin(frame->View());
    const scene::MeshDraw& draw = frame->Meshes()[0];
    only.AddMesh(draw.mesh, draw.model, draw.faces);
    only.Meshes().back().key = draw.key;
    table.Prepare(only);
    EXPECT_EQ(table.For(0), kept.lock()) << "the same draw keeps its outline";
    EXPECT_TRUE(dropped.expired());
}

}  // namespace
}  // namespace rendertest
