#pragma once

#include "XDisplay.h"

namespace e2e {

// Real pointer input through the XTEST extension, in root window pixels, and real keys: the
// modifiers held with the pointer and the keys that move and use the keyboard focus. X buttons:
// 1 left, 4 wheel up (away from the user), 5 wheel down. Keys are X key symbols. Each call
// returns once the X server has handled its event, and the program receives the events in the
// order they were made: a press lands where the pointer was last moved to, with no pause between.
class FakePointer {
  public:
    explicit FakePointer(const testsupport::XDisplay& display) : FDisplay(display) {}

    static constexpr unsigned kLeftButton = 1;
    static constexpr unsigned kWheelUp = 4;
    static constexpr unsigned kWheelDown = 5;
    static constexpr unsigned long kAltKey = 0xffe9;    // the left Alt key
    static constexpr unsigned long kShiftKey = 0xffe1;  // the left Shift key
    static constexpr unsigned long kTabKey = 0xff09;
    static constexpr unsigned long kReturnKey = 0xff0d;
    static constexpr unsigned long kSpaceKey = 0x0020;

    void PressKey(unsigned long keySymbol) const;
    void ReleaseKey(unsigned long keySymbol) const;
    // Presses and releases the key; with Shift held around it when `shifted`.
    void TypeKey(unsigned long keySymbol, bool shifted = false) const;

    void MoveTo(int x, int y) const;
    void Press(unsigned button) const;
    void Release(unsigned button) const;
    void Click(unsigned button) const;

  private:
    const testsupport::XDisplay& FDisplay;
};

}  // namespace e2e
