/*
 * Creates the context at construction but loads its functions on the first successful MakeCurrent,
 * since they are resolved with the context current. Functions() dereferences a null pointer until
 * then, so call it only after MakeCurrent has returned true.
 */
#include "render/GlContext.h"

#include <stdexcept>
#include <utility>

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurface>

#include "render/SurfaceFormat.h"

namespace render {

GlContext::GlContext(ContextWatcher watcher)
    : FContext(std::make_unique<QOpenGLContext>()), FWatcher(std::move(watcher)) {
    // The format must be set before create(); it does not alter a context that exists.
    FContext->setFormat(ViewerSurfaceFormat(static_cast<bool>(FWatcher)));
    if (!FContext->create()) {
        throw std::runtime_error(
            "This program needs OpenGL 3.3, but no OpenGL context could be created. "
            "The 3D view stays empty.");
    }
    RequireOpenGl33(*FContext);
}

GlContext::~GlContext() = default;

bool GlContext::MakeCurrent(QSurface& surface) {
    if (!FContext->makeCurrent(&surface)) {
        return false;
    }
    if (FFunctions == nullptr) {
        auto* functions = QOpenGLVersionFunctionsFactory::get<GlFunctions>(FContext.get());
        if (functions == nullptr || !functions->initializeOpenGLFunctions()) {
            throw std::runtime_error(
                "The OpenGL 3.3 functions of the driver cannot be loaded. "
                "The 3D view stays empty.");
        }
        // Stored only once loading has succeeded, so a failed load is tried again by the next
        // call, while the watcher is called just once.
        FFunctions = functions;
        if (FWatcher) {
            FWatcher(*FContext);
        }
    }
    return true;
}

void GlContext::DoneCurrent() {
    FContext->doneCurrent();
}

bool GlContext::IsValid() const {
    return FContext->isValid();
}

}  // namespace render
