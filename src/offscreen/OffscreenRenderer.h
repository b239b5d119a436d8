#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <glm/vec3.hpp>

#include "render/GlContext.h"
#include "render/Renderer.h"
#include "render/RendererSettings.h"
#include "viewer/FrameDriver.h"

class QOffscreenSurface;

namespace scene {
class TGLCamera;
}

namespace offscreen {

// Draws a camera's scene offscreen with the viewer's renderer, settings and frame driver: into an
// image of a given size, for tests that read back exact pixels and for pictures of the program
// made at build time, or into a framebuffer of the caller's, for benchmarks of the frame.
class OffscreenRenderer {
  public:
    // Throws without OpenGL 3.3.
    explicit OffscreenRenderer(const render::RendererSettings& settings = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // `width` and `height` in logical pixels; the image has `pixelRatio` times as many.
    QImage Render(scene::TGLCamera& camera, int width, int height,
                  glm::vec3 clearColor = glm::vec3(0.0f), float pixelRatio = 1.0f);
    // One frame into `target`, a framebuffer of the caller's in this renderer's context, which
    // must be current (MakeCurrent), shown by `present()`: nothing is read back unless `present`
    // does.
    template <class Present>
    void Draw(scene::TGLCamera& camera, const render::FrameTarget& target, Present&& present) {
        FFrames.Run(*FRenderer, &camera, target, std::forward<Present>(present));
    }

    // Makes its context current, for Draw and GL calls of the caller's own. Throws when it
    // cannot.
    void MakeCurrent();
    render::GlFunctions& Functions() const { return FContext.Functions(); }

    // Faults met while preparing the frames drawn so far, each distinct fault once.
    std::vector<std::string> TakeFaults() { return FFrames.TakeFaults(); }
    render::Renderer::GpuCopies HeldGpuCopies() const { return FRenderer->HeldGpuCopies(); }
    const render::Smoothing& ActiveSmoothing() const { return FRenderer->ActiveSmoothing(); }
    const render::Renderer::StillPictureUse& StillPictureUsed() const {
        return FRenderer->StillPictureUsed();
    }

  private:
    std::unique_ptr<QOffscreenSurface> FSurface;
    render::GlContext FContext;
    std::unique_ptr<render::Renderer> FRenderer;
    viewer::FrameDriver FFrames;
};

}  // namespace offscreen
