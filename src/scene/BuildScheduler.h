#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/IdleService.h"
#include "scene/PendingBuild.h"

namespace scene {

// Runs the builds that frames wait for between the frames, in the rounds of the idle service: each
// round does the pieces of one build after another until its time budget is spent (at least one
// piece), so that a frame is never kept waiting by more than the budget and one piece. It holds the
// builds weakly: a build no one waits for any more is dropped. While builds are left it keeps the
// rounds coming; with none, it asks for no round at all.
class BuildScheduler : private core::IdleHandler {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::microseconds kDefaultBudget{2500};

    explicit BuildScheduler(std::chrono::microseconds budget = kDefaultBudget,
                            Clock clock = std::chrono::steady_clock::now);
    ~BuildScheduler() override;
    BuildScheduler(const BuildScheduler&) = delete;
    BuildScheduler& operator=(const BuildScheduler&) = delete;

    void SetIdleService(core::IdleService* service);

    // Whether a build is for what a frame shows now, or for what it may show next: builds for now
    // go before all those ahead.
    enum class Urgency { Now, Ahead };
    // Queues `build` unless it is queued already.
    void Add(const std::shared_ptr<PendingBuild>& build, Urgency urgency = Urgency::Now);
    bool Pending() const;

    // One round: tells whether it did anything.
    bool Idle() override;

    // Raised after a round in which a build for now ended, so that a frame shows its result.
    std::function<void()> OnBuilt;

  private:
    struct Queued {
        std::weak_ptr<PendingBuild> build;
        Urgency urgency;
    };
    // The first build still wanted, the dropped ones before it let go; none when none is left.
    std::shared_ptr<PendingBuild> Front();

    std::chrono::microseconds FBudget;
    Clock FClock;
    core::IdleService* FService = nullptr;
    std::vector<Queued> FQueue;
};

}  // namespace scene
