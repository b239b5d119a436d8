// A long run of random user input to the main window, delivered through the toolkit's event
// dispatch, with the window's soundness checked after every step. Seeded and reproducible: the
// seed is printed, and every failure names the seed and the step.
//
//   MIRBO_SOAK_EVENTS  how many events to deliver (default: a million, fewer with sanitizers)
//   MIRBO_SOAK_SEED    the seed of the random input

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QWidget>
#include <QWindow>

#include <glm/geometric.hpp>

#include "DesignedWindow.h"
#include "MainWindowDriver.h"
#include "OpenGlAvailability.h"
#include "ReportRecorder.h"
#include "SceneChecks.h"
#include "SoakRandom.h"
#include "SoakSettings.h"
#include "viewer/ViewerWindow.h"

namespace reliability {

namespace {

// The default run lengths handed to ChooseSoakLength. The chosen count is compared with the
// driver's delivered events, not with the soak's steps, and is looked at between steps, so a burst
// begun near the end can overshoot it.
constexpr std::uint64_t kReleaseEvents = 1'000'000;
constexpr std::uint64_t kSanitizerEvents = 300'000;

using testsupport::MainWindowDriver;
using testsupport::ReportRecorder;

// The designed client size of the window and the height of its button panel.
const int kDesignedWidth = testsupport::Designed().clientWidth;
const int kDesignedHeight = testsupport::Designed().clientHeight;
// The viewer is expected to fill the client area below the panel, so a window height up to this
// value leaves a viewer of height zero.
const int kPanelHeight = testsupport::Designed().panelHeight;
constexpr int kLargestSide = 4096;
// Frames drawn in software cost time in proportion to their pixels: the soak spends most of its
// time at a smaller window, visits the designed size and the extremes, and leaves a very large
// size after painting it once.
constexpr int kHomeWidth = 288;
constexpr int kHomeHeight = 234;
// In pixels, width times height. A viewer 4096 wide counts as large from a height of 367
// (1,503,232 pixels); one at the home size stays far below the limit.
constexpr int kLargeViewerArea = 1'500'000;
// Events between two rounds of the idle loop.
constexpr int kFewestEventsPerRound = 50;
constexpr int kMostEventsPerRound = 200;

// What one clock tick is expected to roll the teapot while Animate is checked: 0.02 degrees, about
// 0.000349 radians. The float literal keeps the float rounding of 0.02, and the rest is worked out
// in double.
constexpr double kRollStepRadians = 0.02f * std::numbers::pi / 180.0;
// An absolute tolerance in radians, about 0.6 percent of one tick's roll, so a missed or doubled
// tick stands out clearly.
constexpr double kRollTolerance = 2e-6;
// A relative tolerance: it is multiplied by the camera distance before it is compared.
constexpr double kDistanceTolerance = 1e-5;

// The two resizes to extremes, ResizeToZeroViewerHeight and ResizeToLargest, have no weight in
// kActionWeights and come from the schedule alone. The order here is also the order of the counts
// in PrintSummary, because FCounts is a map sorted by this enum.
enum class Action {
    Move,
    Press,
    Release,
    Modifiers,
    WheelOnViewer,
    WheelOnPanel,
    ScaleUp,
    ScaleDown,
    ScaleUpBurst,
    ScaleDownBurst,
    Animate,
    Add,
    Resize,
    ResizeToZeroViewerHeight,
    ResizeToLargest,
    MinimizeOrRestore,
};

// Weights are relative and need not add up to a round number. They now sum to 954.22, so a Resize
// at 0.03 is drawn about once in 31,800 weighted picks. Changing one weight shifts the odds of all
// the others, and the sequence that a given seed produces.
struct WeightedAction {
    Action action;
    double weight;
};

// How often each kind of input comes, per step.
constexpr WeightedAction kActionWeights[] = {
    {Action::Move, 600},          {Action::Press, 70},
    {Action::Release, 70},        {Action::Modifiers, 30},
    {Action::WheelOnViewer, 120}, {Action::WheelOnPanel, 40},
    {Action::ScaleUp, 10},        {Action::ScaleDown, 10},
    {Action::Animate, 4},         {Action::Add, 0.1},
    {Action::ScaleUpBurst, 0.04}, {Action::ScaleDownBurst, 0.04},
    {Action::Resize, 0.03},       {Action::MinimizeOrRestore, 0.01},
};

// Each of these happens at least once per run, at a random point, whatever the seed and length.
constexpr Action kEveryRunActions[] = {
    Action::Add,
    Action::ScaleUpBurst,
    Action::ScaleDownBurst,
    Action::Animate,
    Action::ResizeToLargest,
    Action::ResizeToZeroViewerHeight,
    Action::MinimizeOrRestore,
    Action::MinimizeOrRestore,
};

// The switch has no default, which lets a compiler warn when a new action lacks a name. The text
// for ResizeToLargest spells out its size and has to be kept in step with kLargestSide.
const char* ActionName(Action action) {
    switch (action) {
        case Action::Move:
            return "mouse move";
        case Action::Press:
            return "mouse press";
        case Action::Release:
            return "mouse release";
        case Action::Modifiers:
            return "modifier change";
        case Action::WheelOnViewer:
            return "wheel over the viewer";
        case Action::WheelOnPanel:
            return "wheel over the panel";
        case Action::ScaleUp:
            return "Scale Up click";
        case Action::ScaleDown:
            return "Scale Dn click";
        case Action::ScaleUpBurst:
            return "Scale Up burst";
        case Action::ScaleDownBurst:
            return "Scale Dn burst";
        case Action::Animate:
            return "Animate click";
        case Action::Add:
            return "Add click";
        case Action::Resize:
            return "resize";
        case Action::ResizeToZeroViewerHeight:
            return "resize to zero viewer height";
        case Action::ResizeToLargest:
            return "resize to 4096 x 4096";
        case Action::MinimizeOrRestore:
            return "minimise or restore";
    }
    return "?";
}

// Wheel deltas a mouse, a touchpad or a broken driver may report.
constexpr int kWheelDeltas[] = {0,    1,   -1,   2,    -2,    7,     -7,     30,     -30,
                                60,   -60, 119,  -119, 120,   -120,  121,    -121,   240,
                                -240, 360, -360, 1200, -1200, 12000, -12000, 120000, -120000};

constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
constexpr Qt::KeyboardModifier kModifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                               Qt::AltModifier};

// Rounds down rather than toward zero, so -0.5 gives -1 and 10.75 gives 10. The value must fit 32
// bits, since a cast from beyond that range is undefined; NextPointer keeps its positions within
// 2.1e9 for this.
std::int32_t PixelOf(double logical) {
    return static_cast<std::int32_t>(std::floor(logical));
}

// Drives the window with random input and compares its state before and after each action. The
// steps return a fault text, empty when nothing is wrong, and pass it through Checked, which adds
// the general checks and the step's name. FPointer, FHeld and FModifiers are the soak's own record
// of the input state and carry over from step to step. The driver and the recorder are held by
// reference and must outlive this object.
class InteractionSoak {
  public:
    InteractionSoak(MainWindowDriver& driver, const ReportRecorder& reports, std::uint64_t seed,
                    std::uint64_t events)
        : FDriver(driver),
          FReports(reports),
          FForm(driver.Form()),
          FRandom(seed),
          FSeed(seed),
          FTarget(events) {
        // Draws an event number below the target for each required action. The max keeps the bound
        // from being zero when no events are asked for. These draws come from the same generator
        // as the later input, so adding an entry to kEveryRunActions changes the whole run for a
        // given seed.
        for (const Action action : kEveryRunActions) {
            FScheduled.emplace_back(FRandom.Below(std::max<std::uint64_t>(events, 1)), action);
        }
        // Sorted from latest to earliest, so the next action due is at the back, where NextAction
        // can take it with pop_back.
        std::sort(FScheduled.begin(), FScheduled.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        FNextIdleRound = NextIdleInterval();
    }

    // Delivers input until the target number of events is reached; the first fault found, with
    // the step it was found at, or an empty string.
    std::string Run() {
        // The window starts at the small home size, where frames are cheap. The fault already
        // names seed and step, so it is returned as it is.
        if (std::string fault = ResizeStep({kHomeWidth, kHomeHeight}); !fault.empty()) {
            return fault;
        }
        // The count is the driver's total, including what it delivered before the soak began.
        // Steps and events differ: a modifier change delivers no event of its own.
        while (FDriver.EventsDelivered() < FTarget) {
            const Action action = NextAction();
            // Counts what was picked, not what was done: a press picked while all buttons are held
            // is carried out as a release but still counted as a press.
            ++FCounts[action];
            std::string fault = Perform(action);
            // Looked at once per action, so a burst of several hundred clicks passes its idle mark
            // and still gets a single round afterwards. A fault skips the round, which leaves the
            // window as the failing step left it.
            if (fault.empty() && FDriver.EventsDelivered() >= FNextIdleRound) {
                fault = IdleRoundStep();
            }
            if (!fault.empty()) {
                return fault;
            }
        }
        return {};
    }

    // Lets go of every button and brings the window back to its designed size, shown normally.
    std::string Finish() {
        // Buttons are released at the last pointer position, so that no drag is left open for the
        // checks that follow the soak.
        for (const Qt::MouseButton button : kButtons) {
            if (FHeld & button) {
                FHeld &= ~button;
                FDriver.Release(button, FPointer, FModifiers);
            }
        }
        // Done whether or not the window is minimised, and before the resize, so that the designed
        // size is given to a window shown normally.
        FDriver.Restore();
        FDriver.Resize(kDesignedWidth, kDesignedHeight);
        return Checked("finish", {});
    }

    // Also meant for a run that ended in a fault: Checked updates the distances before it returns
    // one, so the failing step is included in the range.
    void PrintSummary(std::ostream& out) const {
        out << "  steps " << FStep << ", idle rounds " << FIdleRounds << ", camera distance "
            << FMinDistance << " .. " << FMaxDistance << "\n";
        for (const auto& [action, count] : FCounts) {
            out << "  " << ActionName(action) << ": " << count << "\n";
        }
        out << "  clicks in bursts: " << FBurstClicks << ", longest burst " << FLongestBurst
            << "; Animate clicks during a left drag: " << FAnimateClicksWhileDragging << "\n";
    }

  private:
    // A scheduled action that is due goes first; otherwise the pick is weighted. The weights are
    // taken off a random number until it falls below zero: 650 less 600 for Move is 50, less 70
    // for Press is -20, so the result is Press.
    Action NextAction() {
        // The comparison is "at or past", because one step can jump over several scheduled points.
        // Those are then worked off one per call.
        if (!FScheduled.empty() && FDriver.EventsDelivered() >= FScheduled.back().first) {
            const Action action = FScheduled.back().second;
            FScheduled.pop_back();
            return action;
        }
        double total = 0.0;
        for (const WeightedAction& entry : kActionWeights) {
            total += entry.weight;
        }
        double pick = FRandom.Real(0.0, total);
        for (const WeightedAction& entry : kActionWeights) {
            pick -= entry.weight;
            if (pick < 0.0) {
                return entry.action;
            }
        }
        // Reached when the draw equals the total or rounding leaves a remainder of zero or more
        // after the last weight.
        return Action::Move;
    }

    // Returns an absolute event number, not a length: with 1,000 events delivered and a draw of
    // 120, the next idle round is due at 1,120.
    std::uint64_t NextIdleInterval() {
        return FDriver.EventsDelivered() + static_cast<std::uint64_t>(FRandom.Between(
                                               kFewestEventsPerRound, kMostEventsPerRound));
    }

    std::string Perform(Action action) {
        switch (action) {
            case Action::Move:
                return MoveStep();
            case Action::Press:
                return PressStep();
            case Action::Release:
                return ReleaseStep();
            case Action::Modifiers:
                // Changes what later events will carry and sends nothing itself. It still passes
                // through Checked and so counts as a step.
                FModifiers = RandomModifiers();
                return Checked("modifier change", {});
            case Action::WheelOnViewer:
                return WheelStep(nullptr);
            case Action::WheelOnPanel:
                return WheelStep(RandomPanelWidget());
            case Action::ScaleUp:
                return ScaleClickStep(true);
            case Action::ScaleDown:
                return ScaleClickStep(false);
            case Action::ScaleUpBurst:
                return ScaleBurst(true);
            case Action::ScaleDownBurst:
                return ScaleBurst(false);
            case Action::Animate:
                return AnimateStep();
            case Action::Add:
                return AddStep();
            case Action::Resize:
                return ResizeStep(RandomWindowSize());
            case Action::ResizeToZeroViewerHeight:
                // Heights up to the panel's height leave nothing for the viewer, and the width may
                // be zero as well. The braces fix the order of the two draws, width first, which a
                // given seed relies on to repeat its sizes.
                return ResizeStep({static_cast<int>(FRandom.Between(0, 1200)),
                                   static_cast<int>(FRandom.Between(0, kPanelHeight))});
            case Action::ResizeToLargest:
                return ResizeStep({kLargestSide, kLargestSide});
            case Action::MinimizeOrRestore:
                return MinimizeOrRestoreStep();
        }
        return {};
    }

    // --- the steps --------------------------------------------------------------------------

    std::string MoveStep() {
        const WindowState before = Capture(FForm);
        FPointer = NextPointer();
        FDriver.Move(FPointer, FModifiers);
        const WindowState after = Capture(FForm);
        // Only the left button makes a move a drag: the anchor must then follow the pointer and
        // the camera must keep its distance. With no button, or only the right or middle one,
        // held, neither camera nor anchor may change.
        if (FHeld & Qt::LeftButton) {
            return Checked("drag move", AnchorFault(after) + DistanceKeptFault(before, after));
        }
        return Checked("move without the left button",
                       UnchangedFault("camera", before.camera == after.camera) +
                           UnchangedFault("drag anchor", before.anchorX == after.anchorX &&
                                                             before.anchorY == after.anchorY));
    }

    std::string PressStep() {
        std::vector<Qt::MouseButton> free;
        for (const Qt::MouseButton button : kButtons) {
            if (!(FHeld & button)) {
                free.push_back(button);
            }
        }
        // With all buttons down there is nothing to press, so the step becomes a release.
        // ReleaseStep in turn becomes a move when nothing is held, so each pick still delivers
        // input.
        if (free.empty()) {
            return ReleaseStep();
        }
        const Qt::MouseButton button = free[FRandom.Below(free.size())];
        if (FRandom.Chance(0.5)) {
            FModifiers = RandomModifiers();
        }
        const WindowState before = Capture(FForm);
        FHeld |= button;
        FDriver.Press(button, FPointer, FModifiers);
        const WindowState after = Capture(FForm);
        // A press of any of the three buttons must set the drag anchor to the pointer's pixel,
        // while the camera stays where it is.
        return Checked("mouse press", AnchorFault(after) +
                                          UnchangedFault("camera", before.camera == after.camera));
    }

    std::string ReleaseStep() {
        std::vector<Qt::MouseButton> held;
        for (const Qt::MouseButton button : kButtons) {
            if (FHeld & button) {
                held.push_back(button);
            }
        }
        if (held.empty()) {
            return MoveStep();
        }
        // The button is drawn from those recorded as held, so the window gets no release without
        // an earlier press.
        const Qt::MouseButton button = held[FRandom.Below(held.size())];
        const WindowState before = Capture(FForm);
        FHeld &= ~button;
        FDriver.Release(button, FPointer, FModifiers);
        const WindowState after = Capture(FForm);
        return Checked("mouse release", UnchangedFault("camera", before.camera == after.camera));
    }

    // A null widget means the viewer, at the current pointer position. The same zoom is expected
    // in both cases: turning the wheel over the panel must move the camera too.
    std::string WheelStep(QWidget* widget) {
        // About one turn in five takes a delta from the whole range, and the rest come from the
        // table, which favours values at and around whole notches of 120.
        const int delta = FRandom.Chance(0.2) ? static_cast<int>(FRandom.Between(-120000, 120000))
                                              : FRandom.Pick(kWheelDeltas);
        const WindowState before = Capture(FForm);
        if (widget != nullptr) {
            FDriver.WheelOnWidget(*widget, delta, FModifiers);
        } else {
            FDriver.WheelOnViewer(delta, FPointer, FModifiers);
        }
        const WindowState after = Capture(FForm);
        // A delta of zero must leave the camera alone, so its ratio is set to 1 here without
        // asking WheelZoomRatio.
        const float ratio = delta == 0 ? 1.0f : WheelZoomRatio(delta);
        return Checked(
            "wheel " + std::to_string(delta) +
                (widget != nullptr ? " over the panel" : " over the viewer"),
            ZoomFault(before.camera - before.target, after.camera - after.target, ratio));
    }

    std::string ScaleClickStep(bool up) {
        const WindowState before = Capture(FForm);
        FDriver.Click(up ? *FForm.Button2 : *FForm.Button3);
        const WindowState after = Capture(FForm);
        return Checked(up ? "Scale Up click" : "Scale Dn click",
                       ScaleStepFault(before.teapotScale, after.teapotScale, up) +
                           UnchangedFault("camera", before.camera == after.camera));
    }

    // Repeats one button long enough to push the teapot's scale far in one direction. Each click
    // is a full step with its own check, so a fault names the exact click and ends the burst.
    std::string ScaleBurst(bool up) {
        const auto clicks = static_cast<int>(FRandom.Between(100, 400));
        // Records the length drawn, even if a fault cuts the burst short; FBurstClicks counts the
        // clicks really made.
        FLongestBurst = std::max(FLongestBurst, clicks);
        for (int i = 0; i < clicks; ++i) {
            ++FBurstClicks;
            std::string fault = ScaleClickStep(up);
            if (!fault.empty()) {
                return fault;
            }
        }
        return {};
    }

    std::string AnimateStep() {
        const bool before = FForm.CheckBox1->Checked();
        // Read from the soak's own record of held buttons, to show in the summary that the
        // checkbox was also clicked in the middle of a drag.
        FAnimateClicksWhileDragging += (FHeld & Qt::LeftButton) ? 1 : 0;
        FDriver.Click(*FForm.CheckBox1);
        const bool after = FForm.CheckBox1->Checked();
        return Checked("Animate click",
                       after == !before ? std::string() : "Animate did not toggle");
    }

    std::string AddStep() {
        const WindowState before = Capture(FForm);
        FDriver.Click(*FForm.Button1);
        std::string fault;
        const bool first = !FAdded;
        if (first) {
            // Set before Checked runs, because the soundness check is told through FAdded whether
            // to expect the added teapot.
            FAdded = true;
            const scene::TGLTeapot* added = AddedTeapot(FForm);
            // The null test comes first, so the child is compared only when a teapot was found,
            // and the position below is read only then. Index 3 is the fourth child: the cube is
            // expected to hold three others beforehand.
            if (added == nullptr || &FForm.GLDummyCube1->Children(3) != added) {
                fault = "Add did not put a teapot as the last child of GLDummyCube1";
            } else if (added->Position().AsVector() != glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)) {
                fault = "the added teapot is at " + Describe(added->Position().AsVector());
            }
        } else if (FForm.GLDummyCube1->Count() != before.cubeChildren) {
            // After the first Add the button is expected to be disabled, so another click must
            // leave the number of the cube's children as it was.
            fault = "the disabled Add changed the scene";
        }
        return Checked(first ? "first Add click" : "Add click on the disabled button", fault);
    }

