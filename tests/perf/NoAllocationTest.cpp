// Once the main window is warm, drawing a frame, ticking the clock and moving the camera allocate
// nothing through operator new: neither the program's code nor what it calls on that thread.

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "CountingAllocator.h"
#include "Main.h"
#include "MainWindowDriver.h"
#include "OpenGlAvailability.h"
#include "ReportRecorder.h"
#include "viewer/ViewerWindow.h"

namespace {

constexpr int kIdleRounds = 60;
constexpr double kRollStepDegrees = 0.02;  // how far Animate turns the teapot each tick
constexpr double kWheelRatio = 1.1;        // one notch
constexpr double kPi = 3.14159265358979323846;

std::unique_ptr<testsupport::ReportRecorder> gReports;
std::unique_ptr<testsupport::MainWindowDriver> gWindow;
std::string gSetUpFailure;

void* volatile gSink = nullptr;  // keeps the allocations of the counter's own check

double Degrees(double radians) {
    return radians * 180.0 / kPi;
}

TfMain& Form() {
    return gWindow->Form();
}

viewer::ViewerWindow& Viewer() {
    return Form().GLSceneViewer1->Window();
}

void RunRounds(int rounds) {
    testsupport::MainWindowDriver::IdleRounds(rounds);
}

// The camera's place relative to its target: distance, angle from the world's up, and the
// heading of its shadow on the ground plane.
struct Orbit {
    double distance;
    double polarDegrees;
    double headingDegrees;
};

Orbit CameraOrbit() {
    const glm::dvec3 offset = glm::dvec3(Form().GLCamera1->AbsolutePosition()) -
                              glm::dvec3(Form().GLDummyCube1->AbsolutePosition());
    const double distance = glm::length(offset);
    return {distance, Degrees(std::acos(offset.y / distance)),
            Degrees(std::atan2(offset.x, offset.z))};
}

double HeadingChange(const Orbit& before, const Orbit& after) {
    double change = after.headingDegrees - before.headingDegrees;
    if (change > 180.0) {
        change -= 360.0;
    } else if (change < -180.0) {
        change += 360.0;
    }
    return change;
}

double TeapotUpTurnDegrees(const glm::vec3& before) {
    const glm::dvec3 a = glm::normalize(glm::dvec3(before));
    const glm::dvec3 b = glm::normalize(glm::dvec3(Form().GLTeapot1->Up().AsVector3()));
    return Degrees(std::acos(std::min(1.0, glm::dot(a, b))));
}

std::string FirstReportOr(const std::string& fallback) {
    return gReports->Reports().empty() ? fallback : gReports->Reports().front();
}

// Builds and shows the real main window and waits for its first frame.
void ShowMainWindow() {
    gReports = std::make_unique<testsupport::ReportRecorder>();
    gWindow = std::make_unique<testsupport::MainWindowDriver>();
    if (!gWindow->WaitForFirstFrame()) {
        gSetUpFailure =
            "the main window drew no frame: " + FirstReportOr("no frame was presented within 10 s");
    }
}

// The camera moves the counted steps make, in their order: the teapot's level of detail follows
// its size on screen, so the warm-up draws from where they lead, and the levels needed there exist.
void MoveLikeTheCountedSteps() {
    Form().GLCamera1->MoveAroundTarget(1.0f, 1.0f);
    Form().GLCamera1->AdjustDistanceToTarget(1.1f);
    Form().GLSceneViewer1->DoMouseDown(ui::TMouseButton::mbLeft, {ui::ssLeft}, 200, 150);
    Form().GLSceneViewer1->DoMouseMove({ui::ssLeft}, 203, 148);
    Form().DoMouseWheel({}, 120, ui::TPoint{0, 0});
}

// Every path the counted steps take, run once or more first, so that meshes, shader variants,
// caches and the room of reused containers exist: frames and ticks with Animate on, one Add,
// camera moves through the camera and through the handlers, and frames from where those lead,
// with the levels of detail those ask for built.
void WarmUp() {
    Form().CheckBox1->SetChecked(true);
    RunRounds(10);
    Form().Button1Click(Form().Button1);
    RunRounds(10);
    Form().GLCamera1->MoveAroundTarget(1.0f, 1.0f);
    Form().GLCamera1->MoveAroundTarget(-1.0f, -1.0f);
    Form().GLCamera1->AdjustDistanceToTarget(1.1f);
    Form().GLCamera1->AdjustDistanceToTarget(1.0f / 1.1f);
    Form().GLSceneViewer1->DoMouseDown(ui::TMouseButton::mbLeft, {ui::ssLeft}, 100, 100);
    Form().GLSceneViewer1->DoMouseMove({ui::ssLeft}, 101, 101);
    Form().GLSceneViewer1->DoMouseMove({ui::ssLeft}, 100, 100);
    Form().DoMouseWheel({}, 120, ui::TPoint{0, 0});
    Form().DoMouseWheel({}, -120, ui::TPoint{0, 0});
    RunRounds(10);
    const glm::vec3 position = Form().GLCamera1->Position().AsVector3();
    MoveLikeTheCountedSteps();
    RunRounds(10);
    Form().GLCamera1->Position().SetPoint(position);
    RunRounds(10);
    while (Viewer().BuildsPending()) {
        RunRounds(1);
    }
}

// The window is built and warmed up once, by the first test that needs it, so that whatever goes
// wrong on the way fails that test (a failure in a suite's own set-up would skip its tests).
class NoAllocationTest : public testing::Test {
  protected:
    static void TearDownTestSuite() {
        gWindow.reset();
        gReports.reset();
    }

