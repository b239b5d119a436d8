/*
 * Judges rendered pictures in two ways: by looking for wire pixels where a separately computed
 * projection puts the cube's corners, and by measuring how far two pictures differ in colour. The
 * corner check works in logical pixels and scales to device pixels at the end, so the same
 * expectations serve every pixel density.
 */
#include "PictureChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "CubeCorners.h"
#include "ExpectedProjection.h"
#include "Pixels.h"

namespace packaging_test {

namespace {

// How far beyond a corner, away from the cube's centre, the picture must be free of wire.
constexpr double kBeyondCornerLogical = 8.0;

bool HasWireNear(const QImage& image, glm::dvec2 position, int radius) {
    return testsupport::AnyAround(image, position, radius, testsupport::IsWire);
}

// Moves the corner outwards along the line from the centre. With centre (100, 100), corner (130,
// 140) and distance 8 the direction is (0.6, 0.8) and the result (134.8, 146.4). The two points
// must differ, or there is no direction to normalise.
glm::dvec2 BeyondCorner(glm::dvec2 corner, glm::dvec2 centre, double distance) {
    return corner + glm::normalize(corner - centre) * distance;
}

QString Describe(glm::dvec2 position) {
    return QStringLiteral("(%1, %2)").arg(position.x, 0, 'f', 1).arg(position.y, 0, 'f', 1);
}

}  // namespace

QString CubeCornerMisses(const QImage& image, double viewWidth, double viewHeight, double scale,
                         int radius) {
    const auto view = testsupport::ExpectedProjection::MainCamera(viewWidth, viewHeight);
    // The cube is centred on the origin, so its projection is the point to move away from.
    const glm::dvec2 centre = view.ToPixel(glm::dvec3(0.0));
    QString misses;
    for (int index = 0; index < testsupport::kCubeCorners; ++index) {
        const glm::dvec2 corner = view.ToPixel(testsupport::CubeCorner(index));
        const glm::dvec2 expected = corner * scale;
        if (!HasWireNear(image, expected, radius)) {
            misses += QStringLiteral("no wire pixel near corner %1\n").arg(Describe(expected));
        }
        if (!testsupport::IsNearFaceCorner(index)) {
            continue;  // inside the outline, near other edges and the text
        }
        // The distance is added before scaling, so it grows with the pixel ratio: 8 logical pixels
        // are 16 device pixels at ratio 2. It must stay larger than the search radius, or the
        // search would reach back to the corner's own wire.
        const glm::dvec2 beyond = BeyondCorner(corner, centre, kBeyondCornerLogical) * scale;
        if (HasWireNear(image, beyond, radius)) {
            misses += QStringLiteral("wire pixels at %1, beyond corner %2\n")
                          .arg(Describe(beyond), Describe(expected));
        }
    }
    return misses;
}

ImageDifference Compare(const QImage& a, const QImage& b, int channelLimit) {
    // One common format lets both pictures be read alike; alpha plays no part in the result.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    double total = 0.0;
    long long beyondLimit = 0;
    // The first image sets the bounds for both, hence the need for equal sizes. Neither may be
    // empty, as the pixel count is a divisor below.
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q));
            const int dg = std::abs(qGreen(p) - qGreen(q));
            const int db = std::abs(qBlue(p) - qBlue(q));
            total += dr + dg + db;
            // The largest channel decides, and a pixel counts once: differences of 10, 0 and 2
            // with a limit of 8 add 1 here and 12 to the total.
            if (std::max({dr, dg, db}) > channelLimit) {
                ++beyondLimit;
            }
        }
    }
    const double pixels = static_cast<double>(first.width()) * first.height();
    return {total / (3.0 * pixels), static_cast<double>(beyondLimit) / pixels};
}

}  // namespace packaging_test
