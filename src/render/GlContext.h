#pragma once

#include <memory>

#include "render/GlFunctions.h"
#include "render/RendererSettings.h"

class QOpenGLContext;
class QSurface;

namespace render {

// An OpenGL 3.3 core context with its functions loaded: the one way the program makes one.
class GlContext {
  public:
    // A debug context where there is a `watcher`; `lost` says whether the driver has lost it,
    // where given. Throws a plain message when OpenGL 3.3 cannot be had.
    explicit GlContext(ContextWatcher watcher = {}, ContextLossCheck lost = {});
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Makes it current on `surface`; the first time, also loads its functions and hands it to the
    // watcher. False when it cannot be made current (a window not on screen yet, or the context
    // lost); throws when the functions cannot be loaded.
    bool MakeCurrent(QSurface& surface);
    void DoneCurrent();
    // True once the driver has lost the context: it cannot be made current again, and its GL
    // names are gone with what they named.
    bool IsLost() const;

    GlFunctions& Functions() const { return *FFunctions; }
    QOpenGLContext& Context() const { return *FContext; }

  private:
    std::unique_ptr<QOpenGLContext> FContext;
    ContextWatcher FWatcher;
    ContextLossCheck FLost;
    GlFunctions* FFunctions = nullptr;  // owned by the context, loaded when first current
};

}  // namespace render
