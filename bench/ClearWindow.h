#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QWindow>

#include "ui/IdleLoop.h"

class QOpenGLContext;

namespace bench {

// A native OpenGL window painted the way the viewer's window is, through the idle loop, but
// with nothing to draw: each repaint clears, swaps and asks for the next repaint.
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
    std::string FFailure;
};

}  // namespace bench
