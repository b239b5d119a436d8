#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <glm/vec2.hpp>

// Reading pictures of the scene: colours, what they show, and the pixels near a place. Positions
// are in pixels from the picture's top left; pixel (i, j) covers [i, i + 1) x [j, j + 1).

namespace testsupport {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    int Lowest() const;
    int Highest() const;
    // How far the channels are apart: 0 for a neutral grey.
    int Spread() const { return Highest() - Lowest(); }
    bool operator==(const Rgb&) const = default;
};

using ColorTest = std::function<bool(const Rgb&)>;

QPoint PixelOf(glm::dvec2 position);
bool Contains(const QImage& image, QPoint pixel);
Rgb ColorAt(const QImage& image, QPoint pixel);

// The scene's surfaces and lines are white material under white light, on black: neutral where
// nothing coloured is blended in. Each picture states how bright and how neutral its white is.
bool IsNeutral(const Rgb& color, int lowestAtLeast, int spreadAtMost);

// A pixel of a white line, drawn offscreen or shown in a window, covered by the line at least
// about half: a 1-pixel line centred on a boundary between pixels lights both at half strength,
// so that is the least a line's brightest pixel has, whichever way lines are smoothed.
bool IsWire(const Rgb& color);
// Smoothing spreads a 1-pixel line over about two pixels: its brightest pixel lies within this
// many pixels of where it projects.
inline constexpr int kLineReach = 2;
// Nothing drawn there: black, give or take a trace of a neighbouring edge's antialiasing.
bool IsBlack(const Rgb& color);
bool IsLit(const Rgb& color);
// Surfaces are white material under white light: red, green and blue (nearly) equal.
bool IsGrey(const Rgb& color);
// A surface of the scene, lit or in shade: grey, and at least about as bright as the scene's
// ambient light alone makes white material (a fifth of white), far above the black background.
bool IsLitSurface(const Rgb& color);
// The caption of an enabled control: near-black text on the control's light face. A disabled
// control's caption is a light grey, far brighter than this.
bool IsEnabledCaption(const Rgb& color);
int Luminance(const Rgb& color);

// Every pixel of the image within `radius` pixels (Chebyshev distance) of `centre`.
std::vector<QPoint> PixelsAround(const QImage& image, QPoint centre, int radius);
bool AnyAround(const QImage& image, glm::dvec2 position, int radius, const ColorTest& test);
int CountAround(const QImage& image, glm::dvec2 position, int radius, const ColorTest& test);
// The pixels of `area` inside the image that pass `test`.
int CountIn(const QImage& image, const QRect& area, const ColorTest& test);

// The pixels on the segment between two positions, one per pixel step of its longer extent.
std::vector<QPoint> PixelsAlong(const QImage& image, glm::dvec2 from, glm::dvec2 to);

// The pixels within `halfWidth` pixels across the segment between two positions.
std::vector<QPoint> PixelsNearSegment(const QImage& image, glm::dvec2 from, glm::dvec2 to,
                                      int halfWidth);

// The brightness-weighted mean position (pixel centres) of the pixels within `radius` of
// `position` that pass `test`; none if no pixel does.
std::optional<glm::dvec2> CentroidAround(const QImage& image, glm::dvec2 position, int radius,
                                         const ColorTest& test);

}  // namespace testsupport
