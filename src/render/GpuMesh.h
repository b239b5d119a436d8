#pragma once

#include <glm/vec3.hpp>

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
    // The box around its vertices, in object space.
    const glm::vec3& Low() const { return FLow; }
    const glm::vec3& High() const { return FHigh; }

  private:
    glm::vec3 FLow{0.0f};
    glm::vec3 FHigh{0.0f};
    GLuint FVertexArray = 0;
    GLuint FVertexBuffer = 0;
    GLuint FIndexBuffer = 0;
    GLsizei FIndexCount = 0;
};

}  // namespace render