    std::string ResizeStep(QSize size) {
        FDriver.Resize(size.width(), size.height());
        const int viewerWidth = FForm.GLSceneViewer1->Width();
        const int viewerHeight = FForm.GLSceneViewer1->Height();
        std::string fault;
        // Clamped at zero, since a window lower than the panel must give a viewer of height zero,
        // not a negative one.
        const int expectedHeight = std::max(0, size.height() - kPanelHeight);
        if (viewerWidth != size.width() || viewerHeight != expectedHeight) {
            fault = "viewer is " + std::to_string(viewerWidth) + " x " +
                    std::to_string(viewerHeight) + " in a window of client size " +
                    std::to_string(size.width()) + " x " + std::to_string(size.height());
        }
        // Widened to 64 bits before multiplying, so the area is not bound by the range of int.
        // IdleRoundStep reads the flag and goes back to the home size after a round at a large
        // one.
        FLargeViewer = viewerWidth * static_cast<std::int64_t>(viewerHeight) > kLargeViewerArea;
        return Checked(
            "resize to " + std::to_string(size.width()) + " x " + std::to_string(size.height()),
            fault);
    }

    // The flag is flipped first, so the first call minimises and the next restores. Other input
    // goes on in between, which exercises the window while it is minimised.
    std::string MinimizeOrRestoreStep() {
        FMinimized = !FMinimized;
        if (FMinimized) {
            FDriver.Minimize();
        } else {
            FDriver.Restore();
        }
        return Checked(FMinimized ? "minimise" : "restore", {});
    }

