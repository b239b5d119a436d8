#pragma once

#include <cstdint>

#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/StillDraws.h"

namespace render {

// A copy, colour and depth, of one rectangle of a frame: the part the draws that stay still from
// frame to frame drew, taken from the frame that drew it so that later frames copy it back
// instead of drawing it again. Its buffers are the rectangle's size, their formats the frame's,
// so that both copies are exact; made again when either changes.
class StillPicture {
  public:
    // Whether it holds the still draws of `generation` over `rect`.
    bool Shows(std::uint64_t generation, const PixelRect& rect) const {
        return FShown && FGeneration == generation && FRect == rect;
    }
    // Copies `rect` of `framebuffer`, which stays bound, as the picture of `generation`. False,
    // and nothing kept, where the framebuffer's depth has a format it cannot hold as it is.
    bool Take(GlFunctions& gl, GLuint framebuffer, const PixelRect& rect,
              std::uint64_t generation);
    // Copies the picture back to its place in `framebuffer`, which stays bound.
    void Paint(GlFunctions& gl, GLuint framebuffer) const;

  private:
    void MakeBuffers(GlFunctions& gl, GLenum depthFormat, int width, int height);

    GlFramebuffer FFramebuffer;
    GlRenderbuffer FColor;
    GlRenderbuffer FDepth;
    GLenum FDepthFormat = 0;
    int FWidth = 0;
    int FHeight = 0;
    PixelRect FRect;
    std::uint64_t FGeneration = 0;
    bool FShown = false;
};

}  // namespace render
