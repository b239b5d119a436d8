/*
 * Sends pointer and key input as XTEST events and syncs the display after each one, so events keep
 * the order of the calls. Click() and TypeKey() are built from the single press and release calls.
 */
#include "FakePointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace e2e {

namespace {

// XTEST reads this argument as a delay in milliseconds; CurrentTime is 0, so there is none.
constexpr unsigned long kNow = CurrentTime;

}  // namespace

void FakePointer::MoveTo(int x, int y) const {
    XTestFakeMotionEvent(FDisplay.Handle(), DefaultScreen(FDisplay.Handle()), x, y, kNow);
    FDisplay.Sync();
}

void FakePointer::Press(unsigned button) const {
    XTestFakeButtonEvent(FDisplay.Handle(), button, True, kNow);
    FDisplay.Sync();
}

void FakePointer::Release(unsigned button) const {
    XTestFakeButtonEvent(FDisplay.Handle(), button, False, kNow);
    FDisplay.Sync();
}

void FakePointer::PressKey(unsigned long keySymbol) const {
    // XTEST takes keycodes, so the symbol is looked up in the keyboard mapping; no modifier is
    // added.
    XTestFakeKeyEvent(FDisplay.Handle(), XKeysymToKeycode(FDisplay.Handle(), keySymbol), True,
                      kNow);
    FDisplay.Sync();
}

void FakePointer::ReleaseKey(unsigned long keySymbol) const {
    XTestFakeKeyEvent(FDisplay.Handle(), XKeysymToKeycode(FDisplay.Handle(), keySymbol), False,
                      kNow);
    FDisplay.Sync();
}

// Shift goes down first and up last, so it is held for both key events.
void FakePointer::TypeKey(unsigned long keySymbol, bool shifted) const {
    if (shifted) {
        PressKey(kShiftKey);
    }
    PressKey(keySymbol);
    ReleaseKey(keySymbol);
    if (shifted) {
        ReleaseKey(kShiftKey);
    }
}

void FakePointer::Click(unsigned button) const {
    Press(button);
    Release(button);
}

}  // namespace e2e
