#pragma once

#include <QImage>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace reliability {

// A picture of the main window's scene as the viewer shows it, at one logical pixel per pixel,
// with probes that tell whether the teapot and the wire cube are drawn. Where a world point
// appears follows from the camera alone: the view angle grows with the viewer size (tan of half
// the angle = pixels x 25.4 / (4 x focal length x 96)), the camera looks at its target with the
// world's up.
class ScenePicture {
  public:
    ScenePicture(QImage picture, glm::vec3 eye, glm::vec3 target);

    // The pixel (x to the right, y down) where the world point appears.
    glm::dvec2 PixelOf(glm::vec3 world) const;

    // The share of lit pixels in a small square where the teapot's body must cover the view.
    double TeapotLitFraction() const;
    // How white the cube's top front edge is where it is clear of everything else: the lower of
    // two places on it, each the whitest pixel near it (0 to 255).
    int CubeEdgeBrightness() const;

  private:
    int WhitestNear(glm::dvec2 pixel, int radius) const;

    QImage FPicture;
    glm::vec3 FEye;
    glm::vec3 FTarget;
};

}  // namespace reliability
