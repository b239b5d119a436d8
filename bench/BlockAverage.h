#pragma once

#include <QImage>

// A picture drawn at `factor` times the resolution brought down to the resolution: each factor x
// factor block of `fine` averaged into one pixel, and the share of the block that is not black
// (the background) put in the pixel's alpha, 255 for a block covered whole.
QImage AverageBlocks(const QImage& fine, int factor);
