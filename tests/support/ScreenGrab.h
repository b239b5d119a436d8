#pragma once

#include <QImage>
#include <QRect>

namespace testsupport {

// What the screen shows inside `area` (screen pixels from its top left), windows of every
// program included, as RGB32: how the tests see what a real window shows. Needs the
// application object of a GUI program; other windows on the same display may cover the area.
QImage GrabScreen(const QRect& area);

}  // namespace testsupport
