#pragma once

#include <vector>

namespace bench {

// The time between one presented frame and the next, noted while recording: each gap in
// milliseconds, in the order the frames came, the first one ending at the second frame presented
// after Start().
class FrameGaps {
  public:
    void Start();
    // Stops recording and hands over the gaps recorded since Start().
    std::vector<double> Take();
    // At the end of each presented frame.
    void FramePresented();

  private:
    bool FRecording = false;
    bool FFramed = false;  // a frame was presented since Start()
    double FLastFrame = 0.0;
    std::vector<double> FGapsMs;
};

}  // namespace bench
