/*
 * Tests the order of work inside an idle round and the choice of when the next round is due.
 * Targets and handlers write a line to a shared log each time they are called, so the log of one
 * round shows what ran and in which order. Most tests call the rounds by hand on the application's
 * single loop; the last one lets the real message loop drive them. As that loop outlives each
 * test, whatever a test registers has to be withdrawn at its end.
 */
#include "ui/IdleLoop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "WindowSystemEvents.h"
#include "ui/Application.h"

namespace {

using Log = std::vector<std::string>;

// Logs before it calls the hook, so a repaint shows up in the log even when the hook throws.
class LoggedTarget : public ui::Repaintable {
  public:
    LoggedTarget(std::string name, Log& log) : FName(std::move(name)), FLog(log) {}
    void Repaint() override {
        FLog.push_back("paint " + FName);
        if (OnRepaint) {
            OnRepaint();
        }
    }
    std::function<void()> OnRepaint;

  private:
    std::string FName;
    Log& FLog;
};

// Tells the loop it changed something when Changes is set.
class LoggedHandler : public core::IdleHandler {
  public:
    LoggedHandler(std::string name, Log& log) : FName(std::move(name)), FLog(log) {}
    // The hook runs before Changes is read, so it can decide the result of the same call. The test
    // of round delays depends on this order.
    bool Idle() override {
        FLog.push_back("idle " + FName);
        if (OnIdle) {
            OnIdle();
        }
        return Changes;
    }
    std::function<void()> OnIdle;
    bool Changes = false;

  private:
    std::string FName;
    Log& FLog;
};

// Drives the application's idle loop by hand, one round at a time; the events of the message
// loop run only where a test says so, so elsewhere the loop's own timer never fires.
class IdleLoopRounds : public testing::Test {
  protected:
    // One round up front uses up repaints still pending from before, which would otherwise appear
    // in the first round a test looks at.
    void SetUp() override { loop.RunOnce(); }
    // The loop would otherwise keep referring to members of a destroyed fixture. Handlers and
    // targets are all withdrawn, whether or not the test registered them, and this happens after a
    // fatal assertion too.
    void TearDown() override {
        for (LoggedHandler* handler : {&handlerA, &handlerB, &handlerC}) {
            loop.RemoveIdleHandler(*handler);
        }
        for (LoggedTarget* target : {&targetA, &targetB}) {
            loop.CancelRepaint(*target);
        }
    }

    // The log of one round.
    Log Round() {
        // Cleared first, so lines from earlier rounds do not mix in. The result is a copy that
        // later rounds leave alone.
        log.clear();
        loop.RunOnce();
        return log;
    }

