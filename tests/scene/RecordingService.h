#pragma once

#include "core/IdleService.h"

namespace scene_test {

// An idle service that holds the one handler it is given and counts the wakes.
class RecordingService : public core::IdleService {
  public:
    void AddIdleHandler(core::IdleHandler& handler) override { Handler = &handler; }
    void RemoveIdleHandler(core::IdleHandler& handler) override {
        if (Handler == &handler) {
            Handler = nullptr;
        }
    }
    void Wake() override { ++Wakes; }

    core::IdleHandler* Handler = nullptr;
    int Wakes = 0;
};

}  // namespace scene_test
