#include "viewer/ViewerWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QExposeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QWheelEvent>

#include "render/GlObject.h"
#include "render/SurfaceFormat.h"
#include "ui/Application.h"
#include "ui/QtMapping.h"
#include "viewer/SceneViewer.h"

namespace viewer {

namespace {

// Whole logical pixels; positions beyond what 32 bits hold (only synthesised events carry them)
// stop at the limits.
std::int32_t PixelCoordinate(double logical) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::floor(logical), kLowest, kHighest));
}

// Through the application's report, which is modal and runs the event loop: after the frame.
void ReportFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) {
        if (ui::Application != nullptr) {
            ui::Application->ShowException(fault);
        }
    }
}

}  // namespace

ViewerWindow::ViewerWindow(TGLSceneViewer& viewer) : FViewer(viewer) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(render::ViewerSurfaceFormat());
    // The levels of detail a frame asks for are built between frames; the one that shows the
    // finished build follows.
    FBuilds.SetIdleService(&ui::IdleLoop::Instance());
    FBuilds.OnBuilt = [this] { Invalidate(); };
    FFrames.SetBuilds(&FBuilds);
}

ViewerWindow::~ViewerWindow() {
    FBuilds.SetIdleService(nullptr);
    ui::IdleLoop::Instance().CancelRepaint(*this);
    ReleaseGl();
}

// While the window cannot be seen nothing is asked for, so that the idle loop rests even while
// the scene changes; being shown again invalidates it.
void ViewerWindow::Invalidate() {
    if (CanPaint()) {
        ui::IdleLoop::Instance().RequestRepaint(*this);
    }
}

bool ViewerWindow::event(QEvent* event) {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
        // Re-parenting or a move to another screen can take the native window away; the GL
        // objects go with the context and are made again for the next surface.
        ReleaseGl();
    }
    return QWindow::event(event);
}

void ViewerWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
        Invalidate();
    }
}

void ViewerWindow::resizeEvent(QResizeEvent*) {
    Invalidate();
}

QWindow* ViewerWindow::TopLevel() {
    QWindow* topLevel = this;
    while (topLevel->parent() != nullptr) {
        topLevel = topLevel->parent();
    }
    return topLevel;
}

// The top-level's expose and visibility changes repaint the viewer: an embedded window hears of
// neither when its top-level is minimised or unmapped and shown again.
void ViewerWindow::WatchTopLevel(QWindow* topLevel) {
    if (topLevel == FTopLevel || topLevel == this) {
        return;
    }
    if (FTopLevel) {
        FTopLevel->removeEventFilter(this);
        QObject::disconnect(FTopLevel, nullptr, this, nullptr);
    }
    FTopLevel = topLevel;
    topLevel->installEventFilter(this);
    QObject::connect(topLevel, &QWindow::visibilityChanged, this, [this] { Invalidate(); });
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FTopLevel && event->type() == QEvent::Expose && FTopLevel->isExposed()) {
        Invalidate();
    }
    return QWindow::eventFilter(watched, event);
}

// Nothing is drawn while the window is hidden or its top-level is minimised or unmapped, though
// the window may still count as exposed then. On Wayland an embedded window is a subsurface of the
// top-level's surface and is never sent an expose event of its own: it is on screen whenever it is
// visible and its top-level is exposed.
bool ViewerWindow::CanPaint() {
    QWindow* topLevel = TopLevel();
    WatchTopLevel(topLevel);
    if (!isVisible() || (topLevel != this && (!topLevel->isExposed() ||
                                              topLevel->visibility() == QWindow::Minimized))) {
        return false;  // painted again when shown
    }
    if (isExposed()) {
        return true;
    }
    static const bool wayland =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland && topLevel != this;
}

void ViewerWindow::SetRendererSettings(render::RendererSettings settings) {
    ReleaseGl();
    FSettings = std::move(settings);
    FGlUnavailable = false;
    Invalidate();
}

bool ViewerWindow::EnsureContext() {
    if (FGlUnavailable) {
        return false;
    }
    try {
        if (!MakeContextCurrent()) {
            return false;
        }
        if (!FRenderer) {
            FRenderer = std::make_unique<render::Renderer>(
                FContext->Functions(), FSettings.smoothing, FSettings.keepStillPart);
        }
    } catch (...) {
        FGlUnavailable = true;
        ReleaseGl();
        throw;
    }
    return true;
}

// A context the driver has lost (after a reset of the graphics hardware, say) cannot be made
// current again: it goes, with the renderer, and a new one takes its place.
bool ViewerWindow::MakeContextCurrent() {
    const auto make = [this] {
        FContext =
            std::make_unique<render::GlContext>(FSettings.contextWatcher, FSettings.contextLost);
    };
    if (!FContext) {
        make();
    }
    if (FContext->MakeCurrent(*this)) {
        return true;
    }
    if (!FContext->IsLost()) {
        return false;  // not on screen yet
    }
    ReleaseGl();
    make();
    return FContext->MakeCurrent(*this);
}

// The renderer's GL names are deleted in their context. Should it no longer be made current
// (lost, or its window gone), they are abandoned and go with it.
void ViewerWindow::ReleaseGl() {
    if (FRenderer) {
        if (FContext->MakeCurrent(*this)) {
            FRenderer.reset();
            FContext->DoneCurrent();
        } else {
            const render::AbandonGlNames abandon;
            FRenderer.reset();
        }
    }
    FContext.reset();
}

void ViewerWindow::Repaint() {
    ui::SafeCall([this] { PaintFrame(); });
    ReportFaults(FFrames.TakeFaults());
}

void ViewerWindow::PaintFrame() {
    if (!CanPaint() || !EnsureContext()) {
        return;  // painted again when exposed
    }
    const scene::ViewerSize viewer{static_cast<float>(width()), static_cast<float>(height()),
                                   static_cast<float>(devicePixelRatio())};
    const render::FrameTarget target = render::FrameTarget::For(
        viewer, FViewer.ClearColor(), FContext->Context().defaultFramebufferObject());
    FFrames.Run(*FRenderer, FViewer.Camera(), target, [this] {
        FContext->Context().swapBuffers(this);
        ++FFramesPresented;
    });
    // Once the frame is over: what is told of it may run the event loop, and frames within it.
    if (OnFramePresented) {
        OnFramePresented();
    }
}

void ViewerWindow::mousePressEvent(QMouseEvent* event) {
    const std::optional<ui::TMouseButton> button = ui::ToMouseButton(event->button());
    if (!button) {
        return;
    }
    FViewer.DoMouseDown(*button, ui::ToShiftState(event->modifiers(), event->buttons()),
                        PixelCoordinate(event->position().x()),
                        PixelCoordinate(event->position().y()));
}

void ViewerWindow::mouseMoveEvent(QMouseEvent* event) {
    FViewer.DoMouseMove(ui::ToShiftState(event->modifiers(), event->buttons()),
                        PixelCoordinate(event->position().x()),
                        PixelCoordinate(event->position().y()));
}

void ViewerWindow::wheelEvent(QWheelEvent* event) {
    const std::int32_t delta = ui::WheelDelta(*event);
    if (delta == 0) {
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    FViewer.DoMouseWheel(ui::ToShiftState(event->modifiers(), event->buttons()), delta,
                         ui::TPoint{global.x(), global.y()});
}

}  // namespace viewer
