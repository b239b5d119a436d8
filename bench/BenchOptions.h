#pragma once

#include <string>

#include "FrameMeter.h"

namespace bench {

// The arguments of the frame-rate programs, each as key=value:
//   size=<width>x<height>   the drawn area in logical pixels (default 576x426)
//   samples=<n>             multisampling of the floors (default 0)
//   smoothing=<choice>      the program's smoothing: auto (as shipped: chosen by renderer),
//                           none, lines, edges, lines+edges, msaa<n> or msaa<n>+lines, any
//                           of them followed by +outlines
//   warmup=<seconds>        measure=<seconds>
//   mode=<what>             frames (the frame rate while animating, the default), rest (the CPU
//                           and the main thread's wake-ups with Animate off and no input),
//                           latency (input to frame) or tour (the resident set after a tour of
//                           zooming and scaling that ends where it began, and each step's wait
//                           for the detail it wants; animating, the gaps between frames through
//                           it and through the measured seconds of rolling before it)
//   animate=<0|1>           whether Animate is on in the latency and tour modes (default 0)
//   events=<n>              drag moves and as many wheel notches for the latency (default 200)
struct BenchOptions {
    enum class Mode { Frames, Rest, Latency, Tour };

    int width = 576;
    int height = 426;
    int samples = 0;
    std::string smoothing = "auto";
    MeterSettings meter;
    Mode mode = Mode::Frames;
    bool animate = false;
    int events = 200;
};

// Throws std::invalid_argument with a usage line for anything it does not understand.
BenchOptions ParseBenchOptions(int argc, char** argv);

// The one machine-readable result line: key=value pairs separated by spaces, the renderer
// string quoted.
std::string ResultLine(const BenchOptions& options, const FrameMeasurement& measurement,
                       int actualSamples, const std::string& renderer);

}  // namespace bench
