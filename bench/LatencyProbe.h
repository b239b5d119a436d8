#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "InputDriver.h"

namespace bench {

// Watches the viewer's window for the driver's events and the frames that show them: for each
// event, the time from its sending to the end of the first frame presented after it reached the
// window, and from its reaching the window to that frame's end.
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
