/*
 * Pairs each input step with the frame that shows it. The event filter notes a step's arrival, the
 * next FramePresented() turns it into latencies and then tells the driver, which frees it to send
 * another. Waiting for detail is tracked apart, since it may outlast that frame.
 */
#include "LatencyProbe.h"

#include <QMouseEvent>

#include "ProcessStats.h"

namespace bench {

LatencyProbe::LatencyProbe(InputDriver& driver) : FDriver(driver) {
    FSendToFrame.reserve(static_cast<std::size_t>(driver.Total()));
    FArrivalToFrame.reserve(static_cast<std::size_t>(driver.Total()));
    FArrivalToDetail.reserve(static_cast<std::size_t>(driver.Total()));
    FFramesToDetail.reserve(static_cast<std::size_t>(driver.Total()));
}

bool LatencyProbe::eventFilter(QObject*, QEvent* event) {
    // A click counts when its button is let go, as that is when the button acts.
    const bool dragMove = event->type() == QEvent::MouseMove &&
                          (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    const bool stepEvent =
        dragMove || event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonRelease;
    // Sent() is ahead only until a step's first matching event; later ones leave its arrival time
    // alone.
    if (stepEvent && FArrivedEvents < FDriver.Sent()) {
        FArrivedEvents = FDriver.Sent();
        FArrivedAt = WallSeconds();
        FServerTimestamp = static_cast<QInputEvent*>(event)->timestamp();
        FAwaitingDetail.push_back({FArrivedAt, 0});
    }
    // The event still goes on to the watched object.
    return false;
}

void LatencyProbe::NoteDetail(bool detailShown, double now) {
    for (AwaitingDetail& awaiting : FAwaitingDetail) {
        // The current frame counts too, so detail shown at once gives 1.
        ++awaiting.frames;
        if (detailShown) {
            FArrivalToDetail.push_back((now - awaiting.arrivedAt) * 1000.0);
            FFramesToDetail.push_back(awaiting.frames);
        }
    }
    if (detailShown) {
        FAwaitingDetail.clear();
    }
}

void LatencyProbe::FramePresented(bool detailShown) {
    const double now = WallSeconds();
    NoteDetail(detailShown, now);
    if (FArrivedEvents <= FShownEvents) {
        return;
    }
    const int event = FArrivedEvents - 1;
    FSendToFrame.push_back((now - FDriver.SentAt(event)) * 1000.0);
    FArrivalToFrame.push_back((now - FArrivedAt) * 1000.0);
    // The X server stamps events with its monotonic clock in whole milliseconds.
    const auto nowMs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now * 1000.0));
    // Unsigned 32-bit subtraction survives the wrap of the millisecond clock: 4 minus 4294967290
    // gives 10.
    FServerToFrame.push_back(
        static_cast<double>(nowMs - static_cast<std::uint32_t>(FServerTimestamp)));
    FShownEvents = FArrivedEvents;
    FDriver.EventShown();
}

}  // namespace bench
