#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "render/GlFunctions.h"
#include "render/GpuOutline.h"
#include "scene/DrawList.h"

namespace render {

// Points the bound vertex array at geometry::Vertex records in the bound array buffer: positions
// at location 0, normals at 1. Each record may sit inside a larger one, `stride` bytes apart and
// `offset` bytes from its start.
void SetMeshVertexLayout(GlFunctions& gl, GLsizei stride = sizeof(geometry::Vertex),
                         std::size_t offset = 0);

// A triangle mesh uploaded once into a vertex array: positions at location 0, normals at 1.
class GpuMesh {
  public:
    void Upload(GlFunctions& gl, const geometry::Mesh& mesh);
    void Destroy(GlFunctions& gl);
    // Draws its triangles, culling those facing away where `faces` says they do not show.
    void Draw(GlFunctions& gl, scene::Faces faces) const;
    // The edges on its outline seen from `eye` (in its own space), as lines. What that needs
    // is made from `mesh`, the mesh it was uploaded from, when first asked for.
    void DrawOutline(GlFunctions& gl, const geometry::Mesh& mesh, const glm::vec3& eye);
    bool Empty() const { return FIndexCount == 0; }
    // The box around its vertices, in object space.
    const glm::vec3& Low() const { return FLow; }
    const glm::vec3& High() const { return FHigh; }

  private:
    GLsizei CulledIndexCount(scene::Faces faces) const;

    glm::vec3 FLow{0.0f};
    glm::vec3 FHigh{0.0f};
    GLuint FVertexArray = 0;
    GLuint FVertexBuffer = 0;
    GLuint FIndexBuffer = 0;
    GLsizei FIndexCount = 0;
    GLsizei FSealedIndexCount = 0;
    GLsizei FClosedIndexCount = 0;
    GpuOutline FOutline;
};

}  // namespace render
