/*
 * Answers questions about rendered pictures: which pixels lie around a point or along a segment,
 * and what colour they show. Floating-point positions pass through PixelOf to become whole pixels,
 * and the functions that gather pixels drop those outside the image, so their results can go
 * straight to ColorAt. The counting and centroid functions run a caller's colour test over such a
 * set.
 */
#include "ImageProbe.h"

#include <algorithm>
#include <cmath>

#include <QColor>

namespace rendertest {

namespace {

constexpr int kHalfCoveredWire = 115;
constexpr int kBlackChannel = 8;
// Rounding and blending with coloured axis dots nearby leave some spread between the channels.
constexpr int kWireChannelSpread = 24;
constexpr int kGreyChannelSpread = 6;

int Spread(const Rgb& color) {
    return std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
}

}  // namespace

QPoint PixelOf(glm::vec2 position) {
    // Floor, not a plain cast, which would pull -0.5 to pixel 0 and so into the image; here it
    // becomes -1 and Contains rejects it.
    return {static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
}

bool Contains(const QImage& image, QPoint pixel) {
    return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < image.width() &&
           pixel.y() < image.height();
}

Rgb ColorAt(const QImage& image, QPoint pixel) {
    // The pixel must lie inside the image, as QImage has no defined colour beyond it.
    const QRgb rgb = image.pixel(pixel);
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

bool IsWire(const Rgb& color) {
    return std::min({color.r, color.g, color.b}) >= kHalfCoveredWire &&
           Spread(color) <= kWireChannelSpread;
}

bool IsBlack(const Rgb& color) {
    return std::max({color.r, color.g, color.b}) <= kBlackChannel;
}

bool IsLit(const Rgb& color) {
    return !IsBlack(color);
}

bool IsGrey(const Rgb& color) {
    // Black and white pass too, since only the difference between channels counts.
    return Spread(color) <= kGreyChannelSpread;
}

int Luminance(const Rgb& color) {
    return (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
}

std::vector<QPoint> PixelsAround(const QImage& image, QPoint centre, int radius) {
    std::vector<QPoint> pixels;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (Contains(image, {x, y})) {
                pixels.emplace_back(x, y);
            }
        }
    }
    return pixels;
}

bool AnyAround(const QImage& image, glm::vec2 position, int radius, const ColorTest& test) {
    return CountAround(image, position, radius, test) > 0;
}

int CountAround(const QImage& image, glm::vec2 position, int radius, const ColorTest& test) {
    int count = 0;
    for (const QPoint& pixel : PixelsAround(image, PixelOf(position), radius)) {
        count += test(ColorAt(image, pixel)) ? 1 : 0;
    }
    return count;
}

std::vector<QPoint> PixelsAlong(const QImage& image, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 delta = to - from;
    // Stepping by the longer axis moves at most one pixel per step: a delta of (3.2, 1) takes 4
    // steps. The minimum of 1 keeps a zero-length segment from dividing by zero.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::abs(delta.x), std::abs(delta.y)))));
    std::vector<QPoint> pixels;
    for (int i = 0; i <= steps; ++i) {
        const QPoint pixel = PixelOf(from + delta * (static_cast<float>(i) / steps));
        if (Contains(image, pixel) && (pixels.empty() || pixels.back() != pixel)) {
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

std::vector<QPoint> PixelsNearSegment(const QImage& image, glm::vec2 from, glm::vec2 to,
                                      int halfWidth) {
    const glm::vec2 along = to - from;
    // When both ends coincide, the lower bound on length avoids a division by zero; across is then
    // (0, 0) and every offset yields the same pixel.
    const float length = std::max(std::hypot(along.x, along.y), 1e-6f);
    const glm::vec2 across(-along.y / length, along.x / length);
    std::vector<QPoint> pixels;
    for (int offset = -halfWidth; offset <= halfWidth; ++offset) {
        const glm::vec2 shift = across * static_cast<float>(offset);
        for (const QPoint& pixel : PixelsAlong(image, from + shift, to + shift)) {
            // Neighbouring shifted lines can round to the same pixel, and listing it twice would
            // make a caller count it twice.
            if (std::find(pixels.begin(), pixels.end(), pixel) == pixels.end()) {
                pixels.push_back(pixel);
            }
        }
    }
    return pixels;
}

std::optional<glm::vec2> CentroidAround(const QImage& image, glm::vec2 position, int radius,
                                        const ColorTest& test) {
    glm::vec2 sum(0.0f);
    float weight = 0.0f;
    for (const QPoint& pixel : PixelsAround(image, PixelOf(position), radius)) {
        const Rgb color = ColorAt(image, pixel);
        if (test(color)) {
            const float w = static_cast<float>(Luminance(color));
            sum += w * glm::vec2(pixel.x() + 0.5f, pixel.y() + 0.5f);
            weight += w;
        }
    }
    // Nothing matched, or only pixels so dark that their luminance rounds down to 0, such as (0,
    // 0, 8): 912 / 1000.
    if (weight <= 0.0f) {
        return std::nullopt;
    }
    return sum / weight;
}

}  // namespace rendertest