    ui::IdleLoop& loop = ui::IdleLoop::Instance();
    // Declared ahead of the targets and handlers, which hold a reference to it, so it is
    // constructed before them and destroyed after them.
    Log log;
    LoggedTarget targetA{"A", log};
    LoggedTarget targetB{"B", log};
    LoggedHandler handlerA{"A", log};
    LoggedHandler handlerB{"B", log};
    LoggedHandler handlerC{"C", log};
};

// Repaints run in the order of their first request: A, B, A, A gives A and then B. The empty
// second round shows that a request is used up by running.
TEST_F(IdleLoopRounds, RepaintRequestedSeveralTimesInOneRoundRunsOnce) {
    loop.RequestRepaint(targetA);
    loop.RequestRepaint(targetB);
    loop.RequestRepaint(targetA);
    loop.RequestRepaint(targetA);
    EXPECT_EQ(Round(), (Log{"paint A", "paint B"}));
    EXPECT_EQ(Round(), Log{});
}

TEST_F(IdleLoopRounds, PendingRepaintsRunBeforeTheIdleHandlersOfTheSameRound) {
    loop.AddIdleHandler(handlerA);
    loop.AddIdleHandler(handlerB);
    loop.RequestRepaint(targetA);  // requested after the handlers were added
    EXPECT_EQ(Round(), (Log{"paint A", "idle A", "idle B"}));
    // Handlers stay registered from round to round, while the repaint was good for one.
    EXPECT_EQ(Round(), (Log{"idle A", "idle B"}));
}

TEST_F(IdleLoopRounds, RepaintRequestedByAHandlerRunsNextRoundBeforeTheHandlerAgain) {
    // Asks for a new repaint on every run. Round 1 logs "idle A" and leaves a request behind;
    // round 2 paints it, runs the handler and leaves the next one.
    handlerA.OnIdle = [this] { loop.RequestRepaint(targetA); };
    loop.AddIdleHandler(handlerA);
    const Log kRounds[] = {
        {"idle A"},  // the change is not painted in the round that made it
        {"paint A", "idle A"},
        {"paint A", "idle A"},
    };
    for (std::size_t i = 0; i < std::size(kRounds); ++i) {
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_EQ(Round(), kRounds[i]);
    }
    loop.RemoveIdleHandler(handlerA);
    EXPECT_EQ(Round(), Log{"paint A"});  // the last change is still painted
    EXPECT_EQ(Round(), Log{});
}

TEST_F(IdleLoopRounds, HandlerRemovedDuringARoundIsNotCalledAfterwards) {
    handlerA.OnIdle = [this] { loop.RemoveIdleHandler(handlerC); };  // later in the same round
    handlerB.OnIdle = [this] { loop.RemoveIdleHandler(handlerB); };  // itself
    loop.AddIdleHandler(handlerA);
    loop.AddIdleHandler(handlerB);
    loop.AddIdleHandler(handlerC);
    // B still appears because it logs before its hook removes it. C was registered when the round
    // began, yet must not be called once A has removed it, so the loop has to cope with its list
    // changing while it goes through it.
    EXPECT_EQ(Round(), (Log{"idle A", "idle B"}));
    EXPECT_EQ(Round(), Log{"idle A"});
}

TEST_F(IdleLoopRounds, RepaintCancelledDuringARoundDoesNotRun) {
    // A was requested first and so is painted first, which lets its hook withdraw B while B is
    // still waiting in the same round.
    targetA.OnRepaint = [this] { loop.CancelRepaint(targetB); };
    loop.RequestRepaint(targetA);
    loop.RequestRepaint(targetB);
    EXPECT_EQ(Round(), Log{"paint A"});
    // A cancelled repaint is dropped, not put off to a later round.
    EXPECT_EQ(Round(), Log{});
}

// Each of the two kinds of work has one member that throws and one after it that must still run.
// The reports arrive in the order of the round, so the one from painting comes first.
TEST_F(IdleLoopRounds, ExceptionFromAHandlerIsReportedAndTheRoundGoesOn) {
    std::vector<std::string> reports;
    const auto previous = ui::Application->SetExceptionReporter(
        [&reports](const std::string& message) { reports.push_back(message); });
    handlerA.OnIdle = [] { throw std::runtime_error("tick failed"); };
    targetA.OnRepaint = [] { throw std::runtime_error("paint failed"); };
    loop.AddIdleHandler(handlerA);
    loop.AddIdleHandler(handlerB);
    loop.RequestRepaint(targetA);
    loop.RequestRepaint(targetB);
    const Log round = Round();
    // Put back before the results are compared, as the temporary reporter refers to the local
    // vector.
    ui::Application->SetExceptionReporter(previous);
    EXPECT_EQ(round, (Log{"paint A", "paint B", "idle A", "idle B"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"paint failed", "tick failed"}));
}

TEST_F(IdleLoopRounds, RoundsFollowAtOnceWhileWhatIsShownChangesAndTheLoopSleepsWhenNothingDoes) {
    using std::chrono::milliseconds;
    using Delay = std::optional<milliseconds>;
    const milliseconds unseen = ui::IdleLoop::kUnseenChangeInterval;
    // The bounds leave room around the 16.7 ms that one refresh takes at 60 Hz.
    ASSERT_GE(unseen.count(), 10);  // about one display refresh
    ASSERT_LE(unseen.count(), 20);
    enum class Change { Nothing, Shown, Unseen };  // what the handler's next run changes
    Change change = Change::Nothing;
    // Separates the two signs of activity. Shown returns true and leaves a repaint pending; Unseen
    // returns true with nothing to paint; Nothing returns false.
    handlerA.OnIdle = [&] {
        handlerA.Changes = change != Change::Nothing;
        if (change == Change::Shown) {
            loop.RequestRepaint(targetA);
        }
    };
    const struct {
        const char* name;
        bool handler;
        Change change;
        bool repaintFromOutside;  // requested between rounds, as an input handler would
        // Zero means that the next round follows at once, and no value means that the loop sleeps
        // until woken.
        Delay expected;
    } kCases[] = {
        {"no handler, nothing to paint", false, Change::Nothing, false, std::nullopt},
        {"no handler, a repaint requested", false, Change::Nothing, true, milliseconds{0}},
        {"a handler that changes what is shown", true, Change::Shown, false, milliseconds{0}},
        {"a handler that changes what cannot be seen", true, Change::Unseen, false, unseen},
        {"a handler that changes nothing", true, Change::Nothing, false, std::nullopt},
        {"asleep, then a repaint requested", true, Change::Nothing, true, milliseconds{0}},
        {"a handler that starts changing again", true, Change::Shown, false, milliseconds{0}},
        {"a handler that stops changing again", true, Change::Nothing, false, std::nullopt},
    };
    // The rows share one loop and build on each other. The repaint requested in the "shown" row is
    // still pending when the "unseen" row starts, and its round paints it. Nothing is then left to
    // paint, so the delay becomes the interval and not zero.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.handler) {
            loop.AddIdleHandler(handlerA);
        } else {
            loop.RemoveIdleHandler(handlerA);
        }
        change = c.change;
        Round();
        // Comes after the round, so the request is still pending when the delay is read.
        if (c.repaintFromOutside) {
            loop.RequestRepaint(targetB);
        }
        EXPECT_EQ(loop.NextRoundDelay(), c.expected);
    }
}

