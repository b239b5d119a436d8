#include <gtest/gtest.h>

#include "CubeCorners.h"
#include "ExpectedProjection.h"
#include "Pixels.h"
#include "RenderFixture.h"
#include "scene/DummyCube.h"

namespace rendertest {
namespace {

// A QImage starts with its top row: the renderer's picture must be the right way up, as the
// viewer shows it, so that saved pictures and pixel reads agree with the screen.
TEST_F(RenderTest, RenderedImageIsTopRowFirst) {
    const glm::vec3 eye(0.0f, 0.8f, 2.0f);
    HandBuiltScene scene(eye);
    scene.Add<scene::TGLDummyCube>().SetVisibleAtRunTime(true);
    const QImage image = Renderer().Render(scene.Camera(), kDesignWidth, kDesignHeight);
    ASSERT_EQ(image.size(), QSize(kDesignWidth, kDesignHeight));

    const ExpectedProjection view(eye, glm::vec3(0.0f), 50.0f, kDesignWidth, kDesignHeight);
    // The camera looks down on the cube: its top corners project to the upper half of the view,
    // its bottom ones lower down. Where a corner's mirror image across the middle row falls, the
    // cube has no edge.
    // The four corners of the front face (bits as CubeCorner numbers them).
    for (const int index : {6, 7, 4, 5}) {
        const glm::vec3 corner = CubeCorner(index);
        const glm::vec2 pixel = view.ToPixel(corner);
        const glm::vec2 mirrored(pixel.x, kDesignHeight - pixel.y);
        // Within 2 pixels: antialiasing spreads a line over about two.
        EXPECT_TRUE(AnyAround(image, pixel, 2, IsWire))
            << "no wire at the corner (" << corner.x << ", " << corner.y << ", " << corner.z
            << ") projected to (" << pixel.x << ", " << pixel.y << ")";
        EXPECT_FALSE(AnyAround(image, mirrored, 2, IsWire))
            << "wire at the corner's mirror image (" << mirrored.x << ", " << mirrored.y << ")";
    }
}

}  // namespace
}  // namespace rendertest
