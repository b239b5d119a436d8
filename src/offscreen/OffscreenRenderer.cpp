/*
 * Draws into a framebuffer object, in a context made current on a surface that is never shown.
 * Surface and context come first, then the renderer that uses the context's functions, and
 * teardown frees the renderer before either of them. Render wraps Draw: it makes the buffer, and
 * reads the pixels back in the callback that presents the frame.
 */
#include "offscreen/OffscreenRenderer.h"

#include <algorithm>
#include <stdexcept>

#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>

#include "render/GlObject.h"
#include "render/SurfaceFormat.h"

namespace offscreen {

namespace {

std::unique_ptr<QOffscreenSurface> NewSurface() {
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(render::ViewerSurfaceFormat());
    surface->create();
    return surface;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(const render::RendererSettings& settings)
    : FSurface(NewSurface()), FContext(settings.contextWatcher) {
    MakeCurrent();
    FRenderer = std::make_unique<render::Renderer>(FContext.Functions(), settings.smoothing,
                                                   settings.keepStillPart);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer's GL objects are deleted in their context, or abandoned with it when it can no
    // longer be made current.
    if (FContext.MakeCurrent(*FSurface)) {
        // Reset by hand, as the member's own destruction would come only after the context is
        // released.
        FRenderer.reset();
        FContext.DoneCurrent();
    } else {
        // The guard has to stay alive until the reset below it has run.
        const render::AbandonGlNames abandon;
        FRenderer.reset();
    }
}

void OffscreenRenderer::MakeCurrent() {
    if (!FContext.MakeCurrent(*FSurface)) {
        throw std::runtime_error("The offscreen OpenGL context cannot be made current.");
    }
}

QImage OffscreenRenderer::Render(scene::TGLCamera& camera, int width, int height,
                                 glm::vec3 clearColor, float pixelRatio) {
    MakeCurrent();
    const scene::ViewerSize viewer{static_cast<float>(width), static_cast<float>(height),
                                   pixelRatio};
    // The target works out the size in device pixels, which the buffer needs, so the buffer's
    // handle is filled in afterwards.
    render::FrameTarget target = render::FrameTarget::For(viewer, clearColor, 0);
    // A framebuffer needs at least one pixel each way: a width of 0 is drawn one pixel wide, and a
    // null image is returned below.
    const QSize size(std::max(1, target.deviceWidth), std::max(1, target.deviceHeight));
    QOpenGLFramebufferObject buffer(size, QOpenGLFramebufferObject::Depth);
    target.framebuffer = buffer.handle();
    QImage image;
    Draw(camera, target, [&] { image = buffer.toImage(true); });  // top row first, as images are
    if (target.deviceWidth <= 0 || target.deviceHeight <= 0) {
        return QImage();
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace offscreen
