#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "ChildProcess.h"
#include "XDisplay.h"

namespace testsupport {

// The environment for the program on the X display at one screen pixel per logical pixel,
// whatever scaling the caller has set.
ChildEnvironment UnscaledOnX();

// The program started as a separate process, and its main window on the X display: found by the
// designed caption and the program's process id, and seen through screenshots of the screen.
class ProgramWindow {
  public:
    ProgramWindow(const QString& program, const ChildEnvironment& environment,
                  const XDisplay& display);

    // Waits until the window is shown; false when the program ends or the time runs out first.
    bool WaitUntilShown(int timeoutMs);
    // The window's client area on the screen, and the window, once shown.
    const QRect& Placement() const { return FPlacement; }
    XWindowId Window() const { return FWindow; }
    // What the window shows now: all of it, or the part `area` in window pixels.
    QImage Shot() const;
    QImage Shot(const QRect& area) const;

    ChildProcess& Process() { return FProcess; }

  private:
    const XDisplay& FDisplay;
    ChildProcess FProcess;
    QRect FPlacement;
    XWindowId FWindow = 0;
};

}  // namespace testsupport
