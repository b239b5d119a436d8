// The coupling of the scene clock and the picture: while the teapot turns, every idle round
// presents exactly one new frame, showing the previous tick; while nothing changes, none.

#include <chrono>
#include <cstdint>
#include <vector>

#include "MainWindowFixture.h"
#include "render/ViewerWindow.h"
#include "ui/IdleLoop.h"

namespace {

using apptest::MainWindowTest;

class FrameTickTest : public MainWindowTest {
  protected:
    render::ViewerWindow& ViewerWindow() const { return Form().GLSceneViewer1->Window(); }
};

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
            Click(*Form().CheckBox1);
        }
        ASSERT_EQ(Form().CheckBox1->Checked(), phase.animate);
        // Two rounds settle whatever the change of phase left to paint.
        RunIdleRounds(2);
        const std::uint64_t before = ViewerWindow().FramesPresented();
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            shownRoll.clear();
            const float rollBeforeRound = TeapotUp().x;
            RunIdleRounds(1);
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

TEST_F(FrameTickTest, StillTicksRestTheLoopAndClickingAnimateWakesItForTheNextTick) {
    ui::IdleLoop& loop = ui::IdleLoop::Instance();
    RunIdleRounds(3);
    ASSERT_FALSE(Form().CheckBox1->Checked());
    EXPECT_EQ(loop.NextRoundDelay(), ui::IdleLoop::kRestInterval);
    Click(*Form().CheckBox1);
    ASSERT_TRUE(Form().CheckBox1->Checked());
    EXPECT_EQ(loop.NextRoundDelay(), std::chrono::milliseconds{0});
    const float rollBefore = TeapotUp().x;
    RunIdleRounds(1);
    EXPECT_GT(TeapotUp().x, rollBefore);
    EXPECT_EQ(loop.NextRoundDelay(), std::chrono::milliseconds{0});  // the roll is to be shown
}

}  // namespace
