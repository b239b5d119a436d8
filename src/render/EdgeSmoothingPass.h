#pragma once

#include "render/GlFunctions.h"
#include "render/ScreenBoxes.h"
#include "render/ShaderProgram.h"

namespace render {

// Smooths the edges of a finished picture in place, inside boxes of it: the boxes and a margin
// the edge search may read are copied into a texture of the picture's size, all before any is
// drawn back, and the smoothing pass draws each box back from it. The texture is made again only
// when the picture's size changes.
class EdgeSmoothingPass {
  public:
    void Create(GlFunctions& gl);
    void Destroy(GlFunctions& gl);
    // The framebuffer bound for drawing is the picture; its viewport is width x height. Leaves
    // depth testing and depth writes on, blending and the scissor off.
    void Apply(GlFunctions& gl, int width, int height, const ScreenBoxes& boxes);

  private:
    void EnsureTexture(GlFunctions& gl, int width, int height);

    ShaderProgram FProgram;
    GLint FTexelSize = -1;
    GLint FSource = -1;
    GLuint FVertexArray = 0;
    GLuint FTexture = 0;
    int FWidth = 0;
    int FHeight = 0;
};

}  // namespace render
