#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "render/DrawState.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/ShaderProgram.h"
#include "render/StillDraws.h"

namespace render {

// A picture, colour and depth, of one rectangle of a frame: the part drawn by the draws that stay
// still from frame to frame, kept so that later frames paint it in instead of drawing it again.
// Its buffers are the rectangle's size, made again when that changes.
class StillPicture {
  public:
    explicit StillPicture(GlFunctions& gl);

    // Whether it shows the still draws of `generation` over `rect`.
    bool Shows(std::uint64_t generation, const PixelRect& rect) const {
        return FShown && FGeneration == generation && FRect == rect;
    }
    // Binds its framebuffer, cleared to `clearColor`, with the viewport placed so that drawing
    // as into a `viewport`-sized target draws the rectangle's part of it.
    void BeginDrawing(GlFunctions& gl, GlState& state, const PixelRect& rect, glm::ivec2 viewport,
                      glm::vec3 clearColor);
    // What was drawn since BeginDrawing is the picture of `generation`.
    void FinishDrawing(std::uint64_t generation);
    // Paints the picture, colour and depth, at its place in the bound `viewport`-sized target.
    void Paint(GlFunctions& gl, GlState& state, glm::ivec2 viewport);

  private:
    void MakeBuffers(GlFunctions& gl, int width, int height);

    ShaderProgram FProgram;
    GLint FRectUniform = -1;
    GLint FViewportSizeUniform = -1;
    GlVertexArray FNoVertices;
    GlFramebuffer FFramebuffer;
    GlTexture FColor;
    GlTexture FDepth;
    int FWidth = 0;
    int FHeight = 0;
    PixelRect FRect;
    std::uint64_t FGeneration = 0;
    bool FShown = false;
};

}  // namespace render
