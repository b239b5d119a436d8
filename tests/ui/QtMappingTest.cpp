/*
 * Checks the translation of Qt input values into the program's own types: modifier and button
 * flags into a shift state, a single button into an optional enumerator, and a wheel event into
 * one signed delta. Each test runs a table through one function, including inputs with no
 * counterpart, which must be dropped or give no value. The wheel table also covers Alt, under
 * which a vertical turn may arrive on the horizontal axis.
 */
#include "ui/QtMapping.h"

#include <optional>
#include <string>

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using ui::TShiftState;

// Spells a set out for failure messages, in the order of the table and not of the set. Shift and
// left give "[ssShift, ssLeft]", and an empty set gives "[]". ssDouble is listed although no row
// expects it, so an unwanted one would be seen.
std::string Describe(TShiftState shift) {
    const struct {
        ui::TShiftStateFlag flag;
        const char* name;
    } kFlags[] = {{ui::ssShift, "ssShift"},  {ui::ssAlt, "ssAlt"},     {ui::ssCtrl, "ssCtrl"},
                  {ui::ssLeft, "ssLeft"},    {ui::ssRight, "ssRight"}, {ui::ssMiddle, "ssMiddle"},
                  {ui::ssDouble, "ssDouble"}};
    std::string names = "[";
    for (const auto& f : kFlags) {
        if (shift.Contains(f.flag)) {
            // The string starts out as "[", so a size above 1 means that a name is already there
            // and a comma is due.
            names += std::string(names.size() > 1 ? ", " : "") + f.name;
        }
    }
    return names + "]";
}

TEST(QtMapping, ShiftStateFromModifiersAndButtons) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        TShiftState expected;
    } kCases[] = {
        {Qt::NoModifier, Qt::NoButton, {}},
        {Qt::ShiftModifier, Qt::NoButton, {ui::ssShift}},
        {Qt::AltModifier, Qt::NoButton, {ui::ssAlt}},
        {Qt::ControlModifier, Qt::NoButton, {ui::ssCtrl}},
        {Qt::NoModifier, Qt::LeftButton, {ui::ssLeft}},
        {Qt::NoModifier, Qt::RightButton, {ui::ssRight}},
        {Qt::NoModifier, Qt::MiddleButton, {ui::ssMiddle}},
        {Qt::ControlModifier,
         Qt::LeftButton | Qt::MiddleButton,
         {ui::ssCtrl, ui::ssLeft, ui::ssMiddle}},
        {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier,
         Qt::LeftButton | Qt::RightButton | Qt::MiddleButton,
         {ui::ssShift, ui::ssAlt, ui::ssCtrl, ui::ssLeft, ui::ssRight, ui::ssMiddle}},
        // Keys and buttons the program has no name for are left out.
        {Qt::MetaModifier | Qt::KeypadModifier, Qt::BackButton | Qt::ForwardButton, {}},
        {Qt::ShiftModifier | Qt::MetaModifier,
         Qt::RightButton | Qt::BackButton,
         {ui::ssShift, ui::ssRight}},
    };
    for (const auto& c : kCases) {
        const TShiftState actual = ui::ToShiftState(c.modifiers, c.buttons);
        // Compares whole sets, so a surplus flag fails as surely as a missing one.
        EXPECT_TRUE(actual == c.expected)
            << "modifiers " << c.modifiers.toInt() << ", buttons " << c.buttons.toInt() << ": got "
            << Describe(actual) << ", expected " << Describe(c.expected);
    }
}

TEST(QtMapping, MouseButton) {
    const struct {
        Qt::MouseButton button;
        std::optional<ui::TMouseButton> expected;
    } kCases[] = {
        {Qt::LeftButton, ui::TMouseButton::mbLeft},
        {Qt::RightButton, ui::TMouseButton::mbRight},
        {Qt::MiddleButton, ui::TMouseButton::mbMiddle},
        {Qt::NoButton, std::nullopt},
        {Qt::BackButton, std::nullopt},
        {Qt::ForwardButton, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("Qt button " + std::to_string(static_cast<int>(c.button)));
        const std::optional<ui::TMouseButton> actual = ui::ToMouseButton(c.button);
        // Once both sides agree on having a value, the check of the expected one below also covers
        // the dereference of the actual one.
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) {
            // Cast to int so that a mismatch is printed as two numbers.
            EXPECT_EQ(static_cast<int>(*actual), static_cast<int>(*c.expected));
        }
    }
}

TEST(QtMapping, WheelDeltaIsTheVerticalTurnWhateverTheModifiers) {
    const struct {
        // In Qt's unit of an eighth of a degree, so 120 is the 15 degrees of a common wheel notch.
        // The same (120, 0) has to give 0 without Alt and 120 with it: the modifier decides
        // whether the horizontal part counts. With Alt and (0, -120) the vertical part is used,
        // giving -120.
        QPoint angleDelta;
        Qt::KeyboardModifiers modifiers;
        std::int32_t expected;
    } kCases[] = {
        {{0, 120}, Qt::NoModifier, 120},    // one notch away from the user
        {{0, -120}, Qt::NoModifier, -120},  // one notch towards the user
        {{0, 30}, Qt::NoModifier, 30},      // a quarter notch of a fine wheel
        {{120, 0}, Qt::NoModifier, 0},      // a sideways turn does not zoom
        {{-120, 0}, Qt::ShiftModifier, 0},  // nor with Shift
        {{0, 120}, Qt::ShiftModifier, 120},
        {{0, -120}, Qt::ControlModifier, -120},
        {{0, 120}, Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, 120},
        // With Alt the toolkit reports the vertical turn as a sideways one.
        {{120, 0}, Qt::AltModifier, 120},
        {{-30, 0}, Qt::AltModifier | Qt::ControlModifier, -30},
        // A platform that leaves it vertical.
        {{0, -120}, Qt::AltModifier, -120},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE("angle delta (" + std::to_string(c.angleDelta.x()) + ", " +
                     std::to_string(c.angleDelta.y()) + "), modifiers " +
                     std::to_string(c.modifiers.toInt()));
        // The pixel delta is left null and no button is held, so the angle delta and the modifiers
        // are what the result can depend on.
        const QWheelEvent event(QPointF(10, 10), QPointF(110, 110), QPoint(), c.angleDelta,
                                Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        EXPECT_EQ(ui::WheelDelta(event), c.expected);
    }
}

}  // namespace
