// Starts the viewer in a real window on the X display and saves a picture of the window's whole
// client area, the 3D view and the panel below it, as a user sees it once the scene is drawn: for
// the README screenshot.
//
//   grab_window PROGRAM OUTPUT.png
//
// The window is given the keyboard focus, as a window manager does when it shows a window, and
// its picture is taken once it has come to rest. Run it on a display of its own (a virtual one):
// the picture is what the screen shows there, other windows included.

#include <chrono>
#include <iostream>
#include <optional>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QThread>

#include "ChildProcess.h"
#include "DesignedWindow.h"
#include "Pixels.h"
#include "ProgramWindow.h"
#include "XDisplay.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kGrabError = 1;
constexpr std::chrono::milliseconds kDisplayPatience(5000);
constexpr int kShowTimeoutMs = 20000;
constexpr int kRestTimeoutMs = 20000;
constexpr unsigned long kPollIntervalMs = 200;
// Pictures this many polls in a row alike: the window has come to rest.
constexpr int kRestingPolls = 3;

// The scene has been drawn once the view shows its white wire cube.
bool SceneDrawn(const QImage& window) {
    const QRect view(0, 0, testsupport::Designed().viewerWidth,
                     testsupport::Designed().viewerHeight);
    return testsupport::CountIn(window, view, [](const testsupport::Rgb& pixel) {
               return pixel.Lowest() >= 0xC0;
           }) > 0;
}

// The window's picture once the scene is drawn and nothing changes any more; none if that does
// not happen in time.
std::optional<QImage> RestingPicture(const testsupport::ProgramWindow& window) {
    const QDeadlineTimer deadline(kRestTimeoutMs);
    QImage previous;
    int alike = 0;
    while (!deadline.hasExpired()) {
        const QImage current = window.Shot();
        alike = SceneDrawn(current) && current == previous ? alike + 1 : 0;
        if (alike == kRestingPolls) {
            return current;
        }
        previous = current;
        QThread::msleep(kPollIntervalMs);
    }
    return std::nullopt;
}

int Grab(const QString& program, const QString& output) {
    const testsupport::XDisplay display(kDisplayPatience);
    if (!display.IsOpen()) {
        std::cerr << "grab_window: no X display\n";
        return kGrabError;
    }
    testsupport::ProgramWindow window(program, testsupport::UnscaledOnX(), display);
    if (!window.WaitUntilShown(kShowTimeoutMs)) {
        std::cerr << "grab_window: no window titled \"" << testsupport::Designed().caption
                  << "\" appeared; the program is " << window.Process().Status() << "\n"
                  << window.Process().Output();
        return kGrabError;
    }
    display.Focus(window.Window());
    const std::optional<QImage> picture = RestingPicture(window);
    if (!picture) {
        std::cerr << "grab_window: the window did not show the scene at rest in time; the program "
                     "is "
                  << window.Process().Status() << "\n"
                  << window.Process().Output();
        return kGrabError;
    }
    if (!picture->save(output, "PNG")) {
        std::cerr << "grab_window: cannot write " << output.toStdString() << "\n";
        return kGrabError;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: grab_window PROGRAM OUTPUT.png\n";
        return kUsageError;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QGuiApplication application(argc, argv);  // grabbing the screen needs it
    return Grab(program, output);
}