    std::string IdleRoundStep() {
        ++FIdleRounds;
        // Set from the present event count, so the next interval starts here and rounds missed
        // during a long step are not made up for.
        FNextIdleRound = NextIdleInterval();
        const WindowState before = Capture(FForm);
        MainWindowDriver::IdleRounds();
        const WindowState after = Capture(FForm);
        // The roll is measured as the turn of the teapot's up vector about its own direction,
        // between the states on either side of one idle call. That call must advance the animation
        // by exactly one tick, or by nothing when Animate was off beforehand.
        const double rolled =
            SignedAngleAbout(before.teapotUp, after.teapotUp, glm::vec3(before.teapotDirection));
        // Clockwise seen from the tip of the teapot's direction: a negative angle.
        const double expected = before.animate ? -kRollStepRadians : 0.0;
        std::string fault;
        if (std::fabs(rolled - expected) > kRollTolerance) {
            fault = "one clock tick rolled the teapot by " + std::to_string(rolled) +
                    " rad, expected " + std::to_string(expected);
        }
        fault = Checked("idle round", fault);
        // The large size is left only after the round above has had its chance to paint it. Going
        // home is a step of its own, with its own checks, but does not appear in the action
        // counts.
        if (fault.empty() && FLargeViewer) {
            fault = ResizeStep({kHomeWidth, kHomeHeight});
        }
        return fault;
    }

