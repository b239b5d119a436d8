// The build scheduler runs the pieces of the builds frames wait for in the idle service's rounds,
// within a time budget, the builds for now first; drops the builds no one waits for; keeps a
// failure for the waiting side; and leaves the service asleep once nothing is left to build.

#include "scene/BuildScheduler.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingService.h"

namespace {

using namespace std::chrono_literals;

using scene_test::RecordingService;

// A build of `steps` pieces, each written to a shared log as name and number; the piece
// `failing` (counted from 1) throws.
class CountedBuild : public scene::PendingBuild {
  public:
    CountedBuild(std::string name, int steps, std::vector<std::string>& log, int failing = 0)
        : FName(std::move(name)), FSteps(steps), FFailing(failing), FLog(log) {}

    int Done() const { return FDone; }

  protected:
    bool Step() override {
        ++FDone;
        FLog.push_back(FName + std::to_string(FDone));
        if (FDone == FFailing) {
            throw std::runtime_error(FName + " failed");
        }
        return FDone == FSteps;
    }

  private:
    std::string FName;
    int FSteps;
    int FFailing;
    int FDone = 0;
    std::vector<std::string>& FLog;
};

// A clock that moves on by a fixed step each time it is read.
struct SteppingClock {
    std::chrono::steady_clock::time_point now{};
    std::chrono::microseconds step{1000};
    std::chrono::steady_clock::time_point operator()() { return now += step; }
};

class BuildSchedulerTest : public testing::Test {
  protected:
    explicit BuildSchedulerTest(std::chrono::microseconds budget = 0us)
        : scheduler(budget, [this] { return clock(); }) {
        scheduler.SetIdleService(&service);
        scheduler.OnBuilt = [this] { ++built; };
    }

    std::shared_ptr<CountedBuild> Build(const std::string& name, int steps, int failing = 0) {
        return std::make_shared<CountedBuild>(name, steps, log, failing);
    }
    bool Round() { return service.Handler->Idle(); }

    SteppingClock clock;
    RecordingService service;
    std::vector<std::string> log;
    int built = 0;
    scene::BuildScheduler scheduler;
};

TEST_F(BuildSchedulerTest, ABudgetOfOneStepDoesOnePieceARoundAndTellsOnceWhenTheBuildEnds) {
    const auto build = Build("a", 3);
    scheduler.Add(build);
    for (int round = 1; round <= 3; ++round) {
        EXPECT_TRUE(Round());
        EXPECT_EQ(build->Done(), round);
        EXPECT_EQ(built, round == 3 ? 1 : 0);
    }
    EXPECT_TRUE(build->Ended());
    EXPECT_FALSE(scheduler.Pending());
    EXPECT_FALSE(Round());
    EXPECT_EQ(build->Done(), 3);
}

// The clock moves 1 ms for each reading: the round's start, then one after each piece.
class BudgetTest : public BuildSchedulerTest {
  protected:
    BudgetTest() : BuildSchedulerTest(3000us) {}
};

TEST_F(BudgetTest, ARoundDoesPiecesUntilItsBudgetIsSpentGoingOnToTheNextBuild) {
    const auto first = Build("a", 2);
    const auto second = Build("b", 5);
    scheduler.Add(first);
    scheduler.Add(second);
    ASSERT_TRUE(Round());
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(built, 1);
    ASSERT_TRUE(Round());
    EXPECT_EQ(second->Done(), 4);
    ASSERT_TRUE(Round());
    EXPECT_EQ(second->Done(), 5);
    EXPECT_EQ(built, 2);
}

TEST_F(BuildSchedulerTest, BuildsForNowGoBeforeThoseAheadAndAnAheadOneWantedNowMovesUp) {
    const auto ahead = Build("ahead", 1);
    const auto later = Build("later", 1);
    const auto now = Build("now", 1);
    scheduler.Add(ahead, scene::BuildScheduler::Urgency::Ahead);
    scheduler.Add(later, scene::BuildScheduler::Urgency::Ahead);
    scheduler.Add(now);
    scheduler.Add(later);  // wanted now after all
    scheduler.Add(now);    // twice is once
    for (int round = 0; round < 4; ++round) {
        Round();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"now1", "later1", "ahead1"}));
    EXPECT_EQ(built, 2) << "an ahead build ending shows nothing new";
}

TEST_F(BuildSchedulerTest, ABuildOvertakenByANewerWishIsDroppedOnceNoOneWaitsForIt) {
    auto old = Build("old", 4);
    scheduler.Add(old);
    Round();
    const std::weak_ptr<CountedBuild> oldSeen = old;
    old = Build("new", 2);  // the holder lets go of the old wish for the new one
    scheduler.Add(old);
    EXPECT_TRUE(oldSeen.expired()) << "the scheduler holds builds only weakly";
    Round();
    Round();
    EXPECT_EQ(log, (std::vector<std::string>{"old1", "new1", "new2"}));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(scheduler.Pending());
}

TEST_F(BuildSchedulerTest, AFailingPieceEndsItsBuildAndTheFailureIsKeptForTheWaitingSide) {
    const auto failing = Build("bad", 5, 2);
    const auto next = Build("good", 1);
    scheduler.Add(failing);
    scheduler.Add(next);
    Round();
    EXPECT_NO_THROW(Round());
    EXPECT_TRUE(failing->Ended());
    EXPECT_EQ(built, 1) << "the waiting side hears of the failure in the next frame";
    EXPECT_THROW(failing->ThrowIfFailed(), std::runtime_error);
    Round();
    EXPECT_EQ(log, (std::vector<std::string>{"bad1", "bad2", "good1"}));
    EXPECT_NO_THROW(next->ThrowIfFailed());
}

TEST_F(BuildSchedulerTest, RoundsAreAskedForWhileBuildsAreLeftAndNoneOnceTheyAreDone) {
    EXPECT_FALSE(Round());
    EXPECT_EQ(service.Wakes, 0);
    const auto build = Build("a", 2);
    scheduler.Add(build);
    EXPECT_EQ(service.Wakes, 1) << "a new build asks for a round";
    Round();
    EXPECT_EQ(service.Wakes, 2) << "a piece left asks for the next round at once";
    Round();
    EXPECT_FALSE(Round());
    EXPECT_EQ(service.Wakes, 2);
}

TEST_F(BuildSchedulerTest, GoneWithItsViewerTheSchedulerLeavesItsBuildsToBeFinishedAtOnce) {
    const auto build = Build("a", 3);
    {
        scene::BuildScheduler closing(0us, [this] { return clock(); });
        RecordingService own;
        closing.SetIdleService(&own);
        closing.Add(build);
        own.Handler->Idle();
        closing.SetIdleService(nullptr);
        EXPECT_EQ(own.Handler, nullptr);
    }
    EXPECT_FALSE(build->Ended());
    build->Finish();
    EXPECT_TRUE(build->Ended());
    EXPECT_EQ(build->Done(), 3);
}

}  // namespace
