#pragma once

namespace render {

// How edges are smoothed, in one place. Samples per pixel of the viewer's surface and of
// offscreen images (0 or 1: no multisampling).
inline constexpr int kSampleCount = 4;

// Dotted lines: one dot and one gap, in logical pixels.
inline constexpr float kDotPeriod = 4.0f;

}  // namespace render
