#pragma once

#include <GL/glx.h>

namespace bench {

// Whether the display's GLX names the extension, as a whole word of its extension string.
bool HasGlxExtension(Display* display, const char* name);

// A GLX or GL entry point by name; null when the library has none of that name.
template <class Function>
Function GlxFunction(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Swaps of the drawable (or of the current context, for the MESA extension) no longer wait for
// the display's refresh, where the driver lets that be chosen.
void DisableSwapWait(Display* display, GLXDrawable drawable);

}  // namespace bench
