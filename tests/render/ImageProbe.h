#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <glm/vec2.hpp>

namespace rendertest {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

using ColorTest = std::function<bool(const Rgb&)>;

// The pixel that covers a position given in pixels (pixel (i, j) covers [i, i + 1) x [j, j + 1)).
QPoint PixelOf(glm::vec2 position);
bool Contains(const QImage& image, QPoint pixel);
Rgb ColorAt(const QImage& image, QPoint pixel);

// A white line covering at least about half of the pixel: a 1-pixel line centred on a boundary
// between pixels lights both at half strength, so that is the least a line's brightest pixel has.
bool IsWire(const Rgb& color);
// Nothing drawn there: black, give or take a trace of a neighbouring edge's antialiasing.
bool IsBlack(const Rgb& color);
bool IsLit(const Rgb& color);
// Surfaces are white material under white light: red, green and blue (nearly) equal.
bool IsGrey(const Rgb& color);
int Luminance(const Rgb& color);

// Every pixel of the image within `radius` pixels (Chebyshev distance) of `centre`.
std::vector<QPoint> PixelsAround(const QImage& image, QPoint centre, int radius);
bool AnyAround(const QImage& image, glm::vec2 position, int radius, const ColorTest& test);
int CountAround(const QImage& image, glm::vec2 position, int radius, const ColorTest& test);

// The pixels on the segment between two positions, one per pixel step of its longer extent.
std::vector<QPoint> PixelsAlong(const QImage& image, glm::vec2 from, glm::vec2 to);

// The pixels within `halfWidth` pixels across the segment between two positions.
std::vector<QPoint> PixelsNearSegment(const QImage& image, glm::vec2 from, glm::vec2 to,
                                      int halfWidth);

// The brightness-weighted mean position (pixel centres) of the pixels within `radius` of
// `position` that pass `test`; none if no pixel does.
std::optional<glm::vec2> CentroidAround(const QImage& image, glm::vec2 position, int radius,
                                        const ColorTest& test);

}  // namespace rendertest
