// The coupling of the scene clock and the picture: while the teapot turns, every idle round
// presents exactly one new frame, showing the previous tick; while nothing changes, none, and the
// clock pauses until input, an exposure or a change from code wakes it; while the window is
// minimised or unmapped, none, and the picture comes back at once when it is shown.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <glm/trigonometric.hpp>

#include "MainWindowFixture.h"
#include "WindowSystemEvents.h"
#include "scene/Cadencer.h"
#include "ui/IdleLoop.h"
#include "viewer/ViewerWindow.h"

namespace {

using apptest::MainWindowTest;

constexpr int kWaitMs = 5000;
// Waits for a run of frames: a single-threaded software rasteriser, beside the other tests, may
// take a few hundred milliseconds over each.
constexpr int kFramesWaitMs = 30000;

class FrameTickTest : public MainWindowTest {
  protected:
    viewer::ViewerWindow& ViewerWindow() const { return Form().GLSceneViewer1->Window(); }
    QWindow& TopLevel() const { return *Form().Widget()->windowHandle(); }

    // What each tick from here on did: whether it rolled the teapot, and the frames presented
    // before it. The form's handler still runs on every tick.
    struct Tick {
        bool rolled;
        std::uint64_t framesBefore;
    };
    void RecordTicks() {
        scene::TGLCadencer::ProgressEvent handler = Form().GLCadencer1->OnProgress;
        Form().GLCadencer1->OnProgress = [this, handler](core::TComponent* sender, double dt,
                                                         double time) {
            const glm::vec3 before = TeapotUp();
            const std::uint64_t frames = ViewerWindow().FramesPresented();
            handler(sender, dt, time);
            FTicks.push_back({TeapotUp() != before, frames});
        };
    }
    const std::vector<Tick>& Ticks() const { return FTicks; }

    // Lets the message loop run until the idle loop sleeps, then for a stretch more, in which the
    // clock does not tick but for once after each event from the window system (none comes to a
    // window left alone, but another program's window may take the focus).
    void ExpectAsleepForAStretch() {
        constexpr int kStretchMs = 300;
        ASSERT_TRUE(
            QTest::qWaitFor([] { return !ui::IdleLoop::Instance().NextRoundDelay(); }, kWaitMs))
            << "the idle loop does not go to sleep";
        const testsupport::WindowSystemEvents events;
        const std::size_t ticks = FTicks.size();
        QTest::qWait(kStretchMs);
        EXPECT_LE(FTicks.size() - ticks, static_cast<std::size_t>(events.Count()))
            << "the clock ticked while the loop was asleep";
    }

  private:
    std::vector<Tick> FTicks;
};

// The X server's connection of the application, when it runs on X11.
xcb_connection_t* XConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Maps or unmaps the window on the X server behind the toolkit's back, as a window manager does
// when it minimises a window and restores it.
void SetMapped(const QWindow& window, bool mapped) {
    xcb_connection_t* connection = XConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (mapped) {
        xcb_map_window(connection, id);
    } else {
        xcb_unmap_window(connection, id);
    }
    xcb_flush(connection);
}

TEST_F(FrameTickTest, OneFramePerTickWhileAnimatingAndNoneWhileStill) {
    constexpr int kRounds = 25;
    const struct {
        const char* name;
        bool animate;
        std::uint64_t framesPerRound;
    } kCases[] = {
        {"still", false, 0},
        {"animating", true, 1},
        {"still again", false, 0},
        {"animating again", true, 1},
    };
    std::vector<float> shownRoll;  // the teapot's up.x at each frame presented
    ViewerWindow().OnFramePresented = [this, &shownRoll] { shownRoll.push_back(TeapotUp().x); };
    for (const auto& phase : kCases) {
        SCOPED_TRACE(phase.name);
        if (Form().CheckBox1->Checked() != phase.animate) {
            Driver().Click(*Form().CheckBox1);
        }
        ASSERT_EQ(Form().CheckBox1->Checked(), phase.animate);
        // Two rounds settle whatever the change of phase left to paint.
        Driver().IdleRounds(2);
        const std::uint64_t before = ViewerWindow().FramesPresented();
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            shownRoll.clear();
            const float rollBeforeRound = TeapotUp().x;
            Driver().IdleRounds(1);
            ASSERT_EQ(shownRoll.size(), phase.framesPerRound);
            if (phase.animate) {
                // The frame comes first and shows the tick of the round before; this round's
                // tick turns the teapot further for the next frame.
                EXPECT_EQ(shownRoll.front(), rollBeforeRound);
                EXPECT_GT(TeapotUp().x, rollBeforeRound);
            }
        }
        EXPECT_EQ(ViewerWindow().FramesPresented() - before, phase.framesPerRound * kRounds);
    }
    ViewerWindow().OnFramePresented = nullptr;
}

TEST_F(FrameTickTest, StillTicksLetTheLoopSleepAndClickingAnimateWakesItForTheNextTick) {
    ui::IdleLoop& loop = ui::IdleLoop::Instance();
    Driver().IdleRounds(3);
    ASSERT_FALSE(Form().CheckBox1->Checked());
    EXPECT_EQ(loop.NextRoundDelay(), std::nullopt);
    Driver().Click(*Form().CheckBox1);
    ASSERT_TRUE(Form().CheckBox1->Checked());
    EXPECT_EQ(loop.NextRoundDelay(), std::chrono::milliseconds{0});
    const float rollBefore = TeapotUp().x;
    Driver().IdleRounds(1);
    EXPECT_GT(TeapotUp().x, rollBefore);
    EXPECT_EQ(loop.NextRoundDelay(), std::chrono::milliseconds{0});  // the roll is to be shown
}