    void SetUp() override {
        MIRBO_SKIP_WITHOUT_OPENGL("The main window");
        if (!gWindow) {
            ShowMainWindow();
            if (gSetUpFailure.empty()) {
                WarmUp();
            }
        }
        ASSERT_EQ(gSetUpFailure, "");
    }
};

// A counter that counts nothing would pass everything below.
TEST(AllocationCounterTest, CountsEveryFormOfNewOnlyWhileCounting) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    const struct {
        const char* name;
        void (*allocate)();
        std::size_t expected;
    } kCases[] = {
        {"new",
         [] {
             gSink = new int(1);
             delete static_cast<int*>(gSink);
         },
         1},
        {"new[]",
         [] {
             gSink = new int[8];
             delete[] static_cast<int*>(gSink);
         },
         1},
        {"nothrow new",
         [] {
             gSink = new (std::nothrow) int(1);
             delete static_cast<int*>(gSink);
         },
         1},
        {"aligned new",
         [] {
             gSink = new Wide;
             delete static_cast<Wide*>(gSink);
         },
         1},
        {"aligned new[]",
         [] {
             gSink = new Wide[3];
             delete[] static_cast<Wide*>(gSink);
         },
         1},
        {"two strings too long to keep inline",
         [] {
             std::string a(100, 'a');
             std::string b(a.size() + 1, 'b');
             gSink = b.data();
         },
         2},
        {"arithmetic only", [] { gSink = reinterpret_cast<void*>(std::uintptr_t{42}); }, 0},
    };
    for (const auto& c : kCases) {
        perf::AllocationCounter counter;
        c.allocate();
        counter.Stop();
        c.allocate();  // not counted any more
        EXPECT_EQ(counter.Count(), c.expected) << c.name;
        if (c.expected > 0) {
            EXPECT_NE(counter.CallStacks().find("allocation 1:"), std::string::npos) << c.name;
        }
    }
}

