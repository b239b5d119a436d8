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

#include "ui/Application.h"

namespace {

using Log = std::vector<std::string>;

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

class LoggedHandler : public core::IdleHandler {
  public:
    LoggedHandler(std::string name, Log& log) : FName(std::move(name)), FLog(log) {}
    void Idle() override {
        FLog.push_back("idle " + FName);
        if (OnIdle) {
            OnIdle();
        }
    }
    std::function<void()> OnIdle;

  private:
    std::string FName;
    Log& FLog;
};

// Drives the application's idle loop by hand, one round at a time; the events of the message
// loop never run here, so the loop's own timer never fires during a test.
class IdleLoopRounds : public testing::Test {
  protected:
    void SetUp() override { loop.RunOnce(); }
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
        log.clear();
        loop.RunOnce();
        return log;
    }

    ui::IdleLoop& loop = ui::IdleLoop::Instance();
    Log log;
    LoggedTarget targetA{"A", log};
    LoggedTarget targetB{"B", log};
    LoggedHandler handlerA{"A", log};
    LoggedHandler handlerB{"B", log};
    LoggedHandler handlerC{"C", log};
};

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
    EXPECT_EQ(Round(), (Log{"idle A", "idle B"}));
}

TEST_F(IdleLoopRounds, RepaintRequestedByAHandlerRunsNextRoundBeforeTheHandlerAgain) {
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
    EXPECT_EQ(Round(), (Log{"idle A", "idle B"}));
    EXPECT_EQ(Round(), Log{"idle A"});
}

TEST_F(IdleLoopRounds, RepaintCancelledDuringARoundDoesNotRun) {
    targetA.OnRepaint = [this] { loop.CancelRepaint(targetB); };
    loop.RequestRepaint(targetA);
    loop.RequestRepaint(targetB);
    EXPECT_EQ(Round(), Log{"paint A"});
    EXPECT_EQ(Round(), Log{});
}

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
    ui::Application->SetExceptionReporter(previous);
    EXPECT_EQ(round, (Log{"paint A", "paint B", "idle A", "idle B"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"paint failed", "tick failed"}));
}

TEST_F(IdleLoopRounds, RoundsFollowAtOnceWhileHandlersChangeWhatIsShownAndRestOtherwise) {
    using std::chrono::milliseconds;
    using Delay = std::optional<milliseconds>;
    const milliseconds rest = ui::IdleLoop::kRestInterval;
    ASSERT_GE(rest.count(), 10);  // about one display refresh
    ASSERT_LE(rest.count(), 20);
    bool changes = false;
    handlerA.OnIdle = [&] {
        if (changes) {
            loop.RequestRepaint(targetA);
        }
    };
    const struct {
        const char* name;
        bool handler;
        bool changes;
        bool repaintFromOutside;  // requested between rounds, as an input handler would
        Delay expected;
    } kCases[] = {
        {"no handler, nothing to paint", false, false, false, std::nullopt},
        {"no handler, a repaint requested", false, false, true, milliseconds{0}},
        {"a handler that changes what is shown", true, true, false, milliseconds{0}},
        {"a handler that changes nothing", true, false, false, rest},
        {"resting, then a repaint requested", true, false, true, milliseconds{0}},
        {"a handler that starts changing again", true, true, false, milliseconds{0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.handler) {
            loop.AddIdleHandler(handlerA);
        } else {
            loop.RemoveIdleHandler(handlerA);
        }
        changes = c.changes;
        Round();
        if (c.repaintFromOutside) {
            loop.RequestRepaint(targetB);
        }
        EXPECT_EQ(loop.NextRoundDelay(), c.expected);
    }
}

TEST_F(IdleLoopRounds, AnEventFromTheWindowSystemEndsTheRestAndOthersDoNot) {
    QWidget widget;
    widget.resize(40, 20);
    loop.AddIdleHandler(handlerA);  // changes nothing
    const struct {
        const char* name;
        void (*send)(QWidget&);
        bool wakes;
    } kCases[] = {
        {"an event the program sends itself",
         [](QWidget& target) {
             QEvent event(QEvent::User);
             QCoreApplication::sendEvent(&target, &event);
         },
         false},
        {"a mouse click", [](QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); },
         true},
        {"a key press", [](QWidget& target) { QTest::keyClick(&target, Qt::Key_Space); }, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Round();
        ASSERT_EQ(loop.NextRoundDelay(), ui::IdleLoop::kRestInterval);
        c.send(widget);
        EXPECT_EQ(loop.NextRoundDelay(),
                  c.wakes ? std::chrono::milliseconds{0} : ui::IdleLoop::kRestInterval);
    }
}

}  // namespace
