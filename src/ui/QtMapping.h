#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <Qt>

#include "ui/Types.h"

class QPalette;
class QWheelEvent;

namespace ui {

QColor ToQColor(TColor color, const QPalette& palette);
QFont ToQFont(const TFont& font, const QFont& base);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button);

// The vertical wheel turn in the units of the wheel event: 120 per notch, positive away from the
// user, whatever modifiers are held. Fine-grained wheels and touchpads give fractions of a notch.
// A sideways turn is none.
std::int32_t WheelDelta(const QWheelEvent& event);

}  // namespace ui
