#pragma once

#include <string>

#include "FrameMeter.h"

namespace bench {

// The arguments of the frame-rate programs, each as key=value:
//   size=<width>x<height>   the drawn area in logical pixels (default 576x426)
//   samples=<n>             multisampling of the floors (default 0)
//   smoothing=<choice>      the program's smoothing: auto (as shipped: chosen by renderer),
//                           none, lines, msaa<n> or msaa<n>+lines
//   warmup=<seconds>        measure=<seconds>
struct BenchOptions {
    int width = 576;
    int height = 426;
    int samples = 0;
    std::string smoothing = "auto";
    MeterSettings meter;
};

// Throws std::invalid_argument with a usage line for anything it does not understand.
BenchOptions ParseBenchOptions(int argc, char** argv);

// The one machine-readable result line: key=value pairs separated by spaces, the renderer
// string quoted.
std::string ResultLine(const BenchOptions& options, const FrameMeasurement& measurement,
                       int actualSamples, const std::string& renderer);

}  // namespace bench
