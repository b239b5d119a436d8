#pragma once

#include "geometry/Mesh.h"
#include "render/GlFunctions.h"

namespace render {

// A triangle mesh uploaded once into a vertex array: positions at location 0, normals at 1.
class GpuMesh {
  public:
    void Upload(GlFunctions& gl, const geometry::Mesh& mesh);
    void Destroy(GlFunctions& gl);
    void Draw(GlFunctions& gl) const;
    bool Empty() const { return FIndexCount == 0; }

  private:
    GLuint FVertexArray = 0;
    GLuint FVertexBuffer = 0;
    GLuint FIndexBuffer = 0;
    GLsizei FIndexCount = 0;
};

}  // namespace render
