/*
 * Computes in double precision where a camera shows a world point, and the sight line back through
 * a pixel. The constructor fixes the view matrix and both half-angle tangents, and both directions
 * of the calculation use them, so the line through ToPixel(p) leads from the eye to p when p is in
 * front of it. The main camera's variants take their values from the designed window.
 */
#include "ExpectedProjection.h"

#include "DesignedWindow.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace testsupport {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kDesignDpi = 96.0;

double TanHalfAngle(double pixels, double focalLength) {
    // With 960 pixels and a focal length of 50 this is 24384 / 19200 = 1.27.
    return pixels * kMillimetresPerInch / (4.0 * focalLength * kDesignDpi);
}

}  // namespace

ExpectedProjection::ExpectedProjection(const glm::dvec3& eye, const glm::dvec3& target,
                                       double focalLength, double viewerWidth, double viewerHeight)
    : FEye(eye),
      FView(glm::lookAt(eye, target, glm::dvec3(0.0, 1.0, 0.0))),
      FTanHalfWidth(TanHalfAngle(viewerWidth, focalLength)),
      FTanHalfHeight(TanHalfAngle(viewerHeight, focalLength)),
      FWidth(viewerWidth),
      FHeight(viewerHeight) {}

ExpectedProjection ExpectedProjection::MainCamera(double viewerWidth, double viewerHeight) {
    const DesignedWindow& design = Designed();
    return {design.cameraPosition, glm::dvec3(0.0), design.focalLength, viewerWidth, viewerHeight};
}

ExpectedProjection ExpectedProjection::MainCamera() {
    return MainCamera(Designed().viewerWidth, Designed().viewerHeight);
}

ExpectedProjection ExpectedProjection::MainCameraAt(const glm::dvec3& eye) {
    const DesignedWindow& design = Designed();
    return {eye, glm::dvec3(0.0), design.focalLength, static_cast<double>(design.viewerWidth),
            static_cast<double>(design.viewerHeight)};
}

glm::dvec2 ExpectedProjection::ToPixel(const glm::dvec3& world) const {
    const glm::dvec4 eyeSpace = FView * glm::dvec4(world, 1.0);
    // View space looks down -z, so points in front get a positive depth. A point level with the
    // eye would divide by zero below.
    const double depth = -eyeSpace.z;
    const double xNdc = eyeSpace.x / (depth * FTanHalfWidth);
    const double yNdc = eyeSpace.y / (depth * FTanHalfHeight);
    // In an 800 by 600 viewer, (0, 0) lands on (400, 300), and a yNdc of 1 on the top edge, 0.
    return {(xNdc + 1.0) / 2.0 * FWidth, (1.0 - yNdc) / 2.0 * FHeight};
}

double ExpectedProjection::Depth(const glm::dvec3& world) const {
    return -(FView * glm::dvec4(world, 1.0)).z;
}

glm::dvec3 ExpectedProjection::DirectionThrough(const glm::dvec2& pixel) const {
    const double xNdc = 2.0 * pixel.x / FWidth - 1.0;
    const double yNdc = 1.0 - 2.0 * pixel.y / FHeight;
    const glm::dvec3 eyeDirection(xNdc * FTanHalfWidth, yNdc * FTanHalfHeight, -1.0);
    // The 3x3 part leaves out the translation, which must not affect a direction.
    return glm::inverse(glm::dmat3(FView)) * eyeDirection;
}

}  // namespace testsupport