// The message loop runs on its own here. Each of these wakes the sleeping loop for a round at
// once, or as soon as the window system has shown the window again, and the clock ticks.
TEST_F(FrameTickTest, AtRestNoTickRunsUntilInputAnExposeOrAChangeFromCodeWakesTheClock) {
    const struct {
        const char* name;
        std::function<void()> before;  // while the loop may still run
        std::function<void()> wake;
        bool atOnce;  // the round is due as soon as wake() returns
    } kCases[] = {
        {"a position set from code", nullptr,
         [this] { Form().GLTeapot1->Position().SetCoordinate(0, 0.25f); }, true},
        {"a press and release of the right button on the view", nullptr,
         [this] {
             Driver().Press(Qt::RightButton, QPointF(50, 50));
             Driver().Release(Qt::RightButton, QPointF(50, 50));
         },
         true},
        {"the window restored after being minimised", [this] { Driver().Minimize(); },
         [this] { Driver().Restore(); }, false},
    };
    RecordTicks();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.before) {
            c.before();
        }
        ExpectAsleepForAStretch();
        const std::size_t ticks = Ticks().size();
        c.wake();
        if (c.atOnce) {
            EXPECT_EQ(ui::IdleLoop::Instance().NextRoundDelay(), std::chrono::milliseconds{0});
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks().size() > ticks; }, kWaitMs))
            << "the clock did not tick again";
    }
    ExpectAsleepForAStretch();
}

TEST_F(FrameTickTest, AnimateCheckedFromCodeRollsAtTheFirstTickAndEachTickAfterOneFrame) {
    constexpr std::size_t kTicks = 20;
    RecordTicks();
    ExpectAsleepForAStretch();
    const std::size_t first = Ticks().size();
    Form().CheckBox1->SetChecked(true);
    EXPECT_EQ(ui::IdleLoop::Instance().NextRoundDelay(), std::chrono::milliseconds{0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ticks().size() >= first + kTicks; }, kFramesWaitMs));
    const std::vector<Tick> ticks(Ticks().begin() + static_cast<std::ptrdiff_t>(first),
                                  Ticks().end());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tick " << i);
        EXPECT_TRUE(ticks[i].rolled);
        if (i > 0) {
            EXPECT_EQ(ticks[i].framesBefore - ticks[i - 1].framesBefore, 1u);
        }
    }
    Form().CheckBox1->SetChecked(false);
    ExpectAsleepForAStretch();
}

// The teapot's roll in degrees, clockwise seen from +Z, from its up vector.
double RollDeg(const glm::vec3& up) {
    return glm::degrees(std::atan2(static_cast<double>(up.x), static_cast<double>(up.y)));
}

// While the window is away the clock keeps ticking and nothing is drawn; shown again, the
// viewer draws at once the scene as it is then, the teapot rolled on.
TEST_F(FrameTickTest, NothingIsDrawnWhileTheWindowIsMinimisedOrUnmapped) {
    constexpr int kHandRounds = 50;
    constexpr double kRollStepDeg = 0.02;
    constexpr int kLoopMs = 300;  // the idle loop runs on its own meanwhile
    if (XConnection() == nullptr) {
        GTEST_SKIP() << "unmapping a window needs X11; the platform is "
                     << QGuiApplication::platformName().toStdString();
    }
    QWidget* window = Form().Widget();
    const struct {
        const char* name;
        std::function<void()> away;
        std::function<bool()> isAway;
        std::function<void()> back;
    } kCases[] = {
        {"unmapped", [this] { SetMapped(TopLevel(), false); },
         [this] { return !TopLevel().isExposed(); }, [this] { SetMapped(TopLevel(), true); }},
        {"minimised", [window] { window->showMinimized(); },
         [this] { return TopLevel().visibility() == QWindow::Minimized; },
         [window] { window->showNormal(); }},
    };
    glm::vec3 lastShownUp{};
    std::optional<glm::vec3> firstShownUp;
    ViewerWindow().OnFramePresented = [&] {
        lastShownUp = TeapotUp();
        if (!firstShownUp) {
            firstShownUp = lastShownUp;
        }
    };
    Driver().Click(*Form().CheckBox1);
    ASSERT_TRUE(Form().CheckBox1->Checked());
    for (const auto& phase : kCases) {
        SCOPED_TRACE(phase.name);
        phase.away();
        ASSERT_TRUE(QTest::qWaitFor(phase.isAway, kWaitMs));
        Driver().IdleRounds(1);  // what the change left pending
        const std::uint64_t framesAway = ViewerWindow().FramesPresented();
        const glm::vec3 shownBeforeAway = lastShownUp;
        const double rollAway = RollDeg(TeapotUp());
        Driver().IdleRounds(kHandRounds);
        EXPECT_NEAR(std::remainder(RollDeg(TeapotUp()) - rollAway, 360.0),
                    kHandRounds * kRollStepDeg, 1e-3)
            << "the clock did not tick on while the window was away";
        // The teapot rolls on, but with nothing to show the loop waits between its ticks.
        EXPECT_EQ(ui::IdleLoop::Instance().NextRoundDelay(), ui::IdleLoop::kUnseenChangeInterval);
        QTest::qWait(kLoopMs);
        EXPECT_EQ(ViewerWindow().FramesPresented(), framesAway);

        firstShownUp.reset();
        phase.back();
        // Other tests' windows may cover this one meanwhile; the viewer draws once it is seen.
        TopLevel().raise();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !phase.isAway() && ViewerWindow().isExposed(); },
                                    kWaitMs));
        Driver().IdleRounds(1);
        ASSERT_TRUE(firstShownUp.has_value()) << "nothing was drawn when the window came back";
        EXPECT_NE(*firstShownUp, shownBeforeAway) << "the teapot had not rolled on";
    }
    ViewerWindow().OnFramePresented = nullptr;
}

}  // namespace
