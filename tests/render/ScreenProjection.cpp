#include "ScreenProjection.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace rendertest {

namespace {

constexpr float kMillimetresPerInch = 25.4f;
constexpr float kDesignDpi = 96.0f;

float TanHalfAngle(float pixels, float focalLength) {
    return pixels * kMillimetresPerInch / (4.0f * focalLength * kDesignDpi);
}

}  // namespace

ScreenProjection::ScreenProjection(glm::vec3 eye, glm::vec3 target, float focalLength,
                                   float widthPx, float heightPx)
    : FEye(eye),
      FView(glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f))),
      FTanHalfWidth(TanHalfAngle(widthPx, focalLength)),
      FTanHalfHeight(TanHalfAngle(heightPx, focalLength)),
      FWidth(widthPx),
      FHeight(heightPx) {}

ScreenProjection ScreenProjection::MainCamera(float widthPx, float heightPx) {
    return ScreenProjection(glm::vec3(0.0f, 0.8f, 2.0f), glm::vec3(0.0f), 50.0f, widthPx, heightPx);
}

glm::vec2 ScreenProjection::ToPixel(glm::vec3 world) const {
    const glm::vec4 eyeSpace = FView * glm::vec4(world, 1.0f);
    const float xNdc = eyeSpace.x / (-eyeSpace.z * FTanHalfWidth);
    const float yNdc = eyeSpace.y / (-eyeSpace.z * FTanHalfHeight);
    return {(xNdc + 1.0f) / 2.0f * FWidth, (1.0f - yNdc) / 2.0f * FHeight};
}

float ScreenProjection::Depth(glm::vec3 world) const {
    return -(FView * glm::vec4(world, 1.0f)).z;
}

Ray ScreenProjection::RayThrough(glm::vec2 pixel) const {
    const float xNdc = 2.0f * pixel.x / FWidth - 1.0f;
    const float yNdc = 1.0f - 2.0f * pixel.y / FHeight;
    const glm::vec3 eyeDirection(xNdc * FTanHalfWidth, yNdc * FTanHalfHeight, -1.0f);
    const glm::mat3 eyeToWorld = glm::inverse(glm::mat3(FView));
    return {FEye, eyeToWorld * eyeDirection};
}

}  // namespace rendertest
