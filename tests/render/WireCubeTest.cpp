#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "ExpectedProjection.h"
#include "MainSceneLayout.h"
#include "Pixels.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

glm::vec3 CameraPosition() {
    return Designed().cameraPosition;
}

TEST_F(MainSceneTest, CubeCornersLieOnTheWire) {
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    const ProjectedTeapot teapot(view);
    int checked = 0;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = CubeCorner(i);
        const glm::vec2 pixel = view.ToPixel(corner);
        SCOPED_TRACE(testing::Message()
                     << "corner (" << corner.x << ", " << corner.y << ", " << corner.z << ") at ("
                     << pixel.x << ", " << pixel.y << ")");
        // Behind the teapot a corner is hidden; next to it or on top of the text, bright faces
        // would pass for wire.
        if (TeapotHides(CameraPosition(), corner)) {
            continue;
        }
        bool crowded = false;
        for (const QPoint& p : PixelsAround(image, PixelOf(pixel), kLineReach + 1)) {
            const glm::vec2 centre(p.x() + 0.5f, p.y() + 0.5f);
            crowded = crowded || TextCovers(view, centre) || teapot.Covers(centre);
        }
        if (crowded) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(AnyAround(image, pixel, kLineReach, IsWire));
    }
    // Only the far top right corner sits in front of the subtitle.
    EXPECT_EQ(checked, 7);
}

// Points along visible edges are on the wire; 6 pixels to the side, where nothing else is, the
// view is black.
TEST_F(MainSceneTest, EdgesAreThinWhiteLines) {
    const struct {
        const char* edge;
        int from;  // corner indices as CubeCorner numbers them
        int to;
        float at;    // fraction along the edge, where no axis, letter or teapot is near
        float side;  // +1: to the left of the edge's direction on screen, -1: to its right
    } kEdges[] = {
        {"near bottom, below it", 4, 5, 0.25f, -1.0f}, {"near left, outside", 4, 6, 0.3f, 1.0f},
        {"near right, outside", 5, 7, 0.3f, -1.0f},    {"near top, above it", 6, 7, 0.75f, 1.0f},
        {"top left, outside", 6, 2, 0.5f, 1.0f},       {"bottom left, outside", 4, 0, 0.5f, 1.0f},
    };
    constexpr float kAside = 6.0f;
    const QImage image = RenderMain();
    const ExpectedProjection view = ExpectedProjection::MainCamera(kDesignWidth, kDesignHeight);
    for (const auto& edge : kEdges) {
        SCOPED_TRACE(edge.edge);
        const glm::vec2 a = view.ToPixel(CubeCorner(edge.from));
        const glm::vec2 b = view.ToPixel(CubeCorner(edge.to));
        const glm::vec2 on = a + edge.at * (b - a);
        const glm::vec2 direction = glm::normalize(b - a);
        // Screen y points down, so (d.y, -d.x) is to the left of d as seen on screen.
        const glm::vec2 left(direction.y, -direction.x);
        const glm::vec2 aside = on + kAside * edge.side * left;
        EXPECT_TRUE(AnyAround(image, on, kLineReach, IsWire))
            << "no wire at (" << on.x << ", " << on.y << ")";
        // The 3 x 3 pixels around the point aside: 4 pixels and more from the line's pixels.
        EXPECT_EQ(CountAround(image, aside, 1, IsLit), 0)
            << "something drawn at (" << aside.x << ", " << aside.y << ")";
    }
}

}  // namespace
}  // namespace rendertest
