#pragma once

#include <QImage>
#include <glm/vec3.hpp>

#include "ExpectedProjection.h"

namespace reliability {

// A picture of the main window's scene as the viewer shows it, at one logical pixel per pixel,
// with probes that tell whether the teapot and the wire cube are drawn. Where a world point
// appears follows from the camera alone (see ExpectedProjection).
class ScenePicture {
  public:
    ScenePicture(QImage picture, glm::vec3 eye, glm::vec3 target, double focalLength);

    // The share of lit pixels in a small square where the teapot's body must cover the view.
    double TeapotLitFraction() const;
    // How white the cube's top front edge is where it is clear of everything else: the lower of
    // two places on it, each the whitest pixel near it (0 to 255).
    int CubeEdgeBrightness() const;

  private:
    QImage FPicture;
    testsupport::ExpectedProjection FView;
};

}  // namespace reliability
