#include "render/SurfaceFormat.h"

#include <stdexcept>
#include <string>

#include <QOpenGLContext>

namespace render {

QSurfaceFormat ViewerSurfaceFormat(bool debug) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    // Not forward-compatible, so that lines may be wider than one pixel on dense screens.
    format.setOption(QSurfaceFormat::DeprecatedFunctions, true);
    format.setDepthBufferSize(24);
    format.setSamples(0);  // the renderer multisamples into a buffer of its own where it pays
    format.setSwapInterval(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    // After a reset of the graphics hardware the context reports itself lost, so that the viewer
    // can make a new one rather than draw nothing ever after; where the driver offers it
    // (GLX_ARB_create_context_robustness), else Qt leaves it out.
    format.setOption(QSurfaceFormat::ResetNotification);
    if (debug) {
        format.setOption(QSurfaceFormat::DebugContext);
    }
    return format;
}

void RequireOpenGl33(const QOpenGLContext& context) {
    const QSurfaceFormat format = context.format();
    const bool recentEnough =
        format.majorVersion() > 3 || (format.majorVersion() == 3 && format.minorVersion() >= 3);
    if (!context.isValid() || !recentEnough || context.isOpenGLES()) {
        throw std::runtime_error(
            "This program needs OpenGL 3.3, which the graphics driver does not offer (it offers " +
            std::to_string(format.majorVersion()) + "." + std::to_string(format.minorVersion()) +
            "). The 3D view stays empty.");
    }
}

}  // namespace render
