// Light that changes within a pixel, drawn as a picture with 16 times the pixels shows it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QImage>

#include "ExpectedProjection.h"
#include "Pixels.h"
#include "RenderFixture.h"
#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "scene/LightSource.h"
#include "scene/Teapot.h"

namespace rendertest {
namespace {

// The teapot stands on a nearly flat base whose border curves up into a short upright foot.
struct Base {
    float height;  // the lowest point's
    float radius;  // of its border, where it meets the foot
};

Base TeapotBase() {
    const geometry::Mesh mesh =
        geometry::BuildTeapotMesh(geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(0)));
    Base base{mesh.vertices.front().position.y, 0.0f};
    for (const geometry::Vertex& vertex : mesh.vertices) {
        base.height = std::min(base.height, vertex.position.y);
    }
    for (const geometry::Vertex& vertex : mesh.vertices) {
        // The base rises by under 0.01 to its border, the foot by 0.015 more.
        if (vertex.position.y <= base.height + 0.01f) {
            base.radius = std::max(base.radius, std::hypot(vertex.position.x, vertex.position.z));
        }
    }
    return base;
}

// Seen from below and in front, with the light above, the base is in shade but for the foot's
// front, whose normals face the light: a lit band a fraction of a pixel wide on screen, its light
// changing across the pixel from the shade of the base to the foot's and back to the shade of the
// body. One sample of the light at each pixel's centre shows it as dashes; a picture with 4 x 4
// times the pixels, averaged back, as a faint line. Compared are the pixels whose line of sight
// meets the base's plane near the foot, two or more pixels inside the outline.
TEST_F(RenderTest, ALitBandThinnerThanAPixelShowsAsTheFinerPictureShowsIt) {
    const glm::vec3 eye(0.0f, -1.6f, 1.3f);
    const auto seen = [&](float pixelRatio) {
        HandBuiltScene scene(eye);
        scene.Add<scene::TGLLightSource>({0.0f, 5.0f, 2.0f});
        scene.Add<scene::TGLTeapot>();
        return Render(scene.Camera(), kDesignWidth, kDesignHeight, glm::vec3(0.0f), pixelRatio);
    };
    constexpr int kFactor = 4;
    const QImage drawn = seen(1.0f);
    const QImage finer = BlockAveraged(seen(static_cast<float>(kFactor)), kFactor);
    ASSERT_EQ(drawn.size(), finer.size());

    const ExpectedProjection view(eye, glm::vec3(0.0f), 50.0f, kDesignWidth, kDesignHeight);
    const Base base = TeapotBase();
    const auto nearTheFoot = [&](int x, int y) {
        const glm::dvec3 along = view.DirectionThrough({x + 0.5, y + 0.5});
        const glm::dvec3 onBase = view.Eye() + along * ((base.height - eye.y) / along.y);
        const double radius = std::hypot(onBase.x, onBase.z) / base.radius;
        return radius > 0.75 && radius < 1.25;
    };
    const auto insideTheOutline = [&](int x, int y) {
        for (const QPoint& p : PixelsAround(drawn, {x, y}, 2)) {
            if (IsBlack(ColorAt(drawn, p)) || IsBlack(ColorAt(finer, p))) {
                return false;
            }
        }
        return true;
    };
    // The ambient light alone on the white material: a fifth of full white.
    constexpr int kShade = 51;
    // In the finer picture the band is faint: about a third of the way from the shade to the
    // foot's light.
    constexpr int kLitInTheFiner = kShade + 16;
    // No pixel off the finer picture by more than a step anyone sees in a faint line (the
    // picture measure's bound): one sample at the centre misses by up to 65 here. Sampled over
    // the pixel's footprint, along the plane of the triangle at its centre and within the
    // patch's own part of the normal map, the light still strays where the footprint reaches
    // past the patch's border (by 42 here, 46 on softpipe).
    constexpr int kBound = 48;
    int compared = 0;
    int band = 0;
    int largest = 0;
    for (int y = 2; y + 2 < drawn.height(); ++y) {
        for (int x = 2; x + 2 < drawn.width(); ++x) {
            if (!nearTheFoot(x, y) || !insideTheOutline(x, y)) {
                continue;
            }
            ++compared;
            const Rgb a = ColorAt(drawn, {x, y});
            const Rgb b = ColorAt(finer, {x, y});
            band += b.Highest() > kLitInTheFiner ? 1 : 0;
            const int off =
                std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            largest = std::max(largest, off);
            EXPECT_LE(off, kBound)
                << "(" << x << ", " << y << "): drawn " << a.r << ", finer " << b.r;
        }
    }
    std::printf(
        "[ band     ] %d pixels near the foot, %d of them lit in the finer picture, "
        "largest difference %d/255\n",
        compared, band, largest);
    EXPECT_GE(compared, 1000);
    EXPECT_GE(band, 40) << "the view shows the band";
}

}  // namespace
}  // namespace rendertest
