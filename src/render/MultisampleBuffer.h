#pragma once

#include "render/GlFunctions.h"

namespace render {

// An offscreen multisampled colour and depth buffer that frames are drawn into and then resolved
// into their target framebuffer. Made again only when the frame's size changes.
class MultisampleBuffer {
  public:
    void Bind(GlFunctions& gl, int width, int height, int samples);
    void ResolveInto(GlFunctions& gl, GLuint target) const;
    void Destroy(GlFunctions& gl);

  private:
    GLuint FFramebuffer = 0;
    GLuint FColor = 0;
    GLuint FDepth = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FSamples = 0;
};

}  // namespace render
