#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "InputDriver.h"

namespace bench {

// Watches the objects it is installed on (the viewer's window, the buttons) for the driver's
// events and the viewer for the frames that show them: for each event, the time from its sending
// to the end of the first frame presented after it arrived, and from its arrival to that frame's
// end. Once a frame has shown an event, the driver may send the next.
class LatencyProbe : public QObject {
  public:
    explicit LatencyProbe(InputDriver& driver);

    // At the end of each presented frame.
    void FramePresented();
    bool Done() const { return FShownEvents == FDriver.Total(); }

    // Milliseconds, one per event, in the order sent.
    const std::vector<double>& SendToFrame() const { return FSendToFrame; }
    const std::vector<double>& ArrivalToFrame() const { return FArrivalToFrame; }
    const std::vector<double>& ServerToFrame() const { return FServerToFrame; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    InputDriver& FDriver;
    int FArrivedEvents = 0;
    int FShownEvents = 0;
    double FArrivedAt = 0.0;
    std::vector<double> FSendToFrame;
    std::vector<double> FArrivalToFrame;
    std::vector<double> FServerToFrame;
    unsigned long long FServerTimestamp = 0;
};

}  // namespace bench
