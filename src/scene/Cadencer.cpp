#include "scene/Cadencer.h"

#include <chrono>

#include "scene/Scene.h"

namespace scene {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TGLCadencer::~TGLCadencer() {
    SetScene(nullptr);
    SetIdleService(nullptr);
}

void TGLCadencer::SetScene(TGLScene* scene) {
    if (scene != FScene) {
        if (FScene != nullptr) {
            FScene->RemoveObserver(*this);
        }
        FScene = scene;
        if (scene != nullptr) {
            scene->AddObserver(*this);
        }
    }
    UpdateRegistration();
}

void TGLCadencer::SetEnabled(bool value) {
    FEnabled = value;
    UpdateRegistration();
}

void TGLCadencer::SetIdleService(core::IdleService* service) {
    FIdleService = service;
    UpdateRegistration();
}

void TGLCadencer::UpdateRegistration() {
    core::IdleService* wanted = FEnabled && FScene != nullptr ? FIdleService : nullptr;
    if (wanted == FRegisteredWith) {
        return;
    }
    if (FRegisteredWith != nullptr) {
        FRegisteredWith->RemoveIdleHandler(*this);
    }
    FRegisteredWith = wanted;
    if (wanted != nullptr) {
        wanted->AddIdleHandler(*this);
    }
}

// A change made by a tick keeps the clock going by the tick's result; one made from outside (a
// property set by code or by an input handler) may change what the next tick does, so the clock,
// which may be paused, ticks again.
void TGLCadencer::SceneChanged() {
    if (FTicking) {
        FTickChangedScene = true;
    } else if (FRegisteredWith != nullptr) {
        FRegisteredWith->Wake();
    }
}

void TGLCadencer::SceneDestroyed() {
    FScene = nullptr;
    UpdateRegistration();
}

bool TGLCadencer::Progress() {
    const double now = SteadySeconds();
    if (!FStarted) {
        FStartTime = now;
        FLastTime = now;
        FStarted = true;
    }
    const double deltaTime = now - FLastTime;
    const double newTime = now - FStartTime;
    FLastTime = now;
    FTickChangedScene = false;
    if (OnProgress) {
        FTicking = true;
        try {
            OnProgress(this, deltaTime, newTime);
        } catch (...) {
            FTicking = false;
            throw;
        }
        FTicking = false;
    }
    return FTickChangedScene;
}

}  // namespace scene
