/*
 * Picks a smoothing setup from the driver's renderer string and sample limit, with an explicit
 * wish taking precedence over the string.
 */
#include "render/Smoothing.h"

#include <algorithm>
#include <array>

namespace render {

bool IsSoftwareRenderer(std::string_view glRenderer) {
    constexpr std::array<std::string_view, 4> kSoftware{"llvmpipe", "softpipe", "SwiftShader",
                                                        "Software Rasterizer"};
    for (std::string_view name : kSoftware) {
        if (glRenderer.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

Smoothing SmoothingFor(std::string_view glRenderer, int maxSamples,
                       std::optional<Smoothing> wanted) {
    Smoothing smoothing =
        wanted.value_or(IsSoftwareRenderer(glRenderer) ? kSoftwareSmoothing : kGpuSmoothing);
    // A request for 4 samples becomes 2 when maxSamples is 2; when it is 1, the whole setup is
    // replaced, even a wanted one. Requests for 0 or 1 pass unchanged.
    if (smoothing.samples > 1) {
        smoothing.samples = std::min(smoothing.samples, maxSamples);
        if (smoothing.samples < 2) {
            return kSoftwareSmoothing;
        }
    }
    return smoothing;
}

}  // namespace render
