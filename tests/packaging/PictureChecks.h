#pragma once

#include <QImage>
#include <QString>

namespace packaging_test {

// Checks that each corner of the wire cube, projected for the main window's start camera in a
// view of `viewWidth` x `viewHeight` logical pixels and scaled by `scale` device pixels per
// logical pixel, lies on the wire (within `radius` device pixels), and that a point beyond each
// corner of the cube's outline, away from the cube's centre, does not: a blank or a white picture
// fails. Returns a description of each miss, or an empty string.
QString CubeCornerMisses(const QImage& image, double viewWidth, double viewHeight, double scale,
                         int radius);

struct ImageDifference {
    double meanAbsolute = 0.0;         // per channel, in 0..255, over all pixels and channels
    double fractionBeyondLimit = 0.0;  // pixels where some channel differs by more than the limit
};

// Compares two images of the same size.
ImageDifference Compare(const QImage& a, const QImage& b, int channelLimit);

}  // namespace packaging_test
