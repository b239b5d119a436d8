#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "ExpectedProjection.h"

namespace e2e {

struct PixelPoint {
    double x = 0.0;  // from the viewer's left edge
    double y = 0.0;  // from the viewer's top edge
};

// Where the program's camera shows a world point: a camera at eye looking at the origin with
// world up (0, 1, 0), its view angle set by the focal length for a 96 dpi screen.
class ExpectedView {
  public:
    ExpectedView(const glm::dvec3& eye, double viewerWidth, double viewerHeight,
                 double focalLength);

    PixelPoint Project(const glm::dvec3& world) const;

  private:
    testsupport::ExpectedProjection FProjection;
};

// The corners of the cube of edge 1 centred on the origin.
std::array<glm::dvec3, 8> UnitCubeCorners();

// Whether the straight sight line from eye to point passes through the axis-aligned box before
// it reaches point.
bool BoxBlocksSight(const glm::dvec3& eye, const glm::dvec3& point, const glm::dvec3& boxCentre,
                    const glm::dvec3& boxHalfSize);

// eye turned about world up by degrees, counter-clockwise seen from above.
glm::dvec3 TurnedAboutUp(const glm::dvec3& eye, double degrees);

}  // namespace e2e
