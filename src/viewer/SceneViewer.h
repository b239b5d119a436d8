#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "render/RendererSettings.h"
#include "scene/SceneObserver.h"
#include "ui/Control.h"
#include "ui/Types.h"

namespace scene {
class TGLCamera;
class TGLScene;
}  // namespace scene

namespace viewer {

class ViewerWindow;

// The 3D viewport control: shows its camera's scene, repainting whenever anything in the scene
// changes, and raises mouse events in logical pixels of its client area. While a mouse button is
// held it keeps the mouse, so moves beyond its edges still arrive.
class TGLSceneViewer : public ui::TControl, private scene::SceneObserver {
  public:
    TGLSceneViewer();
    ~TGLSceneViewer() override;

    scene::TGLCamera* Camera() const { return FCamera; }
    void SetCamera(scene::TGLCamera* camera);

    ui::TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(ui::TColor color);
    glm::vec3 ClearColor() const;

    void Invalidate();
    ViewerWindow& Window() const { return *FWindow; }
    // How its renderer is made (a smoothing, a watcher of the GL context), from the next frame.
    void SetRendererSettings(render::RendererSettings settings);

    ui::TMouseEvent OnMouseDown;
    ui::TMouseMoveEvent OnMouseMove;
    void DoMouseDown(ui::TMouseButton button, ui::TShiftState shift, std::int32_t x,
                     std::int32_t y);
    void DoMouseMove(ui::TShiftState shift, std::int32_t x, std::int32_t y);

  private:
    void SceneChanged() override { Invalidate(); }
    void SceneDestroyed() override;
    void StopObserving();

    ViewerWindow* FWindow;
    scene::TGLCamera* FCamera = nullptr;
    scene::TGLScene* FObserved = nullptr;
    ui::TColor FBackgroundColor = ui::clBlack;
};

}  // namespace viewer
