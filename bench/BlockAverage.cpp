/*
 * Shrinks a picture block by block with integer arithmetic; rows and columns left over when a side
 * is not a multiple of the factor are ignored.
 */
#include "BlockAverage.h"

QImage AverageBlocks(const QImage& fine, int factor) {
    const int width = fine.width() / factor;
    const int height = fine.height() / factor;
    const int samples = factor * factor;
    QImage averaged(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, covered = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb p = fine.pixel(factor * x + dx, factor * y + dy);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    covered += (p & 0xffffffu) != 0 ? 1 : 0;
                }
            }
            // With factor 2, three white pixels and a black one give 765 / 4 = 191 for each colour
            // and 3 * 255 / 4 = 191 for alpha. Black pixels count in the divisor, so the colour is
            // already weighted by coverage.
            averaged.setPixel(
                x, y, qRgba(r / samples, g / samples, b / samples, covered * 255 / samples));
        }
    }
    return averaged;
}
