#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// Real pointer input for the latency measurement, sent through the XTEST extension from a thread
// of its own with its own display connection: a left-button drag of alternating 3-pixel steps,
// then wheel notches alternating away and toward. Each event is sent only once the frame showing
// the one before has been presented, after a pause of random length so that events land at every
// phase of the frame being drawn.
class InputDriver {
  public:
    enum class Kind { DragMove, WheelNotch };

    InputDriver(int centreX, int centreY, int eventsPerKind);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    void Start();
    // Called on the program's thread at the end of the frame that shows the last event sent.
    void EventShown() { FShown.fetch_add(1, std::memory_order_release); }
    int Sent() const { return FSent.load(std::memory_order_acquire); }
    int Shown() const { return FShown.load(std::memory_order_acquire); }
    int Total() const { return 2 * FEventsPerKind; }
    Kind KindOf(int event) const {
        return event < FEventsPerKind ? Kind::DragMove : Kind::WheelNotch;
    }
    // Monotonic seconds at which event i left for the display server.
    double SentAt(int event) const { return FSentAt[static_cast<std::size_t>(event)]; }
    // Empty unless the driver gave up (no display, no XTEST, a frame that never came).
    std::string Failure() const;

  private:
    void Run();

    int FCentreX;
    int FCentreY;
    int FEventsPerKind;
    std::vector<double> FSentAt;
    std::atomic<int> FSent{0};
    std::atomic<int> FShown{0};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FFailed{false};
    std::string FFailure;  // written before FFailed is set
    std::thread FThread;
};

}  // namespace bench
