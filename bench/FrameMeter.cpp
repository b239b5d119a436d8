/*
 * Steps through four phases, driven solely by calls to FramePresented(), at most one change per
 * call. Warm-up and measuring therefore both end on a frame, never between two.
 */
#include "FrameMeter.h"

#include <algorithm>

#include "ProcessStats.h"

namespace bench {

FrameMeter::FrameMeter(MeterSettings settings) : FSettings(settings) {}

void FrameMeter::FramePresented() {
    const double now = WallSeconds();
    // The first frame has no predecessor, so gaps count from the second, through warm-up and
    // measuring alike.
    if (FPhase != Phase::WaitingForFirstFrame && FEarlyFrames < kEarlyFrames) {
        ++FEarlyFrames;
        FResult.earlyGapMaxSeconds = std::max(FResult.earlyGapMaxSeconds, now - FLastFrame);
    }
    FLastFrame = now;
    switch (FPhase) {
        case Phase::WaitingForFirstFrame:
            FResult.firstFrameSeconds = SecondsSinceProcessStart();
            FWarmupEnd = now + FSettings.warmupSeconds;
            FPhase = Phase::WarmingUp;
            break;
        case Phase::WarmingUp:
            if (now >= FWarmupEnd) {
                FWindowStart = now;
                FCpuStart = ProcessCpuSeconds();
                FPhase = Phase::Measuring;
            }
            break;
        case Phase::Measuring:
            // The frame that opened the window is not counted: with measureSeconds 3 and frames at
            // 0, 1, 2 and 3 s, three are counted.
            ++FResult.frames;
            if (now - FWindowStart >= FSettings.measureSeconds) {
                FResult.cpuSeconds = ProcessCpuSeconds() - FCpuStart;
                FResult.seconds = WallSeconds() - FWindowStart;
                FPhase = Phase::Done;
            }
            break;
        case Phase::Done:
            break;
    }
}

}  // namespace bench
