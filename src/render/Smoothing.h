#pragma once

#include <optional>
#include <string_view>

namespace render {

// How edges are smoothed: the one place to change it. On a graphics card multisampling smooths
// every edge almost for free; a software rasteriser pays for every sample (four samples cost it
// half to three quarters of its frame rate), so there the lines are smoothed by coverage, and so
// are the solids' outlines, by coverage-smoothed lines along them.
struct Smoothing {
    int samples = 0;           // samples per pixel of the drawing buffer; 0: draw into the target
    bool smoothLines = false;  // coverage-smoothed wire cube and axes
    bool smoothOutlines = false;  // coverage-smoothed lines along the solids' outlines
    bool operator==(const Smoothing&) const = default;
};

inline constexpr Smoothing kGpuSmoothing{4, false, false};
inline constexpr Smoothing kSoftwareSmoothing{0, true, true};

// Dotted lines: one dot and one gap, in logical pixels.
inline constexpr float kDotPeriod = 4.0f;

// Whether the OpenGL renderer string names a rasteriser that runs on the processor.
bool IsSoftwareRenderer(std::string_view glRenderer);

// The smoothing for a renderer: `wanted` if given, else the one for its kind. Multisampling is
// asked for within what the driver offers (`maxSamples`, GL_MAX_SAMPLES); a driver that offers
// fewer than two samples smooths as software renderers do.
Smoothing SmoothingFor(std::string_view glRenderer, int maxSamples,
                       std::optional<Smoothing> wanted = std::nullopt);

}  // namespace render
