/*
 * Classifies and searches the pixels of an image, so that tests can ask what is drawn near a
 * calculated position. Positions are continuous, with pixel (x, y) reaching from x to x + 1, and
 * PixelOf() makes whole pixels of them. The colour predicates can be handed as a ColorTest to the
 * functions that walk squares and rectangles. The walks drop pixels outside the image, while
 * ColorAt() does no check and needs a pixel within it.
 */
#include "Pixels.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

constexpr int kHalfCoveredWire = 115;
constexpr int kBlackChannel = 8;
// Rounding and blending with coloured axis dots nearby leave some spread between the channels.
constexpr int kWireChannelSpread = 24;
constexpr int kGreyChannelSpread = 6;
// The scene's ambient light alone gives white material a fifth of white (51), less a margin for
// rounding.
constexpr int kLitSurfaceChannel = 48;
constexpr int kEnabledCaptionChannel = 96;

}  // namespace

int Rgb::Lowest() const {
    return std::min({r, g, b});
}

int Rgb::Highest() const {
    return std::max({r, g, b});
}

QPoint PixelOf(glm::dvec2 position) {
    // A cast alone would round towards zero and turn -0.3 into pixel 0, inside the image; floor
    // gives -1, outside it.
    return {static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
}

bool Contains(const QImage& image, QPoint pixel) {
    return pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() < image.width() &&
           pixel.y() < image.height();
}

Rgb ColorAt(const QImage& image, QPoint pixel) {
    const QRgb rgb = image.pixel(pixel);
    return {qRed(rgb), qGreen(rgb), qBlue(rgb)};
}

bool IsNeutral(const Rgb& color, int lowestAtLeast, int spreadAtMost) {
    return color.Lowest() >= lowestAtLeast && color.Spread() <= spreadAtMost;
}

bool IsWire(const Rgb& color) {
    return IsNeutral(color, kHalfCoveredWire, kWireChannelSpread);
}

bool IsBlack(const Rgb& color) {
    // The brightest channel decides: (8, 8, 8) is black, (9, 0, 0) is already lit.
    return color.Highest() <= kBlackChannel;
}

bool IsLit(const Rgb& color) {
    return !IsBlack(color);
}

bool IsGrey(const Rgb& color) {
    // There is no lower limit on brightness, so black is grey too; IsLitSurface() adds that limit.
    return color.Spread() <= kGreyChannelSpread;
}

bool IsLitSurface(const Rgb& color) {
    return IsNeutral(color, kLitSurfaceChannel, kGreyChannelSpread);
}

bool IsEnabledCaption(const Rgb& color) {
    return color.Highest() < kEnabledCaptionChannel;
}

int Luminance(const Rgb& color) {
    // The weights add up to 1000, so white gives 255 and the result stays within 0 to 255. Pure
    // blue gives 29.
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

bool AnyAround(const QImage& image, glm::dvec2 position, int radius, const ColorTest& test) {
    return CountAround(image, position, radius, test) > 0;
}

int CountAround(const QImage& image, glm::dvec2 position, int radius, const ColorTest& test) {
    const QPoint centre = PixelOf(position);
    // A QRect made from two corners includes both, so a radius of 2 covers 5 by 5 pixels.
    return CountIn(image, QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)),
                   test);
}

int CountIn(const QImage& image, const QRect& area, const ColorTest& test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Contains() has to come first, as it keeps ColorAt() from reading outside the image.
            count += Contains(image, {x, y}) && test(ColorAt(image, {x, y})) ? 1 : 0;
        }
    }
    return count;
}

std::vector<QPoint> PixelsAlong(const QImage& image, glm::dvec2 from, glm::dvec2 to) {
    const glm::dvec2 delta = to - from;
    // One step per pixel of the longer axis, so no step passes over a pixel's width: a delta of
    // (4.5, 2) takes 5 steps of 0.9 and 0.4. The minimum of 1 avoids dividing by zero when both
    // ends coincide.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::abs(delta.x), std::abs(delta.y)))));
    std::vector<QPoint> pixels;
    for (int i = 0; i <= steps; ++i) {
        const QPoint pixel = PixelOf(from + delta * (static_cast<double>(i) / steps));
        // Comparing with the last pixel is enough, since a straight line does not return to a
        // pixel it has left.
        if (Contains(image, pixel) && (pixels.empty() || pixels.back() != pixel)) {
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

std::vector<QPoint> PixelsNearSegment(const QImage& image, glm::dvec2 from, glm::dvec2 to,
                                      int halfWidth) {
    const glm::dvec2 along = to - from;
    // The lower bound keeps a segment of no length from dividing by zero; `across` is then zero
    // and the lines all fall on one pixel.
    const double length = std::max(std::hypot(along.x, along.y), 1e-6);
    const glm::dvec2 across(-along.y / length, along.x / length);
    std::vector<QPoint> pixels;
    for (int offset = -halfWidth; offset <= halfWidth; ++offset) {
        const glm::dvec2 shift = across * static_cast<double>(offset);
        for (const QPoint& pixel : PixelsAlong(image, from + shift, to + shift)) {
            // Neighbouring lines of a slanted segment can share pixels, and each is to be listed
            // once.
            if (std::find(pixels.begin(), pixels.end(), pixel) == pixels.end()) {
                pixels.push_back(pixel);
            }
        }
    }
    return pixels;
}

std::optional<glm::dvec2> CentroidAround(const QImage& image, glm::dvec2 position, int radius,
                                         const ColorTest& test) {
    glm::dvec2 sum(0.0);
    double weight = 0.0;
    for (const QPoint& pixel : PixelsAround(image, PixelOf(position), radius)) {
        const Rgb color = ColorAt(image, pixel);
        if (test(color)) {
            const double w = Luminance(color);
            // Weighting by luminance lets dim edge pixels pull less, and the 0.5 refers to pixel
            // centres: luminance 100 at x = 10 and 300 at x = 11 give 11.25.
            sum += w * glm::dvec2(pixel.x() + 0.5, pixel.y() + 0.5);
            weight += w;
        }
    }
    // Reached when no pixel passes the test, or when those that pass have luminance 0.
    if (weight <= 0.0) {
        return std::nullopt;
    }
    return sum / weight;
}

}  // namespace testsupport
