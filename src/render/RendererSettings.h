#pragma once

#include <functional>
#include <optional>

#include "render/Smoothing.h"

class QOpenGLContext;

namespace render {

// Handed each GL context when it is first current, before anything is drawn with it; the
// contexts of a renderer with a watcher are debug contexts (tests watch the driver's messages).
using ContextWatcher = std::function<void(QOpenGLContext&)>;
// Whether the driver has lost a context (after a reset of the graphics hardware, say); where
// there is none, the context itself is asked. No driver can be made to lose one on purpose:
// tests say so in its place.
using ContextLossCheck = std::function<bool(const QOpenGLContext&)>;

// What a renderer is made with. By default the smoothing is chosen for the driver and no one
// watches the context, as in the program; tests and the benchmark choose otherwise.
struct RendererSettings {
    std::optional<Smoothing> smoothing;
    ContextWatcher contextWatcher;
    ContextLossCheck contextLost = {};
    // Whether frames paint the part of the picture that stays still from a copy kept of it; off,
    // every frame is drawn whole, as tests compare with.
    bool keepStillPart = true;
};

}  // namespace render
