/*
 * Wraps one Xlib connection that is opened with retries in the constructor and closed in the
 * destructor. A caller typically checks IsOpen, looks up a window with FindTopLevel, gets its
 * screen rectangle from Placement and passes that to Capture. Apart from HasXTest, the queries use
 * the connection without a null check, so they need an open display. Windows may disappear between
 * two calls, which is why failed requests come back as empty results instead of ending the
 * process.
 */
#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

namespace e2e {

namespace {

// The call that failed reports it by its result; the test goes on.
int IgnoringErrorHandler(Display*, XErrorEvent*) {
    // Xlib ignores this return value. Its default handler would print the error and exit the
    // process.
    return 0;
}

// The 8-bit value of the channel that mask selects in a pixel of a true-colour image.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // A zero mask would make maximum 0 below and lead to a division by zero.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = (1ul << bits) - 1;
    // Scales the channel to 0..255, and adding half of maximum rounds to nearest. For a 5-bit
    // channel holding 16, maximum is 31 and (4080 + 15) / 31 gives 132.
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

// An X property of 8-bit items as text; empty when the window has none.
std::string TextProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length of 1024 is counted in 32-bit units, so at most 4096 bytes are read and a longer
    // text is cut off. If the property has another type, no items are returned and the text stays
    // empty.
    const int status = XGetWindowProperty(display, window, property, 0, 1024, False, type,
                                          &actualType, &actualFormat, &items, &remaining, &data);
    std::string text;
    if (status == Success && data != nullptr && actualFormat == 8) {
        text.assign(reinterpret_cast<const char*>(data), items);
    }
    // Xlib allocated this buffer, so it has to be released with XFree, even when its contents were
    // not used.
    if (data != nullptr) {
        XFree(data);
    }
    return text;
}

std::vector<Window> TopLevelWindows(Display* display) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    // XQueryTree lists the children in stacking order, bottommost first, and FindTopLevel searches
    // them in that order.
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
    // The first attempt was made before this loop, so a patience of zero still tries once.
    while (FDisplay == nullptr && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FDisplay = XOpenDisplay(nullptr);
    }
    if (FDisplay != nullptr) {
        // The handler applies to the whole process, not only to this connection.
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
    return FDisplay != nullptr &&
           XTestQueryExtension(FDisplay, &eventBase, &errorBase, &major, &minor) != 0;
}

ScreenRect XDisplay::Screen() const {
    const int screen = DefaultScreen(FDisplay);
    return {0, 0, DisplayWidth(FDisplay, screen), DisplayHeight(FDisplay, screen)};
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME when that is missing or
// empty.
std::string XDisplay::Title(XWindowId window) const {
    const Atom netWmName = XInternAtom(FDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
    std::string title = TextProperty(FDisplay, window, netWmName, utf8);
    if (title.empty()) {
        title = TextProperty(FDisplay, window, XA_WM_NAME, XA_STRING);
    }
    return title;
}

std::optional<long> XDisplay::OwnerPid(XWindowId window) const {
    const Atom netWmPid = XInternAtom(FDisplay, "_NET_WM_PID", False);
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(FDisplay, window, netWmPid, 0, 1, False, XA_CARDINAL,
                                          &actualType, &actualFormat, &items, &remaining, &data);
    std::optional<long> pid;
    // A missing property leaves pid empty, which FindTopLevel treats as an unknown owner rather
    // than a mismatch.
    if (status == Success && data != nullptr && actualFormat == 32 && items == 1) {
        pid = *reinterpret_cast<const long*>(data);  // format-32 items arrive as longs
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

bool XDisplay::IsShown(XWindowId window) const {
    XWindowAttributes attributes{};
    // IsViewable also requires the ancestors to be mapped, so a mapped window inside an unmapped
    // parent does not count as shown.
    return XGetWindowAttributes(FDisplay, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::optional<XWindowId> XDisplay::FindTopLevel(const std::string& title, pid_t pid) const {
    for (const Window window : TopLevelWindows(FDisplay)) {
        if (!IsShown(window) || Title(window) != title) {
            continue;
        }
        const std::optional<long> owner = OwnerPid(window);
        // A window that does not state its owner is accepted on its title alone; one that names a
        // different process is skipped. The first match wins.
        if (!owner || *owner == pid) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<ScreenRect> XDisplay::Placement(XWindowId window) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(FDisplay, window, &attributes) == 0) {
        return std::nullopt;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The x and y in attributes are relative to the parent window, so the window's own origin is
    // translated to root coordinates instead.
    if (XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &rootX, &rootY,
                              &child) == 0) {
        return std::nullopt;
    }
    return ScreenRect{rootX, rootY, attributes.width, attributes.height};
}

void XDisplay::Resize(XWindowId window, int width, int height) const {
    XResizeWindow(FDisplay, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // XResizeWindow only queues the request; syncing makes sure the server has received and
    // processed it. A window manager may still apply the new size later or change it.
    Sync();
}

Screenshot XDisplay::Capture(const ScreenRect& rect) const {
    XImage* image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), rect.x, rect.y,
                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height),
                              AllPlanes, ZPixmap);
    // XGetImage fails when, for example, rect reaches beyond the screen; the caller then gets an
    // empty Screenshot.
    if (image == nullptr) {
        return {};
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // These coordinates are relative to the image, so (0, 0) is the pixel at rect.x,
            // rect.y on the screen.
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                              Channel(pixel, image->blue_mask)});
        }
    }
    // Frees both the image structure and its pixel data, so it must follow the last use of the
    // masks and XGetPixel.
    XDestroyImage(image);
    return Screenshot(rect.width, rect.height, std::move(pixels));
}

void XDisplay::Sync() const {
    // Flushes the queued requests and waits until the server has handled them; False keeps pending
    // events in the queue.
    XSync(FDisplay, False);
}

}  // namespace e2e
