#pragma once

#include <cstdint>

namespace bench {

struct MeterSettings {
    double warmupSeconds = 1.0;   // from the first frame on, not measured
    double measureSeconds = 3.0;  // then measured
};

// What was measured over the window: frames presented, wall and process CPU time between the
// frame that opened the window and the one that closed it, and when the first frame came.
struct FrameMeasurement {
    std::uint64_t frames = 0;
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double firstFrameSeconds = 0.0;  // since the process started
    // The longest gap between presented frames over the kEarlyFrames after the first: the work
    // a program leaves for its first frames after the one that opened the window.
    double earlyGapMaxSeconds = 0.0;

    double FramesPerSecond() const { return seconds > 0.0 ? frames / seconds : 0.0; }
    double CpuMsPerFrame() const { return frames > 0 ? cpuSeconds * 1000.0 / frames : 0.0; }
};

// Fed with every presented frame: notes the first one, lets the warm-up pass, then measures
// from one frame to the first frame at least measureSeconds later, so that the count and the
// times cover exactly the same frames.
class FrameMeter {
  public:
    static constexpr int kEarlyFrames = 20;

    explicit FrameMeter(MeterSettings settings);

    void FramePresented();
    bool Done() const { return FPhase == Phase::Done; }
    const FrameMeasurement& Measurement() const { return FResult; }

  private:
    enum class Phase { WaitingForFirstFrame, WarmingUp, Measuring, Done };

    MeterSettings FSettings;
    Phase FPhase = Phase::WaitingForFirstFrame;
    double FWarmupEnd = 0.0;
    double FWindowStart = 0.0;
    double FCpuStart = 0.0;
    double FLastFrame = 0.0;
    int FEarlyFrames = 0;
    FrameMeasurement FResult;
};

}  // namespace bench
