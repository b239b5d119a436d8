#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

#include "Screenshot.h"

// Xlib's own names stay out of the headers: its macros (None, Bool, Status, ...) clash with
// GoogleTest and the standard library.
struct _XDisplay;

namespace e2e {

using XWindowId = unsigned long;

// A rectangle in pixels from the top left of the screen, or of a screenshot.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A connection to the X display named by DISPLAY: finds top-level windows, tells where they
// are and reads the screen back. An X error (a window that vanished meanwhile) only fails the
// call that caused it.
class XDisplay {
  public:
    // An X server resets when its last client leaves and refuses connections meanwhile, so
    // opening is tried again for up to patience.
    explicit XDisplay(std::chrono::milliseconds patience);
    ~XDisplay();

    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool IsOpen() const { return FDisplay != nullptr; }
    _XDisplay* Handle() const { return FDisplay; }
    bool HasXTest() const;
    ScreenRect Screen() const;

    // A mapped top-level window with this title, owned by pid where the window tells its owner.
    std::optional<XWindowId> FindTopLevel(const std::string& title, pid_t pid) const;
    // Where the window's client area is on the screen.
    std::optional<ScreenRect> Placement(XWindowId window) const;
    // Asks for another size of the window's client area, as a user's drag of its frame does.
    void Resize(XWindowId window, int width, int height) const;
    // The screen inside rect as it is shown now, child windows included.
    Screenshot Capture(const ScreenRect& rect) const;

    void Sync() const;

  private:
    std::string Title(XWindowId window) const;
    std::optional<long> OwnerPid(XWindowId window) const;
    bool IsShown(XWindowId window) const;

    _XDisplay* FDisplay = nullptr;
};

}  // namespace e2e
