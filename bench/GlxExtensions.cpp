/*
 * Searches the GLX extension string for whole names and uses that to pick which swap-interval
 * call, if either, sets the interval to 0.
 */
#include "GlxExtensions.h"

#include <cstring>

#include <GL/glxext.h>

namespace bench {

bool HasGlxExtension(Display* display, const char* name) {
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    // A longer name can contain the wanted one: GLX_EXT_swap_control also matches inside
    // GLX_EXT_swap_control_tear, where an underscore follows, so the search goes on from one
    // character further.
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

void DisableSwapWait(Display* display, GLXDrawable drawable) {
    if (HasGlxExtension(display, "GLX_EXT_swap_control")) {
        GlxFunction<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")(display, drawable, 0);
    } else if (HasGlxExtension(display, "GLX_MESA_swap_control")) {
        GlxFunction<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")(0);
    }
}

}  // namespace bench
