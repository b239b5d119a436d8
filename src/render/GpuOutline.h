#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/MeshEdges.h"
#include "render/GlFunctions.h"

namespace render {

// The outline of an uploaded mesh as seen from a point, drawn as lines through the mesh's own
// vertices: found on the processor for each draw and written into a buffer made once with room
// for every edge.
class GpuOutline {
  public:
    // `vertexBuffer` holds the mesh's vertices as GpuMesh lays them out.
    void Upload(GlFunctions& gl, const geometry::Mesh& mesh, GLuint vertexBuffer);
    void Destroy(GlFunctions& gl);
    // `eye` in the mesh's space.
    void Draw(GlFunctions& gl, const glm::vec3& eye);

  private:
    std::optional<geometry::MeshEdges> FEdges;
    std::vector<std::uint32_t> FIndices;
    GLuint FVertexArray = 0;
    GLuint FIndexBuffer = 0;
};

}  // namespace render
