#pragma once

#include <string>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace bench {

// A bare X window with an OpenGL core context made through GLX, nothing else: double buffered,
// 24-bit depth, optionally multisampled, and swapping without waiting for the display.
class GlxWindow {
  public:
    // Throws std::runtime_error when the display, the visual or the context cannot be had.
    GlxWindow(int width, int height, int samples);
    ~GlxWindow();
    GlxWindow(const GlxWindow&) = delete;
    GlxWindow& operator=(const GlxWindow&) = delete;

    // Returns once the window is on the screen.
    void WaitUntilMapped();
    // Handles whatever the X server has sent, without waiting.
    void DrainEvents();
    void ClearAndSwap();

    int Samples() const;
    std::string Renderer() const;

  private:
    GLXFBConfig ChooseConfig(int samples);
    void CreateWindow(GLXFBConfig config);
    void CreateContext(GLXFBConfig config);

    Display* FDisplay = nullptr;
    Window FWindow = 0;
    Colormap FColormap = 0;
    GLXContext FContext = nullptr;
    int FWidth;
    int FHeight;
};

}  // namespace bench
