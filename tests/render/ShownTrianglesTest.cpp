#include <gtest/gtest.h>

#include <vector>

#include "geometry/Mesh.h"
#include "render/ShownTriangles.h"
#include "scene/DrawList.h"

namespace rendertest {
namespace {

scene::ViewRect Rect(float lowX, float lowY, float highX, float highY) {
    scene::ViewRect rect;
    rect.Add(glm::vec2(lowX, lowY));
    rect.Add(glm::vec2(highX, highY));
    return rect;
}

// When the mesh is drawn whole rather than only the triangles that can show: only where every
// triangle belongs to a part whose rectangle holds at least three quarters of the view (2 x 2).
TEST(ShownTrianglesTest, TheWholeMeshIsDrawnOnlyWherePartsCoverItAndMostOfTheView) {
    geometry::Mesh mesh;
    mesh.indices.assign(12, 0);  // four triangles
    const scene::ViewRect whole = Rect(-1.0f, -1.0f, 1.0f, 1.0f);
    const scene::ViewRect beyond = Rect(-3.0f, -2.0f, 5.0f, 4.0f);
    // 1.8 x 1.7 of 2 x 2: 0.765 of the view; 1.7 x 1.7: 0.7225.
    const scene::ViewRect most = Rect(-0.8f, -1.0f, 1.0f, 0.7f);
    const scene::ViewRect less = Rect(-0.7f, -1.0f, 1.0f, 0.7f);
    const scene::ViewRect none;
    struct Case {
        const char* name;
        std::vector<scene::BackFaces> parts;
        bool whole;
    };
    const Case cases[] = {
        {"one part of all, the whole view", {{0, 12, whole}}, true},
        {"one part of all, beyond the view", {{0, 12, beyond}}, true},
        {"two parts, most of the view", {{0, 6, most}, {6, 6, whole}}, true},
        {"a part with less than most", {{0, 6, whole}, {6, 6, less}}, false},
        {"a part with an empty rectangle", {{0, 6, whole}, {6, 6, none}}, false},
        {"a triangle in no part", {{0, 9, whole}}, false},
        {"a gap between parts", {{0, 3, whole}, {6, 6, whole}}, false},
        {"no parts", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(render::BackShowsAlmostEverywhere(mesh, c.parts), c.whole) << c.name;
    }
}

}  // namespace
}  // namespace rendertest
