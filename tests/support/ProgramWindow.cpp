/*
 * Starts a program as a child process and polls the X display until a window with the designed
 * caption and the child's process id can be placed. That placement is stored, and both screenshots
 * are cut from the screen there, so WaitUntilShown has to succeed first; a later move is not
 * followed until it is called again.
 */
#include "ProgramWindow.h"

#include <optional>

#include <QDeadlineTimer>
#include <QThread>

#include "DesignedWindow.h"
#include "ScreenGrab.h"
#include "XDisplay.h"

namespace testsupport {

namespace {

constexpr unsigned long kPollIntervalMs = 100;

}  // namespace

ChildEnvironment UnscaledOnX() {
    return ChildEnvironment()
        .Set("QT_QPA_PLATFORM", "xcb")
        .Unset("QT_SCALE_FACTOR")
        .Unset("QT_SCREEN_SCALE_FACTORS")
        .Unset("QT_ENABLE_HIGHDPI_SCALING")
        .Unset("QT_USE_PHYSICAL_DPI");
}

ProgramWindow::ProgramWindow(const QString& program, const ChildEnvironment& environment,
                             const XDisplay& display)
    : FDisplay(display), FProcess(program, {}, environment) {}

bool ProgramWindow::WaitUntilShown(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (FProcess.Running()) {
        const std::optional<XWindowId> window =
            FDisplay.FindTopLevel(Designed().caption, FProcess.Pid());
        const std::optional<QRect> placement = window ? FDisplay.Placement(*window) : std::nullopt;
        if (placement) {
            FPlacement = *placement;
            FWindow = *window;
            return true;
        }
        // Tested after the search, so even a timeout of 0 looks once.
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kPollIntervalMs);
    }
    return false;
}

QImage ProgramWindow::Shot() const {
    return GrabScreen(FPlacement);
}

QImage ProgramWindow::Shot(const QRect& area) const {
    // With the window at (100, 50), an area starting at (10, 20) is grabbed from (110, 70).
    return GrabScreen(area.translated(FPlacement.topLeft()));
}

}  // namespace testsupport
