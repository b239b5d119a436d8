#pragma once

#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/ShaderProgram.h"

namespace bench {

// One triangle lit per pixel by one point light: the least a program drawing through shaders
// has to prepare (a compiled and linked program, a vertex buffer and its layout) and to draw.
class LitTriangle {
  public:
    // With the context current; throws std::runtime_error when the shaders do not build. Its GL
    // objects go with it, so it must be destroyed while the same context is current.
    explicit LitTriangle(render::GlFunctions& gl);

    void Draw() const;

  private:
    render::GlFunctions& FGl;
    render::ShaderProgram FProgram;
    GLint FLightPosition = -1;
    render::GlVertexArray FVertexArray;
    render::GlBuffer FBuffer;
};

}  // namespace bench
