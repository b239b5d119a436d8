/*
 * Draws frames without a window and returns them as images. The constructor builds up in a fixed
 * order: surface and context from one format, context made current, functions loaded, renderer
 * initialised last. Render and the destructor make the context current again first, since another
 * may have become current in between.
 */
#include "render/OffscreenRenderer.h"

#include <cmath>
#include <stdexcept>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLVersionFunctionsFactory>

#include "render/SurfaceFormat.h"

namespace render {

OffscreenRenderer::OffscreenRenderer()
    : FSurface(std::make_unique<QOffscreenSurface>()),
      FContext(std::make_unique<QOpenGLContext>()) {
    const QSurfaceFormat format = ViewerSurfaceFormat();
    FSurface->setFormat(format);
    FSurface->create();
    FContext->setFormat(format);
    if (!FContext->create()) {
        throw std::runtime_error("No OpenGL context could be created for offscreen drawing.");
    }
    RequireOpenGl33(*FContext);
    if (!FContext->makeCurrent(FSurface.get())) {
        throw std::runtime_error("The offscreen OpenGL context cannot be made current.");
    }
    auto* gl = QOpenGLVersionFunctionsFactory::get<GlFunctions>(FContext.get());
    if (gl == nullptr || !gl->initializeOpenGLFunctions()) {
        throw std::runtime_error("The OpenGL 3.3 functions of the driver cannot be loaded.");
    }
    ContextReady(*FContext);
    FRenderer.Initialize(*gl);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer's GL objects can only be deleted with their context current; if that fails, the
    // release is skipped.
    if (FContext->makeCurrent(FSurface.get())) {
        FRenderer.Release();
        FContext->doneCurrent();
    }
}

QImage OffscreenRenderer::Render(scene::TGLCamera& camera, int width, int height,
                                 glm::vec3 clearColor, float pixelRatio) {
    if (!FContext->makeCurrent(FSurface.get())) {
        throw std::runtime_error("The offscreen OpenGL context cannot be made current.");
    }
    FrameTarget target;
    target.logicalWidth = static_cast<float>(width);
    target.logicalHeight = static_cast<float>(height);
    // Rounded to the nearest pixel, halves away from zero: a width of 101 at a ratio of 1.5 gives
    // 151.5, so 152.
    target.deviceWidth = static_cast<int>(std::lround(width * pixelRatio));
    target.deviceHeight = static_cast<int>(std::lround(height * pixelRatio));
    target.clearColor = clearColor;
    // The framebuffer is at least 1 x 1 even where a side comes to zero; the target keeps the real
    // size, and the caller then gets a null image.
    const QSize size(std::max(1, target.deviceWidth), std::max(1, target.deviceHeight));

    // Lives for this call only, so its pixels must be read back before returning, and it is
    // destroyed while the context is still current.
    QOpenGLFramebufferObject buffer(size, QOpenGLFramebufferObject::Depth);
    target.framebuffer = buffer.handle();
    FRenderer.Render(camera, target);
    QImage image = buffer.toImage(true);  // top row first, as images are
    if (target.deviceWidth <= 0 || target.deviceHeight <= 0) {
        return QImage();
    }
    // RGB32 has no alpha channel, so the alpha left by the drawing does not reach the caller.
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace render
