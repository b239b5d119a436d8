#pragma once

#include <optional>
#include <string_view>

namespace render {

// How edges are smoothed: the one place to change it. On a graphics card multisampling smooths
// every edge almost for free; a software rasteriser pays for every sample (four samples cost it
// half to three quarters of its frame rate), so there the lines are smoothed by coverage, and so
// are the solids' outlines, by coverage-smoothed lines along them. The pass over the finished
// picture that can take their place costs such a rasteriser more: it has to finish the picture
// half way through the frame to read it.
struct Smoothing {
    int samples = 0;           // samples per pixel of the drawing buffer; 0: draw into the target
    bool smoothLines = false;  // coverage-smoothed wire cube and axes
    bool edgePass = false;     // the solids' edges smoothed after drawing (without multisampling)
    bool smoothOutlines = false;  // coverage-smoothed lines along the solids' outlines
    bool operator==(const Smoothing&) const = default;
};

inline constexpr Smoothing kGpuSmoothing{4, false, false, false};
inline constexpr Smoothing kSoftwareSmoothing{0, true, false, true};

// Dotted lines: one dot and one gap, in logical pixels.
inline constexpr float kDotPeriod = 4.0f;

// Whether the OpenGL renderer string names a rasteriser that runs on the processor.
bool IsSoftwareRenderer(std::string_view glRenderer);

// The smoothing for a renderer, unless one is forced.
Smoothing SmoothingFor(std::string_view glRenderer);

// Forces a smoothing on every renderer made afterwards, for comparing the choices; nullopt goes
// back to choosing by renderer.
void ForceSmoothing(std::optional<Smoothing> smoothing);

}  // namespace render
