#pragma once

#include <QSurfaceFormat>

class QOpenGLContext;

namespace render {

// OpenGL 3.3 core with depth, one sample per pixel, no wait for the display, and notice of a
// lost context where the driver gives it; a debug context (KHR_debug) where `debug` asks for one.
QSurfaceFormat ViewerSurfaceFormat(bool debug = false);

// Throws with a plain message if `context` is not at least OpenGL 3.3 core.
void RequireOpenGl33(const QOpenGLContext& context);

}  // namespace render
