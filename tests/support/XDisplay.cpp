/*
 * Wraps one Xlib connection and answers questions about other programs' windows. FindTopLevel
 * walks the root's children and narrows them by visibility, title and owner; the id it returns
 * feeds the placement, resize and focus calls. Apart from IsOpen, Handle and HasXTest, the methods
 * need an open connection. Windows belong to other processes and can vanish between two calls, so
 * each query reports failure by an empty or false result.
 */
#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>
#include <vector>

namespace testsupport {

namespace {

// The call that failed reports it by its result; the test goes on.
int IgnoringErrorHandler(Display*, XErrorEvent*) {
    // Xlib ignores this value; what matters is returning at all, since its default handler ends
    // the process.
    return 0;
}

// Reads up to `longs` 32-bit units of an X property of the given type and hands its format,
// item count and data to `use` when the window has it; the data is freed afterwards.
template <class Use>
void ReadProperty(Display* display, Window window, Atom property, Atom type, long longs, Use use) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // When the property has another type, Xlib reports the real format with zero items, so the
    // callers check format and count themselves.
    const int status = XGetWindowProperty(display, window, property, 0, longs, False, type,
                                          &actualType, &actualFormat, &items, &remaining, &data);
    if (status == Success && data != nullptr) {
        use(actualFormat, items, data);
    }
    if (data != nullptr) {
        XFree(data);
    }
}

// An X property of 8-bit items as text; empty when the window has none.
std::string TextProperty(Display* display, Window window, Atom property, Atom type) {
    std::string text;
    // 1024 units of 32 bits are 4096 bytes; longer text is cut there.
    ReadProperty(display, window, property, type, 1024,
                 [&](int format, unsigned long items, const unsigned char* data) {
                     if (format == 8) {
                         text.assign(reinterpret_cast<const char*>(data), items);
                     }
                 });
    return text;
}

std::vector<Window> TopLevelWindows(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    // Copied because the list belongs to Xlib and is freed below. If the query fails or the root
    // has no children, the result stays empty.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        windows.assign(children, children + count);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return windows;
}

}  // namespace

XDisplay::XDisplay(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    FDisplay = XOpenDisplay(nullptr);
    // The first attempt is made before the clock is checked, so zero patience still tries once.
    while (FDisplay == nullptr && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FDisplay = XOpenDisplay(nullptr);
    }
    if (FDisplay != nullptr) {
        // Xlib has one error handler per process, so this replaces it for other connections too.
        XSetErrorHandler(IgnoringErrorHandler);
    }
}

XDisplay::~XDisplay() {
    if (FDisplay != nullptr) {
        XCloseDisplay(FDisplay);
    }
}

bool XDisplay::HasXTest() const {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The null test comes first because the query needs a connection. The four numbers are
    // required outputs that are not used.
    return FDisplay != nullptr &&
           XTestQueryExtension(FDisplay, &eventBase, &errorBase, &major, &minor) != 0;
}

QRect XDisplay::Screen() const {
    const int screen = DefaultScreen(FDisplay);
    return {0, 0, DisplayWidth(FDisplay, screen), DisplayHeight(FDisplay, screen)};
}

std::string XDisplay::Title(XWindowId window) const {
    const Atom netWmName = XInternAtom(FDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
    std::string title = TextProperty(FDisplay, window, netWmName, utf8);
    // The UTF-8 title is preferred; the older WM_NAME serves windows that set only that.
    if (title.empty()) {
        title = TextProperty(FDisplay, window, XA_WM_NAME, XA_STRING);
    }
    return title;
}

std::optional<long> XDisplay::OwnerPid(XWindowId window) const {
    const Atom netWmPid = XInternAtom(FDisplay, "_NET_WM_PID", False);
    std::optional<long> pid;
    ReadProperty(FDisplay, window, netWmPid, XA_CARDINAL, 1,
                 [&](int format, unsigned long items, const unsigned char* data) {
                     // A missing property, or one of another type, leaves the pid empty, which
                     // FindTopLevel treats as an unknown owner.
                     if (format == 32 && items == 1) {
                         // format-32 items arrive as longs
                         pid = *reinterpret_cast<const long*>(data);
                     }
                 });
    return pid;
}

bool XDisplay::IsShown(XWindowId window) const {
    XWindowAttributes attributes{};
    // IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
    // one does not count.
    return XGetWindowAttributes(FDisplay, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::optional<XWindowId> XDisplay::FindTopLevel(const std::string& title, pid_t pid) const {
    for (const Window window : TopLevelWindows(FDisplay)) {
        if (!IsShown(window) || Title(window) != title) {
            continue;
        }
        const std::optional<long> owner = OwnerPid(window);
        // A window without a pid is accepted on its title alone; one with a different pid is
        // passed over and the search goes on.
        if (!owner || *owner == pid) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<QRect> XDisplay::Placement(XWindowId window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(FDisplay, window, &attributes) == 0) {
        return std::nullopt;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's own (0, 0) is translated to root coordinates instead.
    if (XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &rootX, &rootY,
                              &child) == 0) {
        return std::nullopt;
    }
    return QRect(rootX, rootY, attributes.width, attributes.height);
}

void XDisplay::Resize(XWindowId window, int width, int height) const {
    // Both sizes must be positive: the cast would turn -1 into a huge number, and X rejects zero.
    XResizeWindow(FDisplay, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Sync();
}

void XDisplay::Focus(XWindowId window) const {
    // X refuses focus for a window that is not viewable, and the error handler swallows that
    // error, so show the window first. If it is hidden later, the focus reverts to following the
    // pointer.
    XSetInputFocus(FDisplay, window, RevertToPointerRoot, CurrentTime);
    Sync();
}

void XDisplay::Unfocus() const {
    XSetInputFocus(FDisplay, PointerRoot, RevertToPointerRoot, CurrentTime);
    Sync();
}

void XDisplay::Sync() const {
    // Waits until the server has handled the requests sent so far, so their errors have arrived on
    // return. False keeps queued events. The other program may still react later.
    XSync(FDisplay, False);
}

}  // namespace testsupport
