#include "ScenePicture.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/vec4.hpp>

namespace reliability {

namespace {

constexpr double kFocalLength = 50.0;
constexpr double kTanPerPixel = 25.4 / (4.0 * kFocalLength * 96.0);

// Inside the teapot's body, off its centre so that no axis line is near: wherever it projects,
// the body's surface is in front of it.
constexpr glm::vec3 kInsideTeapotBody{0.12f, -0.05f, 0.0f};
constexpr int kTeapotProbeRadius = 8;
// Lit surfaces get at least the scene's ambient light, 0.2 of full brightness; the background is
// black.
constexpr int kLitThreshold = 24;
// Two places on the cube's top front edge, in front of the teapot and clear of the axes.
constexpr glm::vec3 kCubeEdgePoints[] = {{-0.35f, 0.5f, 0.5f}, {0.35f, 0.5f, 0.5f}};
constexpr int kEdgeProbeRadius = 3;

}  // namespace

ScenePicture::ScenePicture(QImage picture, glm::vec3 eye, glm::vec3 target)
    : FPicture(std::move(picture)), FEye(eye), FTarget(target) {}

glm::dvec2 ScenePicture::PixelOf(glm::vec3 world) const {
    const glm::dmat4 view = glm::lookAt(glm::dvec3(FEye), glm::dvec3(FTarget), glm::dvec3(0, 1, 0));
    const glm::dvec4 eye = view * glm::dvec4(glm::dvec3(world), 1.0);
    const double width = FPicture.width();
    const double height = FPicture.height();
    const double xNdc = eye.x / (-eye.z * width * kTanPerPixel);
    const double yNdc = eye.y / (-eye.z * height * kTanPerPixel);
    return {(xNdc + 1.0) / 2.0 * width, (1.0 - yNdc) / 2.0 * height};
}

double ScenePicture::TeapotLitFraction() const {
    const glm::dvec2 centre = PixelOf(kInsideTeapotBody);
    int lit = 0;
    int all = 0;
    for (int dy = -kTeapotProbeRadius; dy <= kTeapotProbeRadius; ++dy) {
        for (int dx = -kTeapotProbeRadius; dx <= kTeapotProbeRadius; ++dx) {
            const QPoint at(static_cast<int>(std::floor(centre.x)) + dx,
                            static_cast<int>(std::floor(centre.y)) + dy);
            ++all;
            if (FPicture.rect().contains(at)) {
                const QRgb pixel = FPicture.pixel(at);
                lit += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > kLitThreshold;
            }
        }
    }
    return static_cast<double>(lit) / all;
}

int ScenePicture::WhitestNear(glm::dvec2 pixel, int radius) const {
    int whitest = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at(static_cast<int>(std::floor(pixel.x)) + dx,
                            static_cast<int>(std::floor(pixel.y)) + dy);
            if (FPicture.rect().contains(at)) {
                const QRgb value = FPicture.pixel(at);
                whitest = std::max(whitest, std::min({qRed(value), qGreen(value), qBlue(value)}));
            }
        }
    }
    return whitest;
}

int ScenePicture::CubeEdgeBrightness() const {
    int dimmest = 255;
    for (const glm::vec3& point : kCubeEdgePoints) {
        dimmest = std::min(dimmest, WhitestNear(PixelOf(point), kEdgeProbeRadius));
    }
    return dimmest;
}

}  // namespace reliability
