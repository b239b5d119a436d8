/*
 * Turns command-line arguments into a BenchOptions and a finished measurement into one line of
 * text. Parsing starts from the struct's defaults and passes each argument through a single
 * key=value parser, which writes into the shared options, so a repeated key takes its last value.
 * Every refusal leaves as std::invalid_argument carrying the usage text.
 */
#include "BenchOptions.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "ProcessStats.h"

namespace bench {

namespace {

constexpr std::string_view kUsage =
    "arguments: [size=<width>x<height>] [samples=<n>] [smoothing=<choice>] [warmup=<s>] "
    "[measure=<s>] [mode=frames|rest|latency|tour] [animate=0|1] [events=<n>]";

// Being noreturn lets ParseMode end in a call to it without a return value.
[[noreturn]] void Reject(std::string_view argument) {
    throw std::invalid_argument("cannot use '" + std::string(argument) + "'; " +
                                std::string(kUsage));
}

// For "576x426" the 'x' is at index 3, so the width is read from "576" and the height from "426".
// Zero and negative sizes are refused.
void ParseSize(std::string_view value, BenchOptions& options) {
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) {
        Reject(value);
    }
    options.width = std::stoi(std::string(value.substr(0, x)));
    options.height = std::stoi(std::string(value.substr(x + 1)));
    if (options.width <= 0 || options.height <= 0) {
        Reject(value);
    }
}

BenchOptions::Mode ParseMode(std::string_view value) {
    if (value == "frames") {
        return BenchOptions::Mode::Frames;
    }
    if (value == "rest") {
        return BenchOptions::Mode::Rest;
    }
    if (value == "latency") {
        return BenchOptions::Mode::Latency;
    }
    if (value == "tour") {
        return BenchOptions::Mode::Tour;
    }
    Reject(value);
}

void ParseOne(std::string_view argument, BenchOptions& options) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        Reject(argument);
    }
    const std::string_view key = argument.substr(0, equals);
    const std::string value(argument.substr(equals + 1));
    if (key == "size") {
        ParseSize(value, options);
    } else if (key == "samples") {
        options.samples = std::stoi(value);
    } else if (key == "smoothing") {
        // Kept as text without a check; BenchProgram's ParseSmoothing interprets it later and
        // throws on an unknown choice.
        options.smoothing = value;
    } else if (key == "warmup") {
        options.meter.warmupSeconds = std::stod(value);
    } else if (key == "measure") {
        options.meter.measureSeconds = std::stod(value);
    } else if (key == "mode") {
        options.mode = ParseMode(value);
    } else if (key == "animate") {
        options.animate = std::stoi(value) != 0;
    } else if (key == "events") {
        options.events = std::stoi(value);
        if (options.events <= 0) {
            Reject(argument);
        }
    } else {
        Reject(argument);
    }
}

}  // namespace

BenchOptions ParseBenchOptions(int argc, char** argv) {
    BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        try {
            ParseOne(argv[i], options);
        } catch (const std::logic_error&) {  // std::stoi and friends throw these too
            Reject(argv[i]);
        }
    }
    return options;
}

// The size printed is the requested one, while the sample count is what the caller found in use.
// Peak memory is read during this call, not taken from the measurement.
std::string ResultLine(const BenchOptions& options, const FrameMeasurement& measurement,
                       int actualSamples, const std::string& renderer) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "fps=%.2f cpu_ms_per_frame=%.4f first_frame_ms=%.1f early_gap_max_ms=%.2f "
                  "peak_rss_kb=%lld frames=%llu seconds=%.3f size=%dx%d samples=%d",
                  measurement.FramesPerSecond(), measurement.CpuMsPerFrame(),
                  measurement.firstFrameSeconds * 1000.0, measurement.earlyGapMaxSeconds * 1000.0,
                  static_cast<long long>(PeakResidentKb()),
                  static_cast<unsigned long long>(measurement.frames), measurement.seconds,
                  options.width, options.height, actualSamples);
    // Quotes inside the name are dropped so that the closing quote is the only one after the
    // opening. Appending it outside the fixed buffer keeps a long name from being cut.
    std::string quoted;
    for (char c : renderer) {
        if (c != '"') {
            quoted += c;
        }
    }
    return std::string(line) + " renderer=\"" + quoted + "\"";
}

}  // namespace bench
