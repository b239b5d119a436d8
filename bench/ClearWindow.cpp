/*
 * Clears the window, draws one shape and swaps, then asks the idle loop for the next repaint, so
 * frames follow one another while the window is exposed. The OpenGL context is made on the first
 * repaint that needs it.
 */
#include "ClearWindow.h"

#include <cmath>
#include <exception>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLVersionFunctionsFactory>

namespace bench {

ClearWindow::ClearWindow(const QSurfaceFormat& format) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(format);
}

ClearWindow::~ClearWindow() {
    // A pending request must not outlive the window it refers to. The triangle is then released
    // with its context current, as OpenGL objects need.
    ui::IdleLoop::Instance().CancelRepaint(*this);
    if (FTriangle && FContext->makeCurrent(this)) {
        FTriangle.reset();
        FContext->doneCurrent();
    }
}

void ClearWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
        ui::IdleLoop::Instance().RequestRepaint(*this);
    }
}

bool ClearWindow::MakeCurrent() {
    // A recorded failure is final: later calls skip the setup and return false because FContext is
    // still null.
    if (!FContext && FFailure.empty()) {
        auto context = std::make_unique<QOpenGLContext>();
        context->setFormat(requestedFormat());
        if (!context->create() || !context->makeCurrent(this)) {
            FFailure = "no OpenGL context";
            return false;
        }
        auto* gl = QOpenGLVersionFunctionsFactory::get<render::GlFunctions>(context.get());
        if (gl == nullptr || !gl->initializeOpenGLFunctions()) {
            FFailure = "no OpenGL 3.3 core functions";
            return false;
        }
        try {
            FTriangle.emplace(*gl);
        } catch (const std::exception& e) {
            FFailure = e.what();
            return false;
        }
        // Stored last, so a non-null FContext means that the functions and the triangle are ready
        // too.
        FGl = gl;
        FContext = std::move(context);
    }
    return FContext && FContext->makeCurrent(this);
}

void ClearWindow::Repaint() {
    // Returning here requests no further repaint, so the chain of frames stops until exposeEvent
    // starts it again.
    if (!isExposed() || !MakeCurrent()) {
        return;
    }
    const qreal ratio = devicePixelRatio();
    render::GlFunctions& gl = *FGl;
    gl.glViewport(0, 0, static_cast<GLsizei>(std::lround(width() * ratio)),
                  static_cast<GLsizei>(std::lround(height() * ratio)));
    gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Clearing the depth buffer obeys the depth mask, so writing must be on first.
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FTriangle->Draw();
    FContext->swapBuffers(this);
    // The context is still current here, which Renderer needs to give a name.
    if (OnFramePresented) {
        OnFramePresented();
    }
    ui::IdleLoop::Instance().RequestRepaint(*this);
}

// Read from the created context, since the driver may grant another count than was requested.
int ClearWindow::Samples() const {
    return FContext ? FContext->format().samples() : 0;
}

std::string ClearWindow::Renderer() const {
    if (!FContext || QOpenGLContext::currentContext() != FContext.get()) {
        return "";
    }
    const auto* renderer =
        reinterpret_cast<const char*>(FContext->functions()->glGetString(GL_RENDERER));
    return renderer != nullptr ? renderer : "";
}

}  // namespace bench
