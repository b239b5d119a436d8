// The coupling of the scene clock and the picture: while the teapot turns, every idle round
// presents exactly one new frame, showing the previous tick; while nothing changes, none.

#include <cstdint>
#include <vector>

#include "MainWindowFixture.h"
#include "render/ViewerWindow.h"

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

}  // namespace
