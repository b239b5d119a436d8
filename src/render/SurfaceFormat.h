#pragma once

#include <functional>

#include <QSurfaceFormat>

class QOpenGLContext;

namespace render {

// OpenGL 3.3 core with depth, one sample per pixel, and no wait for the display.
QSurfaceFormat ViewerSurfaceFormat();

// Tests watch the driver's debug output: with a watcher set, contexts are asked for as debug
// contexts and each one is handed to the watcher when it is first current, before anything is
// drawn with it. The program sets none, so its frames make no debug calls.
using ContextWatcher = std::function<void(QOpenGLContext&)>;
void SetContextWatcher(ContextWatcher watcher);
// Called by the code that makes a context, once it is current.
void ContextReady(QOpenGLContext& context);

// Throws with a plain message if `context` is not at least OpenGL 3.3 core.
void RequireOpenGl33(const QOpenGLContext& context);

}  // namespace render
