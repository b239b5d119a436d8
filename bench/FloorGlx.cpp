// The lowest cost of a frame on this display: a bare GLX window that only clears and swaps.

#include <cstdio>
#include <exception>

#include "BenchOptions.h"
#include "GlxWindow.h"

int main(int argc, char** argv) {
    try {
        const bench::BenchOptions options = bench::ParseBenchOptions(argc, argv);
        bench::GlxWindow window(options.width, options.height, options.samples);
        window.WaitUntilMapped();
        bench::FrameMeter meter(options.meter);
        while (!meter.Done()) {
            window.DrainEvents();
            window.ClearAndSwap();
            meter.FramePresented();
        }
        std::printf("%s\n", bench::ResultLine(options, meter.Measurement(), window.Samples(),
                                              window.Renderer())
                                .c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "floor_glx: %s\n", e.what());
        return 1;
    }
}
