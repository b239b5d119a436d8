#pragma once

#include "render/GlFunctions.h"
#include "render/ShaderProgram.h"

namespace bench {

// One triangle lit per pixel by one point light: the least a program drawing through shaders
// has to prepare (a compiled and linked program, a vertex buffer and its layout) and to draw.
class LitTriangle {
  public:
    // With the context current; throws std::runtime_error when the shaders do not build.
    void Create(render::GlFunctions& gl);
    void Destroy(render::GlFunctions& gl);
    void Draw(render::GlFunctions& gl) const;

  private:
    render::ShaderProgram FProgram;
    GLint FLightPosition = -1;
    GLuint FVertexArray = 0;
    GLuint FBuffer = 0;
};

}  // namespace bench
