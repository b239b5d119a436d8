#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// One event of scripted pointer input, at a point of the screen (global coordinates).
struct InputStep {
    enum class Kind { DragMove, WheelAway, WheelToward, Click };

    Kind kind;
    int x;
    int y;
};

// Real pointer input, sent through the XTEST extension from a thread of its own with its own
// display connection: the steps of a script, each sent only once the frame showing the one before
// has been presented, after a pause of random length so that events land at every phase of the
// frame being drawn. Before a step the pointer is brought where the step needs it: the left
// button is pressed for the first of a run of drag moves and let go after the last, and the
// pointer moves to a wheel notch's or a click's point. Those preparations are not steps.
class InputDriver {
  public:
    // The pointer starts at (startX, startY).
    InputDriver(int startX, int startY, std::vector<InputStep> steps);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    void Start();
    // Called on the program's thread at the end of the frame that shows the last step sent.
    void EventShown() { FShown.fetch_add(1, std::memory_order_release); }
    int Sent() const { return FSent.load(std::memory_order_acquire); }
    int Shown() const { return FShown.load(std::memory_order_acquire); }
    int Total() const { return static_cast<int>(FSteps.size()); }
    // Monotonic seconds at which step i left for the display server.
    double SentAt(int step) const { return FSentAt[static_cast<std::size_t>(step)]; }
    // Empty unless the driver gave up (no display, no XTEST, a frame that never came).
    std::string Failure() const;

  private:
    void Run();
    bool WaitUntilShown(int steps);
    void Fail(const std::string& why);

    int FStartX;
    int FStartY;
    std::vector<InputStep> FSteps;
    std::vector<double> FSentAt;
    std::atomic<int> FSent{0};
    std::atomic<int> FShown{0};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FFailed{false};
    std::string FFailure;  // written before FFailed is set
    std::thread FThread;
};

}  // namespace bench
