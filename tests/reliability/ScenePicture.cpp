#include "ScenePicture.h"

#include <algorithm>

#include "Pixels.h"

namespace reliability {

namespace {

// Inside the teapot's body, off its centre so that no axis line is near: wherever it projects,
// the body's surface is in front of it.
constexpr glm::dvec3 kInsideTeapotBody{0.12f, -0.05f, 0.0f};
constexpr int kTeapotProbeRadius = 8;
// Lit surfaces get at least the scene's ambient light, 0.2 of full brightness; the background is
// black.
constexpr int kLitThreshold = 24;
// Two places on the cube's top front edge, in front of the teapot and clear of the axes.
constexpr glm::dvec3 kCubeEdgePoints[] = {{-0.35f, 0.5f, 0.5f}, {0.35f, 0.5f, 0.5f}};
constexpr int kEdgeProbeRadius = 3;

}  // namespace

ScenePicture::ScenePicture(QImage picture, glm::vec3 eye, glm::vec3 target, double focalLength)
    : FPicture(std::move(picture)),
      FView(eye, target, focalLength, FPicture.width(), FPicture.height()) {}

double ScenePicture::TeapotLitFraction() const {
    const int lit = testsupport::CountAround(
        FPicture, FView.ToPixel(kInsideTeapotBody), kTeapotProbeRadius,
        [](const testsupport::Rgb& color) { return color.Highest() > kLitThreshold; });
    const int side = 2 * kTeapotProbeRadius + 1;
    return static_cast<double>(lit) / (side * side);
}

int ScenePicture::CubeEdgeBrightness() const {
    int dimmest = 255;
    for (const glm::dvec3& point : kCubeEdgePoints) {
        int whitest = 0;
        const QPoint centre = testsupport::PixelOf(FView.ToPixel(point));
        for (const QPoint& pixel : testsupport::PixelsAround(FPicture, centre, kEdgeProbeRadius)) {
            whitest = std::max(whitest, testsupport::ColorAt(FPicture, pixel).Lowest());
        }
        dimmest = std::min(dimmest, whitest);
    }
    return dimmest;
}

}  // namespace reliability
