#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <glm/vec3.hpp>

#include "render/GlContext.h"
#include "render/Renderer.h"
#include "render/RendererSettings.h"
#include "scene/DrawCollector.h"

class QOffscreenSurface;

namespace scene {
class TGLCamera;
}

namespace render {

// Draws a camera's scene into an image of a given size, with the viewer's renderer and settings:
// for tests that read back exact pixels, and for pictures of the program made at build time.
class OffscreenRenderer {
  public:
    explicit OffscreenRenderer(const RendererSettings& settings = {});  // throws without OpenGL 3.3
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // `width` and `height` in logical pixels; the image has `pixelRatio` times as many.
    QImage Render(scene::TGLCamera& camera, int width, int height,
                  glm::vec3 clearColor = glm::vec3(0.0f), float pixelRatio = 1.0f);
    // Faults met while preparing the frames drawn so far, each distinct fault once.
    std::vector<std::string> TakeFaults() { return FCollector.TakeFaults(); }
    Renderer::GpuCopies HeldGpuCopies() const { return FRenderer->HeldGpuCopies(); }
    const Smoothing& ActiveSmoothing() const { return FRenderer->ActiveSmoothing(); }

  private:
    void MakeCurrent();

    std::unique_ptr<QOffscreenSurface> FSurface;
    GlContext FContext;
    std::unique_ptr<Renderer> FRenderer;
    scene::DrawCollector FCollector;
};

}  // namespace render
