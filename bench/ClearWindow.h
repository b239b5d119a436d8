#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWindow>

#include "LitTriangle.h"
#include "render/GlFunctions.h"
#include "ui/IdleLoop.h"

class QOpenGLContext;

namespace bench {

// A native OpenGL window painted the way the viewer's window is, through the idle loop, with
// next to nothing to draw: each repaint clears, draws one lit triangle, swaps and asks for the
// next repaint.
class ClearWindow : public QWindow, public ui::Repaintable {
  public:
    explicit ClearWindow(const QSurfaceFormat& format);
    ~ClearWindow() override;

    void Repaint() override;

    std::function<void()> OnFramePresented;
    // Why no frame can be drawn, or empty.
    const std::string& Failure() const { return FFailure; }
    int Samples() const;
    std::string Renderer() const;

  protected:
    void exposeEvent(QExposeEvent* event) override;

  private:
    bool MakeCurrent();

    std::unique_ptr<QOpenGLContext> FContext;
    render::GlFunctions* FGl = nullptr;  // owned by the context
    std::optional<LitTriangle> FTriangle;
    std::string FFailure;
};

}  // namespace bench
