#include "render/Smoothing.h"

#include <array>

namespace render {

namespace {

std::optional<Smoothing> gForced;

}  // namespace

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

Smoothing SmoothingFor(std::string_view glRenderer) {
    if (gForced) {
        return *gForced;
    }
    return IsSoftwareRenderer(glRenderer) ? kSoftwareSmoothing : kGpuSmoothing;
}

void ForceSmoothing(std::optional<Smoothing> smoothing) {
    gForced = smoothing;
}

}  // namespace render
