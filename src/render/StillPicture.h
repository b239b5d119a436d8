#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "render/DrawState.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/ShaderProgram.h"
#include "render/StillDraws.h"

namespace render {

// A copy, colour and depth, of one rectangle of a frame: the part the draws that stay still from
// frame to frame drew, taken from the frame that drew it so that later frames paint it in
// instead of drawing it again. Its textures hold the largest rectangle taken so far in their
// lower left corner, its depth in the frame's format (so that painting it in gives the very
// depths drawing would); made again when a rectangle does not fit or the format changes.
class StillPicture {
  public:
    explicit StillPicture(GlFunctions& gl);

    // Whether it holds the still draws of `generation` over `rect`.
    bool Shows(std::uint64_t generation, const PixelRect& rect) const {
        return FShown && FGeneration == generation && FRect == rect;
    }
    // Copies `rect` of `framebuffer`, which stays bound, as the picture of `generation`. False,
    // and nothing kept, where the framebuffer's depth has a format it cannot copy.
    bool Take(GlFunctions& gl, GLuint framebuffer, const PixelRect& rect, std::uint64_t generation);
    // Paints the picture, colour and depth, at its place in the bound `viewport`-sized target.
    void Paint(GlFunctions& gl, GlState& state, glm::ivec2 viewport);

  private:
    void MakeBuffers(GlFunctions& gl, GLenum depthFormat, int width, int height);

    ShaderProgram FProgram;
    GLint FRectUniform = -1;
    GLint FViewportSizeUniform = -1;
    GlVertexArray FNoVertices;
    GlTexture FColor;
    GlTexture FDepth;
    GLenum FDepthFormat = 0;
    int FWidth = 0;  // of the textures
    int FHeight = 0;
    PixelRect FRect;
    std::uint64_t FGeneration = 0;
    bool FShown = false;
};

}  // namespace render
