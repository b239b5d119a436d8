// The main window's handlers, reached through real mouse, wheel and keyboard events and idle
// rounds: orbiting and zooming the camera, the animation, adding a teapot and scaling it.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <glm/geometric.hpp>

#include "MainWindowFixture.h"

namespace {

using apptest::MainWindowTest;

constexpr double kPi = std::numbers::pi;
// The tests expect the angle from up to stay within 0.025 and pi - 0.025. At either bound
// sin(0.025) is still about 0.025, so x and z don't vanish and the bearing can still be read from
// them.
constexpr double kPoleMargin = 0.025;  // radians the camera stays away from either pole
// Allowed per coordinate: the camera's position is read as floats, while the expected one is
// computed in doubles.
constexpr double kPositionTolerance = 1e-4;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Where a camera at `start` goes when it orbits the origin: the angle between up (0, 1, 0) and
// the camera grows by `pitchDeg`, kept kPoleMargin away from the poles, and the camera turns by
// `turnDeg` about up, counter-clockwise seen from above.
glm::dvec3 Orbited(const glm::dvec3& start, double pitchDeg, double turnDeg) {
    // Spherical coordinates about the origin, with the bearing measured from +Z towards +X. For
    // example (0, 0, 5) turned by 90 degrees has polar angle pi/2 and bearing pi/2 and lands on
    // (5, 0, 0). Pitched by -90 degrees instead, its polar angle is clamped from 0 to 0.025 and y
    // becomes 5 cos(0.025), about 4.998.
    const double radius = glm::length(start);
    const double polar = std::atan2(std::hypot(start.x, start.z), start.y);
    const double bearing = std::atan2(start.x, start.z);
    // The clamp is applied once, to the whole pitch. The result therefore matches a drag made of
    // several moves only if no move on the way runs into a pole and loses part of its pitch there.
    const double newPolar = std::clamp(polar + Radians(pitchDeg), kPoleMargin, kPi - kPoleMargin);
    const double newBearing = bearing + Radians(turnDeg);
    return {radius * std::sin(newPolar) * std::sin(newBearing), radius * std::cos(newPolar),
            radius * std::sin(newPolar) * std::cos(newBearing)};
}

// Zero straight up, pi/2 level with the origin, pi straight down. The first argument of atan2 is
// never negative, so the result stays within 0 and pi, and no division by a small y is involved.
double PolarAngle(const glm::dvec3& offset) {
    return std::atan2(std::hypot(offset.x, offset.z), offset.y);
}

// The tolerance holds for each coordinate by itself, not for the distance between the points. The
// checks don't stop the test, so one failure still reports the other coordinates.
void ExpectNear(const glm::dvec3& expected, const glm::vec3& actual, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using HandlerTest = MainWindowTest;

// --- mouse: anchor and orbit -----------------------------------------------------------------

enum class Action { Move, Press, Release };

// One mouse event of a scripted sequence, at a point in the viewer's coordinates, which may lie
// outside the viewer. The button is read only for Press and Release; Move() fills in NoButton.
struct MouseStep {
    Action action;
    Qt::MouseButton button;
    QPoint at;
};

MouseStep Move(QPoint at) {
    return {Action::Move, Qt::NoButton, at};
}
MouseStep Press(Qt::MouseButton button, QPoint at) {
    return {Action::Press, button, at};
}
MouseStep Release(Qt::MouseButton button, QPoint at) {
    return {Action::Release, button, at};
}

// A left drag: one move of the left button from `from` to `to`, released where it ends (a release
// elsewhere would first move the mouse there with the button still down).
std::vector<MouseStep> LeftDrag(QPoint from, QPoint to) {
    return {Move(from), Press(Qt::LeftButton, from), Move(to), Release(Qt::LeftButton, to)};
}

// The cases run one after another in the same window, so each starts with the camera where the one
// before left it. Their order matters: "far up" starts at the upper pole and crosses to the lower
// one, and "out past the bottom edge" needs the room above the lower pole that the cases before it
// leave.
TEST_F(HandlerTest, MouseSetsTheAnchorAndLeftDragsOrbit) {
    // Viewer 576 x 426. A drag of one pixel to the right turns by -1 degree, one pixel down
    // pitches by -1 degree (the camera rises).
    const struct {
        const char* name;
        std::vector<MouseStep> steps;
        // Where the form's anchor must be after the last step. A right or middle press sets it and
        // later moves leave it there: the right drag from (100, 120) to (160, 90) still expects
        // (100, 120). A left drag carries it along to the last point reached.
        QPoint anchor;
        // The sum over all moves of the sequence. In the diagonal case y goes 200, 203, 190, 185,
        // which gives -3 + 13 + 5 = 15.
        double pitchDeg;
        // Summed in the same way: x goes 200, 205, 215, 212 in the diagonal case, giving -5 - 10 +
        // 3 = -12. Whole turns drop out in the sine and cosine, so the 700 degrees of the longest
        // drag end where -20 would.
        double turnDeg;
    } kCases[] = {
        {"move without a button",
         {Move({40, 30}), Press(Qt::RightButton, {40, 30}), Release(Qt::RightButton, {40, 30}),
          Move({300, 200}), Move({310, 250})},
         {40, 30},
         0,
         0},
        {"right drag",
         {Move({100, 120}), Press(Qt::RightButton, {100, 120}), Move({160, 90}),
          Release(Qt::RightButton, {160, 90})},
         {100, 120},
         0,
         0},
        {"middle drag",
         {Move({100, 120}), Press(Qt::MiddleButton, {100, 120}), Move({60, 200}),
          Release(Qt::MiddleButton, {60, 200})},
         {100, 120},
         0,
         0},
        {"right press, then a left drag from there",
         {Move({100, 120}), Press(Qt::RightButton, {100, 120}),
          Release(Qt::RightButton, {100, 120}), Press(Qt::LeftButton, {100, 120}), Move({110, 120}),
          Release(Qt::LeftButton, {110, 120})},
         {110, 120},
         0,
         -10},
        {"middle press, then a left drag from there",
         {Move({100, 120}), Press(Qt::MiddleButton, {100, 120}),
          Release(Qt::MiddleButton, {100, 120}), Press(Qt::LeftButton, {100, 120}),
          Move({100, 110}), Release(Qt::LeftButton, {100, 110})},
         {100, 110},
         10,
         0},
        {"10 pixels right", LeftDrag({200, 200}, {210, 200}), {210, 200}, 0, -10},
        {"10 pixels left", LeftDrag({200, 200}, {190, 200}), {190, 200}, 0, 10},
        {"10 pixels down", LeftDrag({200, 200}, {200, 210}), {200, 210}, -10, 0},
        {"10 pixels up", LeftDrag({200, 200}, {200, 190}), {200, 190}, 10, 0},
        {"diagonal in three moves",
         {Move({200, 200}), Press(Qt::LeftButton, {200, 200}), Move({205, 203}), Move({215, 190}),
          Move({212, 185}), Release(Qt::LeftButton, {212, 185})},
         {212, 185},
         15,
         -12},
        {"far down, to the upper pole", LeftDrag({288, 40}, {288, 400}), {288, 400}, -360, 0},
        {"far up, to the lower pole", LeftDrag({288, 400}, {288, 40}), {288, 40}, 360, 0},
        {"out past the left edge", LeftDrag({20, 200}, {-30, 200}), {-30, 200}, 0, 50},
        {"out past the right edge", LeftDrag({550, 200}, {620, 200}), {620, 200}, 0, -70},
        {"out past the top edge", LeftDrag({288, 20}, {288, -20}), {288, -20}, 40, 0},
        {"out past the bottom edge", LeftDrag({288, 400}, {288, 450}), {288, 450}, -50, 0},
        {"far out past the left edge", LeftDrag({300, 200}, {-400, 200}), {-400, 200}, 0, 700},
    };
    for (const auto& drag : kCases) {
        SCOPED_TRACE(drag.name);
        // Read afresh for each case, because the camera isn't put back between them.
        const glm::dvec3 start = CameraPosition();
        for (const MouseStep& step : drag.steps) {
            switch (step.action) {
                case Action::Move:
                    MoveMouse(step.at);
                    break;
                case Action::Press:
                    PressMouse(step.button, step.at);
                    break;
                case Action::Release:
                    ReleaseMouse(step.button, step.at);
                    break;
            }
        }
        EXPECT_EQ(Form().DragAnchorX(), drag.anchor.x());
        EXPECT_EQ(Form().DragAnchorY(), drag.anchor.y());
        const glm::vec3 end = CameraPosition();
        // Without a left drag the camera must not be touched at all, so the comparison is exact.
        // Widening the start to doubles and narrowing it again loses nothing.
        if (drag.pitchDeg == 0 && drag.turnDeg == 0) {
            EXPECT_EQ(end, glm::vec3(start));
        } else {
            ExpectNear(Orbited(start, drag.pitchDeg, drag.turnDeg), end, kPositionTolerance);
        }
        // Orbiting must keep the distance to the origin, also where the pitch was cut short at a
        // pole.
        EXPECT_NEAR(glm::length(end), glm::length(start), kPositionTolerance);
    }
}

// Beyond the poles the camera stops 0.025 rad (about 1.43 degrees) short of them.
TEST_F(HandlerTest, PitchStopsShortOfThePoles) {
    // Each drag covers 400 pixels, so 400 degrees, more than the whole way between the poles: it
    // reaches the limit from any starting pitch. The "again" rows start at the limit and must stay
    // there.
    const struct {
        const char* name;
        QPoint from;
        QPoint to;
        double polarAngle;
    } kCases[] = {
        {"down", {288, 20}, {288, 420}, kPoleMargin},
        {"down again", {288, 20}, {288, 420}, kPoleMargin},
        {"up", {288, 420}, {288, 20}, kPi - kPoleMargin},
        {"up again", {288, 420}, {288, 20}, kPi - kPoleMargin},
    };
    const glm::dvec3 start = CameraPosition();
    // Taken once for all rows: the drags are strictly vertical, so even at the poles the camera
    // must neither turn nor flip over to the opposite bearing.
    const double bearing = std::atan2(start.x, start.z);
    for (const auto& drag : kCases) {
        SCOPED_TRACE(drag.name);
        DragLeft(drag.from, drag.to);
        const glm::dvec3 end = CameraPosition();
        EXPECT_NEAR(PolarAngle(end), drag.polarAngle, 1e-5);
        EXPECT_NEAR(std::atan2(end.x, end.z), bearing, 1e-5);
        EXPECT_NEAR(glm::length(end), glm::length(start), kPositionTolerance);
    }
}

// --- wheel -----------------------------------------------------------------------------------

TEST_F(HandlerTest, WheelScalesTheDistanceToTheTarget) {
    // The receiver of the event. The button has the panel around it, so its rows check that a turn
    // over a control on the panel zooms as well.
    enum class Target { Viewer, Panel, PanelButton };
    // How the toolkit reports the turn: as a vertical one, or (Alt held, or a tilt wheel) as a
    // sideways one.
    enum class Reported { Vertical, Sideways };
    // The rows pin down which turns count: a vertical one does with or without Shift or Ctrl, a
    // sideways one only when Alt is held. A sideways turn without Alt expects the ratio 1.
    const struct {
        const char* name;
        Target target;
        // In units of 120 per notch, positive away from the user; each entry is sent as an event
        // of its own.
        std::vector<int> deltas;
        // Expected factor on the distance, 1.1 to the power of the summed deltas over 120. A delta
        // of 30 gives 1.1^0.25, about 1.024, and two of -120 give 1 / 1.21, about 0.826.
        double ratio;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        Reported reported = Reported::Vertical;
    } kCases[] = {
        {"viewer, one notch away", Target::Viewer, {120}, 1.1},
        {"viewer, a notch away and back", Target::Viewer, {120, -120}, 1.0},
        {"viewer, two notches towards", Target::Viewer, {-120, -120}, 1.0 / (1.1 * 1.1)},
        {"viewer, a quarter notch", Target::Viewer, {30}, std::pow(1.1, 0.25)},
        {"viewer, no turn", Target::Viewer, {0}, 1.0},
        {"panel, one notch away", Target::Panel, {120}, 1.1},
        {"panel, a notch away and back", Target::Panel, {120, -120}, 1.0},
        {"panel, a quarter notch", Target::Panel, {30}, std::pow(1.1, 0.25)},
        {"panel, no turn", Target::Panel, {0}, 1.0},
        {"button on the panel, one notch towards", Target::PanelButton, {-120}, 1.0 / 1.1},
        {"viewer, one notch away with Shift", Target::Viewer, {120}, 1.1, Qt::ShiftModifier},
        {"panel, one notch towards with Ctrl",
         Target::Panel,
         {-120},
         1.0 / 1.1,
         Qt::ControlModifier},
        {"viewer, one notch away with Alt",
         Target::Viewer,
         {120},
         1.1,
         Qt::AltModifier,
         Reported::Sideways},
        {"panel, a quarter notch towards with Alt and Ctrl",
         Target::Panel,
         {-30},
         std::pow(1.1, -0.25),
         Qt::AltModifier | Qt::ControlModifier,
         Reported::Sideways},
        {"button on the panel, one notch away with Alt",
         Target::PanelButton,
         {120},
         1.1,
         Qt::AltModifier,
         Reported::Sideways},
        {"viewer, a sideways turn", Target::Viewer, {120}, 1.0, Qt::NoModifier, Reported::Sideways},
        {"panel, a sideways turn with Shift",
         Target::Panel,
         {-120},
         1.0,
         Qt::ShiftModifier,
         Reported::Sideways},
    };
    for (const auto& wheel : kCases) {
        SCOPED_TRACE(wheel.name);
        const glm::dvec3 start = CameraPosition();
        for (int delta : wheel.deltas) {
            // The same delta goes into y for a vertical turn and into x for a sideways one; the
            // other axis stays zero.
            const QPoint angleDelta =
                wheel.reported == Reported::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
            const auto send = [&](QObject& target, QPoint local, QPoint global) {
                apptest::SendWheel(target, local, global, angleDelta, wheel.modifiers);
            };
            switch (wheel.target) {
                case Target::Viewer:
                    // The middle of the 576 x 426 viewer. The global point is mapped from the same
                    // local one, so both name one place on the screen.
                    send(Viewer(), {288, 213}, Viewer().mapToGlobal(QPoint(288, 213)));
                    break;
                case Target::Panel:
                    send(*Form().Panel1->Widget(), {400, 20},
                         Form().Panel1->Widget()->mapToGlobal(QPoint(400, 20)));
                    break;
                case Target::PanelButton:
                    send(*Form().Button2->Widget(), {30, 12},
                         Form().Button2->Widget()->mapToGlobal(QPoint(30, 12)));
                    break;
            }
        }
        const glm::dvec3 end = CameraPosition();
        // The tolerance grows with the distance, since the rounding of floats does too. A notch
        // away and back may leave a rounding error, so even the ratio 1 isn't compared exactly.
        // Comparing whole vectors also checks that zooming keeps the direction.
        if (wheel.ratio == 1.0) {
            ExpectNear(start, glm::vec3(end), 1e-6 * glm::length(start));
        } else {
            ExpectNear(start * wheel.ratio, glm::vec3(end), 1e-6 * glm::length(end));
        }
    }
}

// --- animation -------------------------------------------------------------------------------

// The up vector of an object rolled `degrees` clockwise seen from +Z, starting from (0, 1, 0).
glm::dvec3 RolledUp(double degrees) {
    return {std::sin(Radians(degrees)), std::cos(Radians(degrees)), 0.0};
}

// The inverse of RolledUp() for angles from -180 to 180: x comes first in atan2 because the angle
// is measured from +Y towards +X. An up vector of (1, 0, 0) gives 90.
double RollAngleDeg(const glm::vec3& up) {
    return std::atan2(up.x, up.y) * 180.0 / kPi;
}

TEST_F(HandlerTest, AnimateOffRollsNothing) {
    // The check box is never clicked here, so this also fixes the starting state: unchecked, with
    // the teapot upright.
    const glm::vec3 before = TeapotUp();
    RunIdleRounds(200);
    EXPECT_EQ(TeapotUp(), before);
    EXPECT_EQ(before, glm::vec3(0, 1, 0));
}

TEST_F(HandlerTest, AnimateRollsTheFirstTeapotOneStepPerTick) {
    constexpr double kStepDeg = 0.02;
    Click(*Form().Button1);  // the added teapot must stay as it is
    Click(*Form().CheckBox1);
    ASSERT_TRUE(Form().CheckBox1->Checked());
    // The new teapot is the cube's last child; the reference is kept to check after each run that
    // this one doesn't roll.
    scene::TGLBaseSceneObject& added =
        Form().GLDummyCube1->Children(Form().GLDummyCube1->Count() - 1);
    // Clicks may let the loop tick on its own; count from here, where nothing else runs it.
    const double startDeg = RollAngleDeg(TeapotUp());
    // Run on top of each other, giving totals of 1, 10 and 100 ticks, the last a roll of 2
    // degrees. One step moves up.x by about 0.00035, far more than the tolerance of 1e-5, so a
    // single tick too many or too few is noticed.
    const struct { int ticks; } kCheckpoints[] = {{1}, {9}, {90}};
    int ticks = 0;
    for (const auto& checkpoint : kCheckpoints) {
        RunIdleRounds(checkpoint.ticks);
        ticks += checkpoint.ticks;
        SCOPED_TRACE(testing::Message() << ticks << " ticks");
        ExpectNear(RolledUp(startDeg + ticks * kStepDeg), TeapotUp(), 1e-5);
        EXPECT_EQ(added.Up().AsVector3(), glm::vec3(0, 1, 0));
    }
    // Unchecked again, the teapot stays where it is.
    Click(*Form().CheckBox1);
    ASSERT_FALSE(Form().CheckBox1->Checked());
    const glm::vec3 stopped = TeapotUp();
    RunIdleRounds(100);
    EXPECT_EQ(TeapotUp(), stopped);
}

// --- buttons ---------------------------------------------------------------------------------

TEST_F(HandlerTest, AddPutsOneTeapotAtZOneOnce) {
    scene::TGLDummyCube& cube = *Form().GLDummyCube1;
    // The description gives the cube two lines of text and a teapot.
    ASSERT_EQ(cube.Count(), 3u);
    // Only the first click adds a child. It disables the button, so the later clicks must leave
    // the count at 4.
    const struct {
        const char* name;
        std::size_t children;
    } kClicks[] = {{"first click", 4}, {"second click", 4}, {"third click", 4}};
    for (const auto& click : kClicks) {
        SCOPED_TRACE(click.name);
        Click(*Form().Button1);
        // Fatal on a mismatch, because the next line takes the last child by this count.
        ASSERT_EQ(cube.Count(), click.children);
        auto* added = dynamic_cast<scene::TGLTeapot*>(&cube.Children(cube.Count() - 1));
        ASSERT_NE(added, nullptr);
        EXPECT_NE(added, Form().GLTeapot1);
        EXPECT_EQ(added->Position().AsVector3(), glm::vec3(0, 0, 1));
        // Equal to the local position, so the cube itself must not shift or turn its children.
        ExpectNear(glm::dvec3(0, 0, 1), added->AbsolutePosition(), 1e-6);
        EXPECT_FALSE(Form().Button1->Enabled());
        EXPECT_FALSE(Form().Button1->Widget()->isEnabled());
    }
    // Index 2 follows the two lines of text: the new teapot is appended and the first keeps its
    // place.
    EXPECT_EQ(&cube.Children(2), Form().GLTeapot1);
}

TEST_F(HandlerTest, ScaleButtonsMultiplyAndDivideByOneAndAHalf) {
    const struct {
        const char* name;
        const ui::TButton* button;
        // The scale after this click, built up over the rows above, so their order matters. The
        // comparison is exact: 1.5 and 2.25 are exact floats, while 1 / 1.5 is rounded and must
        // still come back to 1 when multiplied by 1.5.
        float scale;
    } kClicks[] = {
        {"Scale Up", Form().Button2, 1.5f},
        {"Scale Up again", Form().Button2, 1.5f * 1.5f},
        {"Scale Dn", Form().Button3, 1.5f},
        {"Scale Dn again", Form().Button3, 1.0f},
        {"Scale Dn below one", Form().Button3, 1.0f / 1.5f},
        {"Scale Up back", Form().Button2, 1.0f},
    };
    for (const auto& click : kClicks) {
        SCOPED_TRACE(click.name);
        Click(*click.button);
        EXPECT_EQ(Form().GLTeapot1->Scale().AsVector3(), glm::vec3(click.scale));
    }
}

// --- keyboard --------------------------------------------------------------------------------

TEST_F(HandlerTest, SpaceOnAFocusedControlActsLikeAClick) {
    // Each key goes to the widget that has the focus at that moment, so every Tab continues from
    // the last. With zero tabs, Space goes to the control focused beforehand.
    const auto tabAndSpace = [this](int tabs) {
        for (int i = 0; i < tabs; ++i) {
            PressKey(Qt::Key_Tab);
        }
        PressKey(Qt::Key_Space);
    };
    const struct {
        const char* name;
        // Tabs needed from Add, which fixes the tab order as Add, Scale Up, Scale Dn, Animate.
        // Scale and check state carry over from row to row.
        int tabsFromAdd;
        float scale;
        bool animate;
    } kCases[] = {
        {"Scale Up", 1, 1.5f, false},    {"Scale Up again", 1, 2.25f, false},
        {"Scale Dn", 2, 1.5f, false},    {"Animate on", 3, 1.5f, true},
        {"Animate off", 3, 1.5f, false},
    };
    for (const auto& key : kCases) {
        SCOPED_TRACE(key.name);
        // Back to Add for every row, since the tabs are counted from there. This works only while
        // Add is enabled, as a disabled widget takes no focus, which is why Space on Add is tried
        // after the loop.
        Form().Button1->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(FocusedWidget(), Form().Button1->Widget());
        tabAndSpace(key.tabsFromAdd);
        EXPECT_EQ(Form().GLTeapot1->Scale().AsVector3(), glm::vec3(key.scale));
        EXPECT_EQ(Form().CheckBox1->Checked(), key.animate);
        EXPECT_TRUE(Form().Button1->Enabled());
    }
    // Space on Add adds the teapot.
    Form().Button1->Widget()->setFocus(Qt::TabFocusReason);
    tabAndSpace(0);
    EXPECT_EQ(Form().GLDummyCube1->Count(), 4u);
    EXPECT_FALSE(Form().Button1->Enabled());
}

// Enter and the keypad's Enter press the focused button too; the check box takes Space only.
TEST_F(HandlerTest, EnterOnAFocusedButtonActsLikeAClick) {
    // The two keys share one unnamed type, which the table below can only name through decltype.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } kReturn{"Enter", Qt::Key_Return, Qt::NoModifier},
        kKeypadEnter{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier};
    // The check box rows expect no change at all. Add comes last because it disables itself, and
    // the scale runs on from row to row: 1.5, 2.25, 1.5, 1.
    const struct {
        decltype(kReturn) key;
        const ui::TControl* control;
        float scale;
    } kCases[] = {
        {kReturn, Form().Button2, 1.5f},      {kKeypadEnter, Form().Button2, 2.25f},
        {kReturn, Form().Button3, 1.5f},      {kKeypadEnter, Form().Button3, 1.0f},
        {kReturn, Form().CheckBox1, 1.0f},    {kKeypadEnter, Form().CheckBox1, 1.0f},
        {kKeypadEnter, Form().Button1, 1.0f},
    };
    for (const auto& press : kCases) {
        SCOPED_TRACE(std::string(press.key.name) + " on " + press.control->Name());
        press.control->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(FocusedWidget(), press.control->Widget());
        PressKey(press.key.key, press.key.modifiers);
        EXPECT_EQ(Form().GLTeapot1->Scale().AsVector3(), glm::vec3(press.scale));
        EXPECT_FALSE(Form().CheckBox1->Checked());
        // True only in the last row, where the count goes from 3 to 4 and the button is disabled.
        const bool added = press.control == Form().Button1;
        EXPECT_EQ(Form().GLDummyCube1->Count(), added ? 4u : 3u);
        EXPECT_EQ(Form().Button1->Enabled(), !added);
    }
}

}  // namespace
