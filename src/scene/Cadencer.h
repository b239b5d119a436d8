#pragma once

#include <functional>

#include "core/Component.h"
#include "core/IdleService.h"
#include "scene/SceneObserver.h"

namespace scene {

class TGLScene;

// The scene clock. While enabled and attached to a scene, it ticks whenever the message loop is
// idle: each tick raises OnProgress with the seconds since the previous tick and the scene's
// time, the seconds since the first tick. A tick that leaves the scene as it was would be
// followed by more of the same, so the clock then pauses, and the loop with it, until something
// wakes the loop (input, exposure, a repaint) or the scene changes from outside a tick.
class TGLCadencer : public core::TComponent, private core::IdleHandler, private SceneObserver {
  public:
    using ProgressEvent =
        std::function<void(core::TComponent* Sender, double deltaTime, double newTime)>;

    ~TGLCadencer() override;

    TGLScene* Scene() const { return FScene; }
    void SetScene(TGLScene* scene);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    // Where the ticks come from; without one the clock only ticks through Progress().
    void SetIdleService(core::IdleService* service);

    // One tick; tells whether it changed the scene.
    bool Progress();

    ProgressEvent OnProgress;

  private:
    bool Idle() override { return Progress(); }
    void SceneChanged() override;
    void SceneDestroyed() override;
    void UpdateRegistration();

    TGLScene* FScene = nullptr;
    bool FEnabled = true;
    core::IdleService* FIdleService = nullptr;
    core::IdleService* FRegisteredWith = nullptr;
    double FStartTime = 0.0;
    double FLastTime = 0.0;
    bool FStarted = false;
    bool FTicking = false;
    bool FTickChangedScene = false;
};

}  // namespace scene
