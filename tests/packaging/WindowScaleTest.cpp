#include <chrono>
#include <optional>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include "ChildProcess.h"
#include "DesignedWindow.h"
#include "ExternalProgram.h"
#include "PictureChecks.h"
#include "ScreenGrab.h"
#include "XDisplay.h"

namespace packaging_test {
namespace {

const int kViewWidth = testsupport::Designed().viewerWidth;
const int kViewHeight = testsupport::Designed().viewerHeight;
const int kClientWidth = testsupport::Designed().clientWidth;
const int kClientHeight = testsupport::Designed().clientHeight;
constexpr int kCornerRadius = 2;  // device pixels
constexpr int kWindowWaitMs = 20000;
constexpr int kFrameWaitMs = 20000;
constexpr unsigned long kPollIntervalMs = 200;
constexpr std::chrono::milliseconds kDisplayPatience(5000);

// Where the program's window is on the screen, once it shows one with the designed caption.
std::optional<QRect> WaitForWindow(const testsupport::XDisplay& display,
                                   const testsupport::ChildProcess& program) {
    const QDeadlineTimer deadline(kWindowWaitMs);
    while (!deadline.hasExpired() && program.Running()) {
        const std::optional<testsupport::XWindowId> window =
            display.FindTopLevel(testsupport::Designed().caption, program.Pid());
        if (window) {
            return display.Placement(*window);
        }
        QThread::msleep(kPollIntervalMs);
    }
    return std::nullopt;
}

// The program itself, started with a scale factor: its window grows by the factor in screen
// pixels, and its 3D view shows the same picture at the factor times the positions.
TEST(WindowScaleTest, ScaleFactorEnlargesTheWindowAndKeepsTheView) {
    const struct { int scale; } kCases[] = {{1}, {2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("QT_SCALE_FACTOR=" + std::to_string(c.scale));
        const testsupport::XDisplay display(kDisplayPatience);
        ASSERT_TRUE(display.IsOpen()) << "no X display";
        testsupport::ChildProcess viewer(
            ViewerProgram(), {},
            testsupport::ChildEnvironment().Set("QT_SCALE_FACTOR", QString::number(c.scale)));
        ASSERT_TRUE(viewer.Running()) << viewer.Status();
        const std::optional<QRect> window = WaitForWindow(display, viewer);
        ASSERT_TRUE(window.has_value()) << "no window titled \"" << testsupport::Designed().caption
                                        << "\"; the program is " << viewer.Status() << "\n"
                                        << viewer.Output();
        EXPECT_EQ(window->width(), kClientWidth * c.scale);
        EXPECT_EQ(window->height(), kClientHeight * c.scale);

        // The first frame arrives some time after the window shows; wait for it, then check.
        const QRect view(window->topLeft(), QSize(kViewWidth * c.scale, kViewHeight * c.scale));
        QString misses = "no picture of the screen";
        const QDeadlineTimer deadline(kFrameWaitMs);
        while (!misses.isEmpty() && !deadline.hasExpired()) {
            const QImage screen = testsupport::GrabScreen(view);
            if (!screen.isNull()) {
                misses = CubeCornerMisses(screen, kViewWidth, kViewHeight, c.scale, kCornerRadius);
            }
            if (!misses.isEmpty()) {
                QThread::msleep(kPollIntervalMs);
            }
        }
        EXPECT_TRUE(misses.isEmpty()) << misses.toStdString() << viewer.Output();
        EXPECT_TRUE(viewer.Running()) << viewer.Status() << "\n" << viewer.Output();
    }
}

}  // namespace
}  // namespace packaging_test
