/*
 * Opens an X display, picks a frame buffer configuration, and builds a window and a 3.3 core
 * context from that same configuration. A missing display, configuration, visual or context throws
 * from the constructor. Afterwards the caller waits for the window to be mapped, then alternates
 * draining events with clearing and swapping. Drawing and the queries rely on the context the
 * constructor left current, so they belong on the thread that built the object.
 */
#include "GlxWindow.h"

#include <stdexcept>

#include <GL/glxext.h>

#include "GlxExtensions.h"

namespace bench {

GlxWindow::GlxWindow(int width, int height, int samples) : FWidth(width), FHeight(height) {
    FDisplay = XOpenDisplay(nullptr);
    if (FDisplay == nullptr) {
        throw std::runtime_error("no X display");
    }
    const GLXFBConfig config = ChooseConfig(samples);
    CreateWindow(config);
    CreateContext(config);
    // Comes last because the MESA call acts on the current context, which CreateContext has just
    // set.
    DisableSwapWait(FDisplay, FWindow);
}

// Undoes the construction in reverse: the context is released before it is destroyed, the window
// goes before the colormap it uses, and the display closes last because the other calls need it.
GlxWindow::~GlxWindow() {
    if (FContext != nullptr) {
        glXMakeCurrent(FDisplay, None, nullptr);
        glXDestroyContext(FDisplay, FContext);
    }
    if (FWindow != 0) {
        XDestroyWindow(FDisplay, FWindow);
    }
    if (FColormap != 0) {
        XFreeColormap(FDisplay, FColormap);
    }
    XCloseDisplay(FDisplay);
}

GLXFBConfig GlxWindow::ChooseConfig(int samples) {
    // Asking for 4 samples requests one sample buffer with at least 4 samples; 0 or 1 requests
    // zero buffers and zero samples.
    const int multisampled = samples > 1 ? 1 : 0;
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_X_VISUAL_TYPE,
                              GLX_TRUE_COLOR,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_SAMPLE_BUFFERS,
                              multisampled,
                              GLX_SAMPLES,
                              multisampled ? samples : 0,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(FDisplay, DefaultScreen(FDisplay), attributes, &count);
    if (configs == nullptr || count == 0) {
        throw std::runtime_error("no GLX frame buffer configuration with these samples");
    }
    // GLX sorts its matches best first. XFree releases only the array; the configuration handle
    // copied out of it stays valid.
    const GLXFBConfig chosen = configs[0];
    XFree(configs);
    return chosen;
}

void GlxWindow::CreateWindow(GLXFBConfig config) {
    XVisualInfo* visual = glXGetVisualFromFBConfig(FDisplay, config);
    if (visual == nullptr) {
        throw std::runtime_error("no X visual for the GLX configuration");
    }
    const Window root = RootWindow(FDisplay, visual->screen);
    FColormap = XCreateColormap(FDisplay, root, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = FColormap;
    // StructureNotifyMask is what brings the MapNotify that WaitUntilMapped waits for, so it is
    // set before the window is mapped.
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    FWindow = XCreateWindow(FDisplay, root, 0, 0, static_cast<unsigned>(FWidth),
                            static_cast<unsigned>(FHeight), 0, visual->depth, InputOutput,
                            visual->visual, CWColormap | CWEventMask, &attributes);
    XFree(visual);
    XStoreName(FDisplay, FWindow, "floor_glx");
    XMapWindow(FDisplay, FWindow);
}

void GlxWindow::CreateContext(GLXFBConfig config) {
    const auto create =
        GlxFunction<PFNGLXCREATECONTEXTATTRIBSARBPROC>("glXCreateContextAttribsARB");
    // A non-null address alone does not prove support, since glXGetProcAddressARB may return one
    // for a function the driver lacks; the extension string decides.
    if (create == nullptr || !HasGlxExtension(FDisplay, "GLX_ARB_create_context")) {
        throw std::runtime_error("GLX_ARB_create_context is missing");
    }
    const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                              3,
                              GLX_CONTEXT_MINOR_VERSION_ARB,
                              3,
                              GLX_CONTEXT_PROFILE_MASK_ARB,
                              GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
                              None};
    FContext = create(FDisplay, config, nullptr, True, attributes);
    if (FContext == nullptr || !glXMakeCurrent(FDisplay, FWindow, FContext)) {
        throw std::runtime_error("no OpenGL 3.3 core context");
    }
}

// Drops other events on the way. Call it before DrainEvents, which would swallow the MapNotify and
// leave this blocked.
void GlxWindow::WaitUntilMapped() {
    XEvent event{};
    do {
        XNextEvent(FDisplay, &event);
    } while (event.type != MapNotify);
}

void GlxWindow::DrainEvents() {
    XEvent event{};
    while (XPending(FDisplay) > 0) {
        XNextEvent(FDisplay, &event);
    }
}

void GlxWindow::ClearAndSwap() {
    glViewport(0, 0, FWidth, FHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(FDisplay, FWindow);
}

int GlxWindow::Samples() const {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

std::string GlxWindow::Renderer() const {
    // A null from glGetString becomes an empty string, as std::string cannot be built from null.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr ? renderer : "";
}

}  // namespace bench
