/*
 * Wraps ExpectedProjection for tests that work in float: each query is passed on and its result
 * narrowed. The eye and the size are kept here as well, the eye to serve as the origin of the
 * rays.
 */
#include "ScreenProjection.h"

namespace rendertest {

ScreenProjection::ScreenProjection(glm::vec3 eye, glm::vec3 target, float focalLength,
                                   float widthPx, float heightPx)
    : FEye(eye),
      FProjection(eye, target, focalLength, widthPx, heightPx),
      FWidth(widthPx),
      FHeight(heightPx) {}

// The height passed in affects the view angle too, so pass the size actually drawn.
ScreenProjection ScreenProjection::MainCamera(float widthPx, float heightPx) {
    return ScreenProjection(glm::vec3(0.0f, 0.8f, 2.0f), glm::vec3(0.0f), 50.0f, widthPx, heightPx);
}

glm::vec2 ScreenProjection::ToPixel(glm::vec3 world) const {
    return glm::vec2(FProjection.ToPixel(world));
}

float ScreenProjection::Depth(glm::vec3 world) const {
    return static_cast<float>(FProjection.Depth(world));
}

Ray ScreenProjection::RayThrough(glm::vec2 pixel) const {
    return {FEye, glm::vec3(FProjection.DirectionThrough(pixel))};
}

}  // namespace rendertest
