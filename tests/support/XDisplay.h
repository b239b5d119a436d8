#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <sys/types.h>

#include <QRect>

// Xlib's own names stay out of the headers: its macros (None, Bool, Status, ...) clash with
// GoogleTest and the standard library.
struct _XDisplay;

namespace testsupport {

using XWindowId = unsigned long;

// A connection to the X display named by DISPLAY: finds the top-level windows of other programs
// and tells where they are. An X error (a window that vanished meanwhile) only fails the call
// that caused it.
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
    QRect Screen() const;

    // A mapped top-level window with this title, owned by pid where the window tells its owner.
    std::optional<XWindowId> FindTopLevel(const std::string& title, pid_t pid) const;
    // Where the window's client area is on the screen, in screen pixels.
    std::optional<QRect> Placement(XWindowId window) const;
    // Asks for another size of the window's client area, as a user's drag of its frame does.
    void Resize(XWindowId window, int width, int height) const;
    // Gives the window the keyboard focus, as a window manager does when the user clicks it; and
    // takes it away again: the focus then follows the pointer, as it does without a window manager.
    void Focus(XWindowId window) const;
    void Unfocus() const;

    void Sync() const;

  private:
    std::string Title(XWindowId window) const;
    std::optional<long> OwnerPid(XWindowId window) const;
    bool IsShown(XWindowId window) const;

    _XDisplay* FDisplay = nullptr;
};

}  // namespace testsupport
