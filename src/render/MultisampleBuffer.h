#pragma once

#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace render {

// An offscreen multisampled colour and depth buffer that frames are drawn into and then resolved
// into their target framebuffer. Made again only when the frame's size changes.
class MultisampleBuffer {
  public:
    // Binds it for drawing, `samples` per pixel (within what the driver offers). Throws when the
    // driver cannot make it.
    void Bind(GlFunctions& gl, int width, int height, int samples);
    void ResolveInto(GlFunctions& gl, GLuint target) const;

  private:
    GlFramebuffer FFramebuffer;
    GlRenderbuffer FColor;
    GlRenderbuffer FDepth;
    int FWidth = 0;
    int FHeight = 0;
    int FSamples = 0;
};

}  // namespace render