TEST_F(IdleLoopRounds, WhatMayChangeAHandlersWorkWakesTheSleepingLoopAndNothingElseDoes) {
    QWidget widget;
    widget.resize(40, 20);
    loop.AddIdleHandler(handlerA);  // changes nothing
    const struct {
        const char* name;
        std::function<void()> send;
        bool wakes;
    } kCases[] = {
        {"an event the program sends itself",
         [&widget] {
             // Sent by the program straight to the widget, so it does not count as input that
             // might give the handlers work.
             QEvent event(QEvent::User);
             QCoreApplication::sendEvent(&widget, &event);
         },
         false},
        {"a mouse click", [&widget] { QTest::mouseClick(&widget, Qt::LeftButton); }, true},
        {"a key press", [&widget] { QTest::keyClick(&widget, Qt::Key_Space); }, true},
        {"a wake from code", [this] { loop.Wake(); }, true},
        {"a repaint requested", [this] { loop.RequestRepaint(targetA); }, true},
        {"a handler added", [this] { loop.AddIdleHandler(handlerB); }, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Uses up the wake of the previous row. The fatal check after it makes sure that the loop
        // really sleeps before the next event is tried.
        Round();
        ASSERT_EQ(loop.NextRoundDelay(), std::nullopt);
        c.send();
        EXPECT_EQ(loop.NextRoundDelay(),
                  c.wakes ? std::optional(std::chrono::milliseconds{0}) : std::nullopt);
    }
}

// The message loop runs on its own here. Asleep, the idle loop runs no round however long it
// waits, but for one after each event from the window system (none comes to a window left alone,
// but another program's window may take the focus); woken, it runs the handlers and goes back to
// sleep.
TEST_F(IdleLoopRounds, AsleepTheMessageLoopRunsNoRoundUntilSomethingWakesIt) {
    // Long enough for a loop that failed to sleep to run many rounds, even at the interval for
    // unseen changes.
    constexpr int kStretchMs = 300;
    // An upper limit only: the waits that use it end as soon as their condition holds.
    constexpr int kWaitMs = 5000;
    QWidget widget;
    widget.resize(40, 20);
    loop.AddIdleHandler(handlerA);  // changes nothing
    const struct {
        const char* name;
        std::function<void()> wake;
    } kCases[] = {
        {"a handler added", [] {}},  // the one above
        {"the window system exposing a window",
         [&widget] {
             widget.show();
             // A fatal assertion inside the lambda returns from the lambda alone; the checks in
             // the loop below still run for this row.
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, kWaitMs));
         }},
        {"a key press", [&widget] { QTest::keyClick(&widget, Qt::Key_Space); }},
        {"a wake from code", [this] { loop.Wake(); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared before the wake, so what is logged next was caused by it. In the first row the
        // handler was added earlier, but no events have been processed since, so its round is
        // still to come.
        log.clear();
        c.wake();
        // Processes events while it waits, which is what lets the idle loop run without a call to
        // Round().
        EXPECT_TRUE(QTest::qWaitFor([this] { return !log.empty(); }, kWaitMs)) << "no round ran";
        QTest::qWait(kStretchMs);  // whatever else the wake brings
        EXPECT_EQ(loop.NextRoundDelay(), std::nullopt);
        // Set up after things have settled, so that the events counted belong to the quiet stretch
        // that follows.
        const testsupport::WindowSystemEvents events;
        log.clear();
        QTest::qWait(kStretchMs);
        // With one handler registered and no repaint requested, a round logs exactly one line, so
        // the size of the log is the number of rounds.
        EXPECT_LE(log.size(), static_cast<std::size_t>(events.Count()))
            << "rounds ran while asleep";
    }
}

}  // namespace