    // --- input ------------------------------------------------------------------------------

    QPointF NextPointer() {
        // About 85 percent of moves are small shifts of up to 30 pixels per axis, 12 percent jump
        // in and around the window, and 3 percent go far out. The caller stores the result in
        // FPointer, so the small shifts build up into a path.
        const double kind = FRandom.Unit();
        QPointF next = FPointer;
        if (kind < 0.85) {
            next += QPointF(static_cast<double>(FRandom.Between(-30, 30)),
                            static_cast<double>(FRandom.Between(-30, 30)));
        } else if (kind < 0.97) {
            next = QPointF(FRandom.Real(-2000.0, 6000.0), FRandom.Real(-2000.0, 6000.0));
        } else {
            // Far outside, but within what 32-bit window coordinates can say.
            next = QPointF(FRandom.Real(-2.1e9, 2.1e9), FRandom.Real(-2.1e9, 2.1e9));
        }
        // Adds quarter pixels, which a double holds exactly, so that the rounding down in PixelOf
        // is tested against the window's own.
        if (FRandom.Chance(0.25)) {
            next += QPointF(0.25 * static_cast<double>(FRandom.Between(0, 3)),
                            0.25 * static_cast<double>(FRandom.Between(0, 3)));
        }
        // A small shift after a far jump can pass the limit: 2,099,999,990 plus 30 does. The
        // pointer then returns to the origin, which keeps it inside 32-bit range for PixelOf.
        if (std::fabs(next.x()) > 2.1e9 || std::fabs(next.y()) > 2.1e9) {
            next = QPointF(0.0, 0.0);
        }
        return next;
    }

