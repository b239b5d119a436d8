#pragma once

#include <functional>

#include "core/Component.h"
#include "core/IdleService.h"

namespace scene {

class TGLScene;

// The scene clock. While enabled and attached to a scene, it ticks whenever the message loop is
// idle: each tick raises OnProgress with the seconds since the previous tick and the scene's
// time, the seconds since the first tick.
class TGLCadencer : public core::TComponent, private core::IdleHandler {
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

    // One tick.
    void Progress();

    ProgressEvent OnProgress;

  private:
    void Idle() override { Progress(); }
    void UpdateRegistration();

    TGLScene* FScene = nullptr;
    bool FEnabled = true;
    core::IdleService* FIdleService = nullptr;
    core::IdleService* FRegisteredWith = nullptr;
    double FStartTime = 0.0;
    double FLastTime = 0.0;
    bool FStarted = false;
};

}  // namespace scene
