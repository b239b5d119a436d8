/*
 * Joins the viewer control to its native window. Mouse input from the window goes out to the
 * handlers, while a new camera, colour or scene change goes down to it as a repaint request. The
 * scene observed is the one the camera belonged to when it was set.
 */
#include "viewer/SceneViewer.h"

#include <utility>

#include <QWidget>

#include "scene/Camera.h"
#include "scene/Scene.h"
#include "ui/Application.h"
#include "ui/QtMapping.h"
#include "viewer/ViewerWindow.h"

namespace viewer {

namespace {

QWidget* NewContainer(ViewerWindow* window) {
    // The container takes ownership of the window, so the destructor has no delete for it.
    QWidget* container = QWidget::createWindowContainer(window);
    container->setFocusPolicy(Qt::NoFocus);
    container->setAttribute(Qt::WA_OpaquePaintEvent);
    return container;
}

}  // namespace

TGLSceneViewer::TGLSceneViewer() : ui::TControl(nullptr), FWindow(nullptr) {
    FWindow = new ViewerWindow(*this);
    SetWidget(NewContainer(FWindow));
}

TGLSceneViewer::~TGLSceneViewer() {
    StopObserving();
}

void TGLSceneViewer::StopObserving() {
    if (FObserved != nullptr) {
        FObserved->RemoveObserver(*this);
        FObserved = nullptr;
    }
}

void TGLSceneViewer::SceneDestroyed() {
    // Cleared without RemoveObserver, so that a later StopObserving does not reach a scene that is
    // gone.
    FObserved = nullptr;
    FCamera = nullptr;  // it went with its scene
    Invalidate();
}

void TGLSceneViewer::SetCamera(scene::TGLCamera* camera) {
    // Comes first even when the scene stays the same, so the viewer is not registered with it
    // twice.
    StopObserving();
    FCamera = camera;
    if (camera != nullptr && camera->Scene() != nullptr) {
        FObserved = camera->Scene();
        FObserved->AddObserver(*this);
    }
    Invalidate();
}

void TGLSceneViewer::SetBackgroundColor(ui::TColor color) {
    FBackgroundColor = color;
    Invalidate();
}

glm::vec3 TGLSceneViewer::ClearColor() const {
    // Looked up on each call, so a system colour follows the current palette.
    const QColor color = ui::ToQColor(FBackgroundColor, Widget()->palette());
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
            static_cast<float>(color.blueF())};
}

void TGLSceneViewer::SetRendererSettings(render::RendererSettings settings) {
    FWindow->SetRendererSettings(std::move(settings));
}

void TGLSceneViewer::Invalidate() {
    FWindow->Invalidate();
}

void TGLSceneViewer::DoMouseDown(ui::TMouseButton button, ui::TShiftState shift, std::int32_t x,
                                 std::int32_t y) {
    if (OnMouseDown) {
        // An exception from the handler is reported here and does not unwind into Qt's event
        // dispatch.
        ui::SafeCall([&] { OnMouseDown(this, button, shift, x, y); });
    }
}

void TGLSceneViewer::DoMouseMove(ui::TShiftState shift, std::int32_t x, std::int32_t y) {
    if (OnMouseMove) {
        ui::SafeCall([&] { OnMouseMove(this, shift, x, y); });
    }
}

}  // namespace viewer
