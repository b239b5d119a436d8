#pragma once

#include "geometry/LineSet.h"
#include "render/GlFunctions.h"

namespace render {

// Coloured line segments uploaded once into a vertex array, two vertices a segment: positions at
// location 0, colours at 1, the other end of the segment at 2 and a dotted flag at 3.
class GpuLines {
  public:
    void Upload(GlFunctions& gl, const geometry::LineSet& lines);
    void Destroy(GlFunctions& gl);
    void Draw(GlFunctions& gl) const;

  private:
    GLuint FVertexArray = 0;
    GLuint FVertexBuffer = 0;
    GLsizei FVertexCount = 0;
};

}  // namespace render
