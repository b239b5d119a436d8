#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWindow>

#include "render/GlContext.h"
#include "render/Renderer.h"
#include "render/RendererSettings.h"
#include "scene/BuildScheduler.h"
#include "ui/IdleLoop.h"
#include "viewer/FrameDriver.h"

namespace viewer {

class TGLSceneViewer;

// The viewer's native OpenGL window, embedded in the form. It owns the GL context and the
// renderer, draws when the idle loop asks for a repaint and swaps without waiting for the display.
// Faults met while preparing a frame are reported after it is shown. Input that reaches it goes
// to its viewer control.
class ViewerWindow : public QWindow, public ui::Repaintable {
  public:
    explicit ViewerWindow(TGLSceneViewer& viewer);
    ~ViewerWindow() override;

    void Invalidate();
    void Repaint() override;

    // Settings for the renderer; the next frame makes the renderer and its context again.
    void SetRendererSettings(render::RendererSettings settings);

    std::uint64_t FramesPresented() const { return FFramesPresented; }
    // Whether a level of detail a frame asked for is still being built between frames.
    bool BuildsPending() const { return FBuilds.Pending(); }
    // The smoothing chosen for the driver, once the first frame has been drawn.
    render::Smoothing ActiveSmoothing() const {
        return FRenderer ? FRenderer->ActiveSmoothing() : render::Smoothing{};
    }
    std::function<void()> OnFramePresented;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    bool CanPaint();
    QWindow* TopLevel();
    void WatchTopLevel(QWindow* topLevel);
    bool EnsureContext();
    bool MakeContextCurrent();
    void ReleaseGl();
    void PaintFrame();

    TGLSceneViewer& FViewer;
    QPointer<QWindow> FTopLevel;
    render::RendererSettings FSettings;
    std::unique_ptr<render::GlContext> FContext;
    std::unique_ptr<render::Renderer> FRenderer;
    scene::BuildScheduler FBuilds;  // one for the viewer: the levels its frames ask for
    FrameDriver FFrames;
    bool FGlUnavailable = false;
    std::uint64_t FFramesPresented = 0;
};

}  // namespace viewer
