#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "InputDriver.h"

namespace bench {

// Watches the objects it is installed on (the viewer's window, the buttons) for the driver's
// events and the viewer for the frames that show them: for each event, the time from its sending
// to the end of the first frame presented after it arrived, and from its arrival to that frame's
// end. Once a frame has shown an event, the driver may send the next. Besides, for each event,
// the time and the frames from its arrival to the end of the first frame that draws everything at
// the level of detail its view wants: the same frame while levels are built when first wanted,
// later ones where a level arrives after frames drawn with the level held before.
class LatencyProbe : public QObject {
  public:
    explicit LatencyProbe(InputDriver& driver);

    // At the end of each presented frame; whether it drew everything at the detail wanted.
    void FramePresented(bool detailShown);
    bool Done() const { return FShownEvents == FDriver.Total() && FAwaitingDetail.empty(); }

    // Milliseconds, one per event, in the order sent.
    const std::vector<double>& SendToFrame() const { return FSendToFrame; }
    const std::vector<double>& ArrivalToFrame() const { return FArrivalToFrame; }
    const std::vector<double>& ServerToFrame() const { return FServerToFrame; }
    const std::vector<double>& ArrivalToDetail() const { return FArrivalToDetail; }
    // Frames presented from each event's arrival up to the one drawing the detail wanted.
    const std::vector<int>& FramesToDetail() const { return FFramesToDetail; }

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

    // Events arrived whose view's detail no frame has drawn yet.
    struct AwaitingDetail {
        double arrivedAt;
        int frames;  // presented since it arrived
    };
    void NoteDetail(bool detailShown, double now);
    std::vector<AwaitingDetail> FAwaitingDetail;
    std::vector<double> FArrivalToDetail;
    std::vector<int> FFramesToDetail;
};

}  // namespace bench
