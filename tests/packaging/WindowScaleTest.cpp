#include <chrono>

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include "ChildProcess.h"
#include "DesignedWindow.h"
#include "ExternalProgram.h"
#include "PictureChecks.h"
#include "ProgramWindow.h"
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

// The program itself, started with a scale factor: its window grows by the factor in screen
// pixels, and its 3D view shows the same picture at the factor times the positions.
TEST(WindowScaleTest, ScaleFactorEnlargesTheWindowAndKeepsTheView) {
    const struct { int scale; } kCases[] = {{1}, {2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("QT_SCALE_FACTOR=" + std::to_string(c.scale));
        const testsupport::XDisplay display(kDisplayPatience);
        ASSERT_TRUE(display.IsOpen()) << "no X display";
        testsupport::ProgramWindow window(
            ViewerProgram(),
            testsupport::ChildEnvironment().Set("QT_SCALE_FACTOR", QString::number(c.scale)),
            display);
        testsupport::ChildProcess& viewer = window.Process();
        ASSERT_TRUE(viewer.Running()) << viewer.Status();
        ASSERT_TRUE(window.WaitUntilShown(kWindowWaitMs))
            << "no window titled \"" << testsupport::Designed().caption << "\"; the program is "
            << viewer.Status() << "\n"
            << viewer.Output();
        EXPECT_EQ(window.Placement().width(), kClientWidth * c.scale);
        EXPECT_EQ(window.Placement().height(), kClientHeight * c.scale);

        // The first frame arrives some time after the window shows; wait for it, then check.
        const QRect view(0, 0, kViewWidth * c.scale, kViewHeight * c.scale);
        QString misses = "no picture of the screen";
        const QDeadlineTimer deadline(kFrameWaitMs);
        while (!misses.isEmpty() && !deadline.hasExpired()) {
            const QImage screen = window.Shot(view);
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