    // Each modifier is drawn on its own, so combinations occur too: none at all about 22 percent
    // of the time, all three about 6 percent.
    Qt::KeyboardModifiers RandomModifiers() {
        Qt::KeyboardModifiers modifiers;
        for (const Qt::KeyboardModifier modifier : kModifiers) {
            if (FRandom.Chance(0.4)) {
                modifiers |= modifier;
            }
        }
        return modifiers;
    }

    QWidget* RandomPanelWidget() {
        ui::TControl* const controls[] = {FForm.Panel1, FForm.Button1, FForm.Button2, FForm.Button3,
                                          FForm.CheckBox1};
        return FRandom.Pick(controls)->Widget();
    }

    QSize RandomWindowSize() {
        // Cases 0 to 4 come up once in eight each: no viewer height, no width, a few pixels, a
        // very wide window and the designed size. The ordinary small sizes take the remaining
        // three in eight.
        switch (FRandom.Below(8)) {
            case 0:
                return {static_cast<int>(FRandom.Between(0, 1200)),
                        static_cast<int>(FRandom.Between(0, kPanelHeight))};
            case 1:
                return {0, static_cast<int>(FRandom.Between(0, 900))};
            case 2:
                return {static_cast<int>(FRandom.Between(1, 5)),
                        static_cast<int>(FRandom.Between(1, 5))};
            case 3:
                return {kLargestSide, static_cast<int>(FRandom.Between(0, kLargestSide))};
            case 4:
                return {kDesignedWidth, kDesignedHeight};
            default:
                return {static_cast<int>(FRandom.Between(1, 600)),
                        static_cast<int>(FRandom.Between(1, 500))};
        }
    }

