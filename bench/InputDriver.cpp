#include "InputDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <random>

#include "ProcessStats.h"

namespace bench {

namespace {

constexpr unsigned kLeftButton = 1;
constexpr unsigned kWheelAway = 4;
constexpr unsigned kWheelToward = 5;
constexpr int kDragStep = 3;
constexpr double kFrameTimeoutSeconds = 2.0;

}  // namespace

InputDriver::InputDriver(int centreX, int centreY, int eventsPerKind)
    : FCentreX(centreX),
      FCentreY(centreY),
      FEventsPerKind(eventsPerKind),
      FSentAt(static_cast<std::size_t>(2 * eventsPerKind), 0.0) {}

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

void InputDriver::Run() {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        FFailure = "no display with the XTEST extension";
        FFailed.store(true, std::memory_order_release);
        if (display != nullptr) {
            XCloseDisplay(display);
        }
        return;
    }
    const int screen = DefaultScreen(display);
    const auto send = [&](auto fake) {
        fake();
        XSync(display, False);
    };
    send([&] { XTestFakeMotionEvent(display, screen, FCentreX, FCentreY, CurrentTime); });
    send([&] { XTestFakeButtonEvent(display, kLeftButton, True, CurrentTime); });
    std::mt19937 random(20120620);
    std::uniform_int_distribution<int> pauseMicroseconds(1000, 20000);
    for (int i = 0; i < Total() && !FStop; ++i) {
        // Wait for the frame that shows the previous event.
        const double waitStart = WallSeconds();
        while (Shown() < i && !FStop) {
            if (WallSeconds() - waitStart > kFrameTimeoutSeconds) {
                FFailure = "no frame showed input event " + std::to_string(i - 1);
                FFailed.store(true, std::memory_order_release);
                FStop = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (FStop) {
            break;
        }
        if (i == FEventsPerKind) {
            send([&] { XTestFakeButtonEvent(display, kLeftButton, False, CurrentTime); });
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        FSentAt[static_cast<std::size_t>(i)] = WallSeconds();
        FSent.store(i + 1, std::memory_order_release);
        if (KindOf(i) == Kind::DragMove) {
            const int x = FCentreX + (i % 2 == 0 ? kDragStep : 0);
            send([&] { XTestFakeMotionEvent(display, screen, x, FCentreY, CurrentTime); });
        } else {
            const unsigned button = i % 2 == 0 ? kWheelAway : kWheelToward;
            send([&] { XTestFakeButtonEvent(display, button, True, CurrentTime); });
            send([&] { XTestFakeButtonEvent(display, button, False, CurrentTime); });
        }
    }
    XCloseDisplay(display);
}

}  // namespace bench