TEST_F(NoAllocationTest, FramesTicksAndCameraMovesAllocateNothing) {
    struct Before {
        std::uint64_t frames;
        glm::vec3 teapotUp;
        Orbit orbit;
    };
    const struct {
        const char* name;
        std::function<void()> step;                       // counted
        std::function<std::string(const Before&)> check;  // not counted: what went wrong, if any
    } kCases[] = {
        {"idle rounds with Animate on, each one repaint and one tick",
         [] { RunRounds(kIdleRounds); },
         [](const Before& before) -> std::string {
             const std::uint64_t frames = Viewer().FramesPresented() - before.frames;
             const double turned = TeapotUpTurnDegrees(before.teapotUp);
             if (frames != kIdleRounds) {
                 return std::to_string(frames) + " frames presented";
             }
             if (std::abs(turned - kIdleRounds * kRollStepDegrees) > 1e-2) {
                 return "the teapot turned " + std::to_string(turned) + " degrees";
             }
             return "";
         }},
        {"orbit step through the camera", [] { Form().GLCamera1->MoveAroundTarget(1.0f, 1.0f); },
         [](const Before& before) -> std::string {
             const Orbit after = CameraOrbit();
             const bool kept = std::abs(after.distance / before.orbit.distance - 1.0) < 1e-5;
             const bool pitched =
                 std::abs(after.polarDegrees - before.orbit.polarDegrees - 1.0) < 1e-3;
             const bool turned =
                 std::abs(std::abs(HeadingChange(before.orbit, after)) - 1.0) < 1e-3;
             return kept && pitched && turned ? "" : "the camera did not move by 1 and 1 degrees";
         }},
        {"zoom step through the camera", [] { Form().GLCamera1->AdjustDistanceToTarget(1.1f); },
         [](const Before& before) -> std::string {
             const double ratio = CameraOrbit().distance / before.orbit.distance;
             return std::abs(ratio - 1.1) < 1e-5 ? "" : "distance ratio " + std::to_string(ratio);
         }},
        {"drag with the left button through the viewer's mouse handlers",
         [] {
             Form().GLSceneViewer1->DoMouseDown(ui::TMouseButton::mbLeft, {ui::ssLeft}, 200, 150);
             Form().GLSceneViewer1->DoMouseMove({ui::ssLeft}, 203, 148);
         },
         [](const Before& before) -> std::string {
             // Anchor minus position: 2 pixels of pitch and -3 of turn, a degree each.
             const Orbit after = CameraOrbit();
             const bool anchored = Form().DragAnchorX() == 203 && Form().DragAnchorY() == 148;
             const bool pitched =
                 std::abs(after.polarDegrees - before.orbit.polarDegrees - 2.0) < 1e-3;
             const bool turned =
                 std::abs(std::abs(HeadingChange(before.orbit, after)) - 3.0) < 1e-3;
             return anchored && pitched && turned ? "" : "the drag did not move the camera";
         }},
        {"one wheel notch through the form's handler",
         [] {
             Form().DoMouseWheel({}, 120, ui::TPoint{0, 0});
         },
         [](const Before& before) -> std::string {
             const double ratio = CameraOrbit().distance / before.orbit.distance;
             return std::abs(ratio - kWheelRatio) < 1e-5
                        ? ""
                        : "distance ratio " + std::to_string(ratio);
         }},
        {"the frame after the camera moved, and its tick", [] { RunRounds(1); },
         [](const Before& before) -> std::string {
             const std::uint64_t frames = Viewer().FramesPresented() - before.frames;
             return frames == 1 ? "" : std::to_string(frames) + " frames presented";
         }},
    };
    for (const auto& c : kCases) {
        const Before before{Viewer().FramesPresented(), Form().GLTeapot1->Up().AsVector3(),
                            CameraOrbit()};
        perf::AllocationCounter counter;
        c.step();
        counter.Stop();
        std::printf("[ counted  ] %s: %zu allocations\n", c.name, counter.Count());
        EXPECT_EQ(c.check(before), "") << c.name;
        EXPECT_EQ(counter.Count(), 0u) << c.name << "\n" << counter.CallStacks();
    }
    EXPECT_TRUE(gReports->Reports().empty()) << gReports->Joined();
}

}  // namespace
