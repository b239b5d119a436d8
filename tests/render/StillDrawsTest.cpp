// Which draws of a frame stand still since the frame before, and where each kind can reach.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/StillDraws.h"
#include "scene/CameraMath.h"

namespace {

using render::PixelRect;

constexpr glm::ivec2 kViewport{200, 100};

std::shared_ptr<const geometry::Mesh> UnitCube() {
    auto mesh = std::make_shared<geometry::Mesh>();
    for (int corner = 0; corner < 8; ++corner) {
        mesh->vertices.push_back(
            {glm::vec3((corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                       (corner & 4) != 0 ? 0.5f : -0.5f),
             glm::vec3(0.0f, 0.0f, 1.0f)});
    }
    return mesh;
}

// What a frame holds: a camera on the z axis looking at the origin, one light, and meshes.
struct Frame {
    float eyeZ = 10.0f;
    glm::vec3 lightPosition{0.0f, 5.0f, 2.0f};
    struct Draw {
        std::shared_ptr<const geometry::Mesh> mesh;
        glm::vec3 position;
        std::size_t key;  // the same draw from frame to frame
    };
    std::vector<Draw> draws;
};

const int kDrawOwner = 0;  // the object the draws' keys name

scene::DrawContext ViewOf(const Frame& frame) {
    scene::DrawContext view;
    view.view = scene::ViewMatrix(glm::vec3(0.0f, 0.0f, frame.eyeZ), glm::vec3(0.0f),
                                  glm::vec3(0.0f, 1.0f, 0.0f));
    view.projection = {0.5f, 0.25f, 0.1f, 100.0f};
    view.viewerHeight = static_cast<float>(kViewport.y);
    return view;
}

void Fill(scene::DrawList& list, const Frame& frame) {
    list.Begin(ViewOf(frame));
    list.AddLight({frame.lightPosition, glm::vec3(1.0f), 1.0f});
    for (std::size_t k = 0; k < frame.draws.size(); ++k) {
        list.AddMesh(frame.draws[k].mesh, glm::translate(glm::mat4(1.0f), frame.draws[k].position),
                     scene::Faces::FrontOnly);
        list.Meshes().back().key = {&kDrawOwner, frame.draws[k].key};
    }
}

// Where a point lands in the viewport, worked out here from the projection's definition.
glm::vec2 WindowOf(const Frame& frame, glm::vec3 point) {
    const scene::DrawContext view = ViewOf(frame);
    const glm::vec4 eye = view.view * glm::vec4(point, 1.0f);
    const float depth = -eye.z;
    const glm::vec2 ndc(eye.x / (depth * view.projection.tanHalfWidth),
                        eye.y / (depth * view.projection.tanHalfHeight));
    return (ndc * 0.5f + 0.5f) * glm::vec2(kViewport);
}

}  // namespace

// Frame after frame, which draws are still, whether the still part stands apart, and whether its
// picture from the frame before still shows it.
TEST(StillDrawsTest, SortsDrawsByWhetherTheyChangedSinceTheFrameBefore) {
    const auto text = UnitCube();
    const auto teapot = UnitCube();
    const auto finerText = UnitCube();
    const Frame start{10.0f,
                      {0.0f, 5.0f, 2.0f},
                      {{text, {-3.0f, 0.0f, 0.0f}, 0}, {teapot, {3.0f, 0.0f, 0.0f}, 1}}};
    struct Case {
        std::string name;
        Frame frame;
        glm::vec3 clearColor{0.0f};
        std::vector<std::size_t> still;
        bool standsApart;
        bool newPicture;  // the still part's picture of the frame before does not show it
    };
    Frame rolled = start;
    rolled.draws[1].position.y = 0.1f;
    Frame rolledOn = rolled;
    rolledOn.draws[1].position.y = 0.2f;
    Frame nearText = rolledOn;
    nearText.draws[1].position = {-2.5f, 0.3f, 0.0f};
    Frame zoomed = rolledOn;
    zoomed.eyeZ = 9.0f;
    Frame zoomedRolled = zoomed;
    zoomedRolled.draws[1].position.y = 0.3f;
    Frame lightMoved = zoomedRolled;
    lightMoved.lightPosition.x = 1.0f;
    Frame finer = zoomedRolled;
    finer.draws[0].mesh = finerText;
    Frame textGone = zoomedRolled;
    textGone.draws.erase(textGone.draws.begin());
    const std::vector<Case> cases = {
        {"the first frame", start, {}, {}, false, true},
        {"the same again", start, {}, {0, 1}, false, true},
        {"the teapot moved", rolled, {}, {0}, true, true},
        {"the teapot moved on", rolledOn, {}, {0}, true, false},
        {"the teapot moved on by the text", nearText, {}, {0}, false, false},
        {"the teapot moved back", rolledOn, {}, {0}, true, false},
        {"the camera moved", zoomed, {}, {}, false, true},
        {"the teapot moved after the camera", zoomedRolled, {}, {0}, true, true},
        {"the teapot still too", zoomedRolled, {}, {0, 1}, false, true},
        {"the teapot moved from standing", lightMoved, {}, {}, false, true},
        {"the light stays", lightMoved, {}, {0, 1}, false, true},
        {"the teapot back, the light back", zoomedRolled, {}, {}, false, true},
        {"the teapot moved a second time", zoomed, {}, {0}, true, true},
        {"another clear colour", zoomed, {0.0f, 0.0f, 1.0f}, {}, false, true},
        {"the teapot moved in the new colour", zoomedRolled, {0.0f, 0.0f, 1.0f}, {0}, true, true},
        {"the text finer", finer, {0.0f, 0.0f, 1.0f}, {1}, true, true},
        {"the text gone", textGone, {0.0f, 0.0f, 1.0f}, {0}, false, false},
        {"the teapot moved alone", rolled, {0.0f, 0.0f, 1.0f}, {}, false, true},
    };
    render::StillDraws sorted;
    scene::DrawList list;
    std::uint64_t generation = 0;
    for (const Case& c : cases) {
        Fill(list, c.frame);
        sorted.Sort(list, kViewport, c.clearColor);
        EXPECT_EQ(sorted.Still(), c.still) << c.name;
        EXPECT_EQ(sorted.Still().size() + sorted.Moving().size(), c.frame.draws.size()) << c.name;
        EXPECT_EQ(sorted.StillPartStandsApart(), c.standsApart) << c.name;
        EXPECT_EQ(sorted.Generation() != generation, c.newPicture) << c.name;
        generation = sorted.Generation();
    }
}

// A box reaches the pixels its corners project to, padded and kept within the viewport; the
// whole viewport where a corner lies behind the eye; none where it lies out of the view.
TEST(StillDrawsTest, ABoxReachesThePixelsItsCornersProjectTo) {
    const Frame frame;
    const scene::DrawContext view = ViewOf(frame);
    const glm::mat4 viewProjection = scene::ProjectionMatrix(view.projection) * view.view;
    const render::MeshBox box{glm::vec3(-0.5f), glm::vec3(0.5f)};
    // The box's nearest face (z = 0.5) bounds its projection.
    const glm::vec2 low = WindowOf(frame, {-0.5f, -0.5f, 0.5f});
    const glm::vec2 high = WindowOf(frame, {0.5f, 0.5f, 0.5f});
    constexpr int kPad = 2;
    const PixelRect expected{
        static_cast<int>(std::floor(low.x)) - kPad, static_cast<int>(std::floor(low.y)) - kPad,
        static_cast<int>(std::ceil(high.x)) + kPad, static_cast<int>(std::ceil(high.y)) + kPad};
    EXPECT_EQ(render::ReachedPixels(viewProjection, box, kViewport, kPad), expected);

    const PixelRect whole{0, 0, kViewport.x, kViewport.y};
    const glm::mat4 behindTheEye = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 9.8f));
    EXPECT_EQ(render::ReachedPixels(viewProjection * behindTheEye, box, kViewport, kPad), whole);
    const glm::mat4 farLeft = glm::translate(glm::mat4(1.0f), glm::vec3(-1000.0f, 0.0f, 0.0f));
    EXPECT_TRUE(render::ReachedPixels(viewProjection * farLeft, box, kViewport, kPad).IsEmpty());
    const glm::mat4 atTheEdge = glm::translate(glm::mat4(1.0f), glm::vec3(-5.0f, 0.0f, 0.0f));
    const PixelRect clipped =
        render::ReachedPixels(viewProjection * atTheEdge, box, kViewport, kPad);
    EXPECT_EQ(clipped.x0, 0);
    EXPECT_GT(clipped.x1, 0);
}
