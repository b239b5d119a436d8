#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ExpectedProjection.h"

namespace rendertest {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Where world points appear in a viewer, worked out from the camera's optics alone: a camera at
// `eye` looking at `target` with up (0, 1, 0), whose half view angles follow from the viewer's
// size in logical pixels and the focal length (tan = pixels * 25.4 / (4 * focalLength * 96)).
class ScreenProjection {
  public:
    ScreenProjection(glm::vec3 eye, glm::vec3 target, float focalLength, float widthPx,
                     float heightPx);

    // The camera of the main window at its start, for a viewer of the given size.
    static ScreenProjection MainCamera(float widthPx, float heightPx);

    // Position in the viewer in logical pixels, x to the right, y downward from the top left
    // corner; pixel (i, j) covers [i, i + 1) x [j, j + 1).
    glm::vec2 ToPixel(glm::vec3 world) const;
    // Distance in front of the camera along its view direction.
    float Depth(glm::vec3 world) const;
    // The ray from the eye through a position in the viewer, in world space.
    Ray RayThrough(glm::vec2 pixel) const;

    float Width() const { return FWidth; }
    float Height() const { return FHeight; }

  private:
    glm::vec3 FEye;
    testsupport::ExpectedProjection FProjection;
    float FWidth;
    float FHeight;
};

}  // namespace rendertest
