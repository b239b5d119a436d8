#pragma once

#include "geometry/LineSet.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace render {

// Coloured line segments uploaded once into a vertex array, two vertices a segment: positions at
// location 0, colours at 1, the other end of the segment at 2 and a dotted flag at 3.
class GpuLines {
  public:
    GpuLines(GlFunctions& gl, const geometry::LineSet& lines);
    void Draw(GlFunctions& gl) const;

  private:
    GlVertexArray FVertexArray;
    GlBuffer FVertexBuffer;
    GLsizei FVertexCount = 0;
};

}  // namespace render
