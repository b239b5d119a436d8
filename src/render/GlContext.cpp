/*
 * Sets up an OpenGL context in two stages. The constructor creates it and checks its version; the
 * functions are loaded on the first successful MakeCurrent, because loading needs a current
 * context. Functions() dereferences the pointer set there, so MakeCurrent must have returned true
 * before it is called.
 */
#include "render/GlContext.h"

#include <stdexcept>
#include <utility>

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurface>

#include "render/SurfaceFormat.h"

namespace render {

GlContext::GlContext(ContextWatcher watcher, ContextLossCheck lost)
    : FContext(std::make_unique<QOpenGLContext>()),
      FWatcher(std::move(watcher)),
      FLost(std::move(lost)) {
    FContext->setFormat(ViewerSurfaceFormat(static_cast<bool>(FWatcher)));
    if (!FContext->create()) {
        throw std::runtime_error(
            "This program needs OpenGL 3.3, but no OpenGL context could be created. "
            "The 3D view stays empty.");
    }
    RequireOpenGl33(*FContext);
}

// Defined here, where QOpenGLContext is a complete type, as the unique_ptr needs in order to
// delete it; the header only declares the class.
GlContext::~GlContext() = default;

bool GlContext::MakeCurrent(QSurface& surface) {
    if (IsLost() || !FContext->makeCurrent(&surface)) {
        return false;
    }
    if (FFunctions == nullptr) {
        auto* functions = QOpenGLVersionFunctionsFactory::get<GlFunctions>(FContext.get());
        if (functions == nullptr || !functions->initializeOpenGLFunctions()) {
            throw std::runtime_error(
                "The OpenGL 3.3 functions of the driver cannot be loaded. "
                "The 3D view stays empty.");
        }
        // Stored only once loading has succeeded, so after a throw the next call tries again, and
        // the watcher runs once, with the context current.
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

bool GlContext::IsLost() const {
    // The context learns of a reset when it is next made current, and is invalid from then on.
    return FLost ? FLost(*FContext) : !FContext->isValid();
}

}  // namespace render
