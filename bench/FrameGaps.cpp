/*
 * While recording, the end of each frame is timed against the one before; Start() forgets the
 * earlier frame, so no gap reaches back across a pause.
 */
#include "FrameGaps.h"

#include <utility>

#include "ProcessStats.h"

namespace bench {

void FrameGaps::Start() {
    FGapsMs.clear();
    FFramed = false;
    FRecording = true;
}

std::vector<double> FrameGaps::Take() {
    FRecording = false;
    return std::exchange(FGapsMs, {});
}

void FrameGaps::FramePresented() {
    if (!FRecording) {
        return;
    }
    const double now = WallSeconds();
    if (FFramed) {
        FGapsMs.push_back((now - FLastFrame) * 1000.0);
    }
    FFramed = true;
    FLastFrame = now;
}

}  // namespace bench