    // --- checks -----------------------------------------------------------------------------

    std::string AnchorFault(const WindowState& after) const {
        // The expectation comes from FPointer, so this must be called after the event at that
        // position was sent.
        const std::int32_t x = PixelOf(FPointer.x());
        const std::int32_t y = PixelOf(FPointer.y());
        if (after.anchorX != x || after.anchorY != y) {
            return "drag anchor (" + std::to_string(after.anchorX) + ", " +
                   std::to_string(after.anchorY) + "), expected (" + std::to_string(x) + ", " +
                   std::to_string(y) + "); ";
        }
        return {};
    }

    static std::string DistanceKeptFault(const WindowState& before, const WindowState& after) {
        // Computed in double, so that the measurement adds no float rounding of its own. The
        // allowance grows with the distance: at 50 it is 0.0005.
        const double was = glm::distance(glm::dvec3(before.camera), glm::dvec3(before.target));
        const double is = glm::distance(glm::dvec3(after.camera), glm::dvec3(after.target));
        if (std::fabs(is - was) > kDistanceTolerance * was) {
            return "orbiting changed the camera distance from " + std::to_string(was) + " to " +
                   std::to_string(is) + "; ";
        }
        return {};
    }

    // Ends in a separator because callers join several of these texts with +; an empty result
    // means no fault.
    static std::string UnchangedFault(const char* what, bool unchanged) {
        return unchanged ? std::string() : std::string(what) + " changed; ";
    }

