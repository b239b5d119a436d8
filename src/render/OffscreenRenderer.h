#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <glm/vec3.hpp>

#include "render/Renderer.h"

class QOffscreenSurface;
class QOpenGLContext;

namespace scene {
class TGLCamera;
}

namespace render {

// Draws a camera's scene into an image of a given size, with the viewer's renderer and settings:
// for tests that read back exact pixels, and for pictures of the program made at build time.
class OffscreenRenderer {
  public:
    OffscreenRenderer();  // throws if OpenGL 3.3 cannot be had
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // `width` and `height` in logical pixels; the image has `pixelRatio` times as many.
    QImage Render(scene::TGLCamera& camera, int width, int height,
                  glm::vec3 clearColor = glm::vec3(0.0f), float pixelRatio = 1.0f);
    std::vector<std::string> TakeFaults() { return FRenderer.TakeFaults(); }
    Renderer::GpuCopies HeldGpuCopies() const { return FRenderer.HeldGpuCopies(); }

  private:
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLContext> FContext;
    Renderer FRenderer;
};

}  // namespace render
