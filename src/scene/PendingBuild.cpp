/*
 * Runs a build one step at a time until a step returns true or throws; a throw also ends it,
 * leaving the exception for ThrowIfFailed.
 */
#include "scene/PendingBuild.h"

namespace scene {

bool PendingBuild::Advance() {
    if (!FEnded) {
        try {
            FEnded = Step();
        } catch (...) {
            FFailure = std::current_exception();
            FEnded = true;
        }
    }
    return FEnded;
}

void PendingBuild::Finish() {
    while (!Advance()) {
    }
}

void PendingBuild::ThrowIfFailed() const {
    if (FFailure) {
        std::rethrow_exception(FFailure);
    }
}

}  // namespace scene