    // Adds the checks of every step to the step's own, and names the step in a fault.
    std::string Checked(const std::string& step, std::string fault) {
        // Counted before the text is built, so the number in a fault is that of the failing step,
        // starting at 1.
        ++FStep;
        // The step's own fault takes precedence: the soundness check and the report check run only
        // while nothing is wrong yet, so the first cause is the one named.
        if (fault.empty()) {
            fault = SoundnessFault(FForm, FAdded);
        }
        if (fault.empty() && !FReports.Reports().empty()) {
            fault = "unexpected report " + FReports.Joined();
        }
        const float distance = FForm.GLCamera1->DistanceToTarget();
        FMinDistance = std::min(FMinDistance, distance);
        FMaxDistance = std::max(FMaxDistance, distance);
        if (fault.empty()) {
            return {};
        }
        return "seed " + std::to_string(FSeed) + ", step " + std::to_string(FStep) + " (" + step +
               ", after " + std::to_string(FDriver.EventsDelivered()) + " events): " + fault;
    }

    MainWindowDriver& FDriver;
    const ReportRecorder& FReports;
    TfMain& FForm;
    SoakRandom FRandom;
    std::uint64_t FSeed;
    std::uint64_t FTarget;
    std::vector<std::pair<std::uint64_t, Action>> FScheduled;  // latest first
    std::uint64_t FNextIdleRound = 0;

    QPointF FPointer{kDesignedWidth / 2.0, kDesignedHeight / 2.0};
    Qt::MouseButtons FHeld;
    Qt::KeyboardModifiers FModifiers;
    bool FAdded = false;
    bool FMinimized = false;
    bool FLargeViewer = false;

