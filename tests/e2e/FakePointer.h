#pragma once

#include "XDisplay.h"

namespace e2e {

// Real pointer input through the XTEST extension, in root window pixels, and the modifier keys
// held with it. X buttons: 1 left, 4 wheel up (away from the user), 5 wheel down. Each call
// returns once the X server has handled its event, and the program receives the events in the
// order they were made: a press lands where the pointer was last moved to, with no pause between.
class FakePointer {
  public:
    explicit FakePointer(const testsupport::XDisplay& display) : FDisplay(display) {}

    static constexpr unsigned kLeftButton = 1;
    static constexpr unsigned kWheelUp = 4;
    static constexpr unsigned kWheelDown = 5;
    static constexpr unsigned long kAltKey = 0xffe9;  // the key symbol of the left Alt key

    void PressKey(unsigned long keySymbol) const;
    void ReleaseKey(unsigned long keySymbol) const;

    void MoveTo(int x, int y) const;
    void Press(unsigned button) const;
    void Release(unsigned button) const;
    void Click(unsigned button) const;

  private:
    const testsupport::XDisplay& FDisplay;
};

}  // namespace e2e
