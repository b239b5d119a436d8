#include "scene/Cadencer.h"

#include <chrono>

namespace scene {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TGLCadencer::~TGLCadencer() {
    SetIdleService(nullptr);
}

void TGLCadencer::SetScene(TGLScene* scene) {
    FScene = scene;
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

void TGLCadencer::Progress() {
    const double now = SteadySeconds();
    if (!FStarted) {
        FStartTime = now;
        FLastTime = now;
        FStarted = true;
    }
    const double deltaTime = now - FLastTime;
    const double newTime = now - FStartTime;
    FLastTime = now;
    if (OnProgress) {
        OnProgress(this, deltaTime, newTime);
    }
}

}  // namespace scene