    std::uint64_t FStep = 0;
    std::uint64_t FIdleRounds = 0;
    std::uint64_t FBurstClicks = 0;
    std::uint64_t FAnimateClicksWhileDragging = 0;
    int FLongestBurst = 0;
    // Infinity and zero are starting values that the first checked step replaces, because a real
    // distance is below the one and above the other.
    float FMinDistance = std::numeric_limits<float>::infinity();
    float FMaxDistance = 0.0f;
    std::map<Action, std::uint64_t> FCounts;
};

// A wheel turn that the camera can always take from where it is: toward distance 1.
int WheelTowardUnitDistance(const TfMain& form) {
    // A distance of exactly 1 counts as near and gets the positive turn.
    return form.GLCamera1->DistanceToTarget() > 1.0f ? -120 : 120;
}

TEST(InteractionSoak, RandomInputKeepsTheWindowSoundAndPainting) {
    // Comes before the driver is made, so that no main window is opened where OpenGL is missing.
    MIRBO_SKIP_WITHOUT_OPENGL("The main window");
    const SoakLength length =
        ChooseSoakLength("MIRBO_SOAK_EVENTS", kReleaseEvents, kSanitizerEvents, kDefaultSoakSeed);
    std::cout << "interaction soak: seed " << length.seed << ", " << length.count << " events ("
              << length.description << ")" << std::endl;
    // Created before the driver and so destroyed after it, which lets it record while the window
    // is being opened and closed.
    const ReportRecorder reports;
    MainWindowDriver driver;
    ASSERT_TRUE(driver.WaitUntilViewerExposed()) << "the main window did not appear";
    const std::uint64_t framesBefore = driver.Form().GLSceneViewer1->Window().FramesPresented();
    const auto start = std::chrono::steady_clock::now();

    InteractionSoak soak(driver, reports, length.seed, length.count);
    const std::string fault = soak.Run();
    // Runs only after a clean soak; otherwise the window is left as it was when the fault was
    // found.
    const std::string finishFault = fault.empty() ? soak.Finish() : std::string();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t framesDuring =
        driver.Form().GLSceneViewer1->Window().FramesPresented() - framesBefore;
    std::cout << "interaction soak: " << driver.EventsDelivered() << " events in " << seconds
              << " s, " << framesDuring << " frames presented" << std::endl;
    // Printed before the assertions, since a failed ASSERT leaves the test at once and the summary
    // would be lost.
    soak.PrintSummary(std::cout);
    const std::string rerun = "rerun with MIRBO_SOAK_SEED=" + std::to_string(length.seed) +
                              " MIRBO_SOAK_EVENTS=" + std::to_string(length.count);
    ASSERT_EQ(fault, "") << rerun;
    ASSERT_EQ(finishFault, "") << rerun;

    // Still alive and still painting: one more turn of the wheel is drawn by the next round.
    ASSERT_TRUE(driver.WaitUntilViewerExposed()) << "seed " << length.seed;
    TfMain& form = driver.Form();
    // Without a viewer area there would be nothing to draw, and the frame check below would fail
    // for the wrong reason.
    ASSERT_GT(form.GLSceneViewer1->Width(), 0);
    ASSERT_GT(form.GLSceneViewer1->Height(), 0);
    const float distance = form.GLCamera1->DistanceToTarget();
    const int delta = WheelTowardUnitDistance(form);
    driver.WheelOnViewer(delta, QPointF(10.5, 10.5));
    EXPECT_NEAR(form.GLCamera1->DistanceToTarget(), distance * WheelZoomRatio(delta),
                kDistanceTolerance * distance)
        << "seed " << length.seed;
    // Taken after the wheel turn and before the idle round, so a frame counted below can only have
    // been presented during that round.
    const std::uint64_t framesNow = form.GLSceneViewer1->Window().FramesPresented();
    MainWindowDriver::IdleRounds();
    EXPECT_GT(form.GLSceneViewer1->Window().FramesPresented(), framesNow)
        << "seed " << length.seed << ": no frame presented after the soak";
    // The last check of the reports inside the soak was in Finish; this one covers the wheel turn
    // and the paint after it.
    EXPECT_TRUE(reports.Reports().empty()) << "seed " << length.seed << ": " << reports.Joined();
}

}  // namespace

}  // namespace reliability
