#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace testsupport {

// Where the program's camera must show a world point, worked out from the camera's stated
// rules and not from the renderer: the camera at `eye` looks at `target` with world up (0, 1, 0),
// and along each axis of a viewer of the given logical size
//   tan(half view angle) = pixels × 25.4 / (4 × focal length × 96).
// Pixels count from the viewer's top-left corner, y downward.
class ExpectedProjection {
  public:
    ExpectedProjection(const glm::dvec3& eye, const glm::dvec3& target, double focalLength,
                       double viewerWidth, double viewerHeight);
    // The main window's camera as it starts, looking at the cube at the origin, for a viewer of
    // the given size (the designed one by default).
    static ExpectedProjection MainCamera(double viewerWidth, double viewerHeight);
    static ExpectedProjection MainCamera();
    // The same camera moved to `eye`, still looking at the origin.
    static ExpectedProjection MainCameraAt(const glm::dvec3& eye);

    glm::dvec2 ToPixel(const glm::dvec3& world) const;
    // Distance in front of the camera, along its line of sight.
    double Depth(const glm::dvec3& world) const;
    // The direction, in world space, of the sight line through a point of the viewer (not of
    // unit length: one unit along the line of sight).
    glm::dvec3 DirectionThrough(const glm::dvec2& pixel) const;

    const glm::dvec3& Eye() const { return FEye; }
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }

  private:
    glm::dvec3 FEye;
    glm::dmat4 FView;
    double FTanHalfWidth;
    double FTanHalfHeight;
    double FWidth;
    double FHeight;
};

}  // namespace testsupport
