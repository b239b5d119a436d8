/*
 * Translates colours, fonts, modifier and button state, and wheel turns between the ui types and
 * Qt's. The functions keep no state and work from their arguments alone. Colours and fonts go
 * towards Qt, with the caller's palette or base font filling in what the description leaves open;
 * input goes the other way.
 */
#include "ui/QtMapping.h"

#include <QPalette>
#include <QWheelEvent>

namespace ui {

QColor ToQColor(TColor color, const QPalette& palette) {
    switch (color.System) {
        case TSystemColor::BtnFace:
            return palette.color(QPalette::Active, QPalette::Button);
        case TSystemColor::WindowText:
            return palette.color(QPalette::Active, QPalette::WindowText);
        case TSystemColor::None:
            break;
    }
    // The stored value has no alpha byte; fromRgb ignores alpha, so the colour comes out opaque.
    return QColor::fromRgb(static_cast<QRgb>(color.Rgb));
}

QFont ToQFont(const TFont& font, const QFont& base) {
    QFont result = base;
    if (!font.Name.empty()) {
        result.setFamilies({QString::fromStdString(font.Name)});
    }
    // Height -13 gives 13 pixels; zero matches neither branch and keeps the base font's size.
    if (font.Height < 0) {
        result.setPixelSize(-font.Height);
    } else if (font.Height > 0) {
        // A positive height includes the internal leading; about 0.85 of it is the character.
        result.setPixelSize(std::max(1, font.Height * 85 / 100));
    }
    // Each style is set either way, so a bold base does not make a plain font bold.
    result.setBold(font.HasStyle(fsBold));
    result.setItalic(font.HasStyle(fsItalic));
    result.setUnderline(font.HasStyle(fsUnderline));
    result.setStrikeOut(font.HasStyle(fsStrikeOut));
    return result;
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TMouseButton::mbLeft;
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            // Other buttons, and NoButton, have no counterpart, so the caller must handle an empty
            // result.
            return std::nullopt;
    }
}

// With Alt held the toolkit reports a vertical turn as a sideways one (Alt+wheel scrolls
// sideways in its widgets), so then the horizontal part is the turn.
std::int32_t WheelDelta(const QWheelEvent& event) {
    const QPoint angle = event.angleDelta();
    // If Alt is held but x is zero, the turn is still read from y.
    if ((event.modifiers() & Qt::AltModifier) && angle.x() != 0) {
        return angle.x();
    }
    return angle.y();
}

}  // namespace ui
