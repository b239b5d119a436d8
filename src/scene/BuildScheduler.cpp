/*
 * Keeps a queue of weakly held builds and advances the front one piece by piece in idle rounds.
 * FQueue holds every build for now before those ahead, each group in order of arrival, and both
 * Add and Idle rely on that order. Add wakes the service for a first round, and Idle wakes it
 * again while builds are left.
 */
#include "scene/BuildScheduler.h"

#include <algorithm>
#include <utility>

namespace scene {

BuildScheduler::BuildScheduler(std::chrono::microseconds budget, Clock clock)
    : FBudget(budget), FClock(std::move(clock)) {}

BuildScheduler::~BuildScheduler() {
    // Unregisters, so that the service is not left with a handler that has gone.
    SetIdleService(nullptr);
}

void BuildScheduler::SetIdleService(core::IdleService* service) {
    if (service == FService) {
        return;
    }
    if (FService != nullptr) {
        FService->RemoveIdleHandler(*this);
    }
    FService = service;
    if (service != nullptr) {
        service->AddIdleHandler(*this);
    }
}

void BuildScheduler::Add(const std::shared_ptr<PendingBuild>& build, Urgency urgency) {
    const auto same = [&](const Queued& queued) { return queued.build.lock() == build; };
    auto queued = std::find_if(FQueue.begin(), FQueue.end(), same);
    if (queued != FQueue.end()) {
        // A queued build is never moved back: asking for it ahead leaves a build for now where it
        // is.
        if (urgency == Urgency::Ahead || queued->urgency == Urgency::Now) {
            return;
        }
        FQueue.erase(queued);  // wanted now after all: moves up
    }
    if (!build || build->Ended()) {
        return;
    }
    const auto firstAhead = std::find_if(
        FQueue.begin(), FQueue.end(), [](const Queued& q) { return q.urgency == Urgency::Ahead; });
    // Goes behind the other builds for now: with A for now and B ahead, adding C for now gives A,
    // C, B.
    FQueue.insert(urgency == Urgency::Now ? firstAhead : FQueue.end(), {build, urgency});
    if (FService != nullptr) {
        FService->Wake();
    }
}

bool BuildScheduler::Pending() const {
    return std::any_of(FQueue.begin(), FQueue.end(),
                       [](const Queued& queued) { return !queued.build.expired(); });
}

std::shared_ptr<PendingBuild> BuildScheduler::Front() {
    while (!FQueue.empty()) {
        if (std::shared_ptr<PendingBuild> build = FQueue.front().build.lock()) {
            return build;
        }
        FQueue.erase(FQueue.begin());
    }
    return nullptr;
}

bool BuildScheduler::Idle() {
    const auto start = FClock();
    bool worked = false;
    bool builtForNow = false;
    while (std::shared_ptr<PendingBuild> build = Front()) {
        worked = true;
        // Front() has just dropped the expired entries, so the first entry is this build's; its
        // urgency is read before the entry can be erased.
        const Urgency urgency = FQueue.front().urgency;
        if (build->Advance()) {
            builtForNow = builtForNow || urgency == Urgency::Now;
            std::erase_if(FQueue,
                          [&](const Queued& queued) { return queued.build.lock() == build; });
        }
        // Checked after each piece: with a budget of 2500 microseconds and pieces of 1000, a round
        // does three.
        if (FClock() - start >= FBudget) {
            break;
        }
    }
    // Raised once a round, however many builds ended; builds ahead raise nothing.
    if (builtForNow && OnBuilt) {
        OnBuilt();
    }
    // Without a repaint to wait for, the service would take its time over the next round.
    if (Front() != nullptr && FService != nullptr) {
        FService->Wake();
    }
    return worked;
}

}  // namespace scene
