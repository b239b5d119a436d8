#include "PictureChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace packaging_test {

namespace {

// The white wire, blended with the black background where smoothing spreads a line over two
// pixels: bright and grey. The coloured axes are not grey.
constexpr int kWireMinimum = 128;
constexpr int kGreySpread = 24;
// How far beyond a corner, away from the cube's centre, the picture must be free of wire.
constexpr double kBeyondCornerLogical = 8.0;

bool IsWire(QRgb pixel) {
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return low >= kWireMinimum && high - low <= kGreySpread;
}

PixelPosition Scaled(PixelPosition position, double scale) {
    return {position.x * scale, position.y * scale};
}

PixelPosition BeyondCorner(PixelPosition corner, PixelPosition centre, double distance) {
    const double dx = corner.x - centre.x;
    const double dy = corner.y - centre.y;
    const double length = std::hypot(dx, dy);
    return {corner.x + dx / length * distance, corner.y + dy / length * distance};
}

QString Describe(PixelPosition position) {
    return QStringLiteral("(%1, %2)").arg(position.x, 0, 'f', 1).arg(position.y, 0, 'f', 1);
}

}  // namespace

bool HasWireNear(const QImage& image, PixelPosition position, int radius) {
    const int column = static_cast<int>(std::floor(position.x));
    const int row = static_cast<int>(std::floor(position.y));
    for (int y = row - radius; y <= row + radius; ++y) {
        for (int x = column - radius; x <= column + radius; ++x) {
            if (image.valid(x, y) && IsWire(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

QString CubeCornerMisses(const QImage& image, double viewWidth, double viewHeight, double scale,
                         int radius) {
    const PixelPosition centre = CubeCentreInView(viewWidth, viewHeight);
    const auto corners = CubeCornersInView(viewWidth, viewHeight);
    QString misses;
    for (int index = 0; index < static_cast<int>(corners.size()); ++index) {
        const PixelPosition corner = corners[static_cast<std::size_t>(index)];
        const PixelPosition expected = Scaled(corner, scale);
        if (!HasWireNear(image, expected, radius)) {
            misses += QStringLiteral("no wire pixel near corner %1\n").arg(Describe(expected));
        }
        if (!IsNearFaceCorner(index)) {
            continue;  // inside the outline, near other edges and the text
        }
        const PixelPosition beyond =
            Scaled(BeyondCorner(corner, centre, kBeyondCornerLogical), scale);
        if (HasWireNear(image, beyond, radius)) {
            misses += QStringLiteral("wire pixels at %1, beyond corner %2\n")
                          .arg(Describe(beyond), Describe(expected));
        }
    }
    return misses;
}

ImageDifference Compare(const QImage& a, const QImage& b, int channelLimit) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    double total = 0.0;
    long long beyondLimit = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q));
            const int dg = std::abs(qGreen(p) - qGreen(q));
            const int db = std::abs(qBlue(p) - qBlue(q));
            total += dr + dg + db;
            if (std::max({dr, dg, db}) > channelLimit) {
                ++beyondLimit;
            }
        }
    }
    const double pixels = static_cast<double>(first.width()) * first.height();
    return {total / (3.0 * pixels), static_cast<double>(beyondLimit) / pixels};
}

}  // namespace packaging_test
