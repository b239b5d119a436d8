/*
 * Plays a pointer script into the X server from a worker thread, in step with the frames another
 * thread presents. For each step Run waits until the earlier ones have been shown, prepares the
 * pointer, pauses, records the time and sends. FSent and FShown carry the handshake between the
 * threads, and FStop ends the loop on destruction or failure. The Display is opened, used and
 * closed on the worker alone.
 */
#include "InputDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <random>

#include "ProcessStats.h"

namespace bench {

namespace {

constexpr unsigned kLeftButton = 1;
// The core X protocol has no wheel event: a notch is a press and release of button 4 or 5.
constexpr unsigned kWheelAwayButton = 4;
constexpr unsigned kWheelTowardButton = 5;
// A frame of the finest teapot seen from nearby takes a while on a software renderer.
constexpr double kFrameTimeoutSeconds = 5.0;

// The XTEST pointer, with where it is and whether the left button is held, each event flushed
// to the server at once.
class Pointer {
  public:
    explicit Pointer(Display* display) : FDisplay(display), FScreen(DefaultScreen(display)) {}

    void MoveTo(int x, int y) {
        XTestFakeMotionEvent(FDisplay, FScreen, x, y, CurrentTime);
        XSync(FDisplay, False);
        FX = x;
        FY = y;
    }
    void MoveToUnlessThere(int x, int y) {
        if (x != FX || y != FY) {
            MoveTo(x, y);
        }
    }
    void Button(unsigned button, bool down) {
        XTestFakeButtonEvent(FDisplay, button, down ? True : False, CurrentTime);
        XSync(FDisplay, False);
        if (button == kLeftButton) {
            FLeftHeld = down;
        }
    }
    void HoldLeft(bool held) {
        if (held != FLeftHeld) {
            Button(kLeftButton, held);
        }
    }
    void Press(unsigned button) {
        Button(button, true);
        Button(button, false);
    }

  private:
    Display* FDisplay;
    int FScreen;
    int FX = -1;
    int FY = -1;
    bool FLeftHeld = false;
};

// What comes before a step: the left button held for a drag and let go otherwise, the pointer
// at the point of a notch or a click.
void Prepare(Pointer& pointer, const InputStep& step) {
    // Letting go comes before moving; otherwise the travel to a notch or click after a drag would
    // itself be a drag.
    pointer.HoldLeft(step.kind == InputStep::Kind::DragMove);
    if (step.kind != InputStep::Kind::DragMove) {
        pointer.MoveToUnlessThere(step.x, step.y);
    }
}

void Send(Pointer& pointer, const InputStep& step) {
    switch (step.kind) {
        case InputStep::Kind::DragMove:
            pointer.MoveTo(step.x, step.y);
            break;
        case InputStep::Kind::WheelAway:
            pointer.Press(kWheelAwayButton);
            break;
        case InputStep::Kind::WheelToward:
            pointer.Press(kWheelTowardButton);
            break;
        case InputStep::Kind::Click:
            pointer.Press(kLeftButton);
            break;
    }
}

}  // namespace

InputDriver::InputDriver(int startX, int startY, std::vector<InputStep> steps)
    : FStartX(startX), FStartY(startY), FSteps(std::move(steps)), FSentAt(FSteps.size(), 0.0) {}

InputDriver::~InputDriver() {
    FStop = true;
    if (FThread.joinable()) {
        FThread.join();
    }
}

void InputDriver::Start() {
    FThread = std::thread([this] { Run(); });
}

std::string InputDriver::Failure() const {
    return FFailed.load(std::memory_order_acquire) ? FFailure : std::string();
}

void InputDriver::Fail(const std::string& why) {
    FFailure = why;
    // The release store publishes FFailure: a thread that sees the flag through Failure() also
    // sees the whole text.
    FFailed.store(true, std::memory_order_release);
    FStop = true;
}

// True once that many steps have been shown, false on stop or timeout. Run passes i, so step 0
// does not wait, and a timeout before step 3 names event 2.
bool InputDriver::WaitUntilShown(int steps) {
    const double waitStart = WallSeconds();
    while (Shown() < steps && !FStop) {
        if (WallSeconds() - waitStart > kFrameTimeoutSeconds) {
            Fail("no frame showed input event " + std::to_string(steps - 1));
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return !FStop;
}

void InputDriver::Run() {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        Fail("no display with the XTEST extension");
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return;
    }
    Pointer pointer(display);
    pointer.MoveTo(FStartX, FStartY);
    std::mt19937 random(20120620);
    std::uniform_int_distribution<int> pauseMicroseconds(1000, 20000);
    for (int i = 0; i < Total() && WaitUntilShown(i); ++i) {
        const InputStep& step = FSteps[static_cast<std::size_t>(i)];
        Prepare(pointer, step);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        // Time and count are stored before the event goes out. An event arriving while Sent()
        // still left it out would not be taken as new by LatencyProbe, and the release store makes
        // the time readable to a thread that sees the count.
        FSentAt[static_cast<std::size_t>(i)] = WallSeconds();
        FSent.store(i + 1, std::memory_order_release);
        Send(pointer, step);
    }
    // Also reached after a stop in mid-drag, so the button is not left pressed on the display.
    pointer.HoldLeft(false);
    XCloseDisplay(display);
}

}  // namespace bench
