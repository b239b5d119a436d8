#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "render/GlFunctions.h"

namespace render {

// The outline of a mesh as seen from a point, drawn as lines: each vertex at location 0 and 1
// as a mesh's, with the other end of its edge at location 2. Found on the processor and written
// with its vertices into a buffer made once with room for every edge, so the driver transforms
// the outline's vertices alone rather than all of the mesh's. Found again only when the point it
// is seen from moves: a still object seen by a still camera costs one draw call.
class GpuOutline {
  public:
    void Upload(GlFunctions& gl, const geometry::Mesh& mesh);
    void Destroy(GlFunctions& gl);
    bool Uploaded() const { return FEdges.has_value(); }
    // `mesh` is the one it was uploaded from, `eye` in the mesh's space.
    void Draw(GlFunctions& gl, const geometry::Mesh& mesh, const glm::vec3& eye);

  private:
    std::optional<geometry::MeshEdges> FEdges;
    std::vector<std::uint32_t> FIndices;
    struct LineVertex {
        geometry::Vertex vertex;
        glm::vec3 otherEnd;
    };
    std::vector<LineVertex> FLineVertices;
    std::optional<glm::vec3> FSeenFrom;  // the eye FLineVertices were found for
    GLuint FVertexArray = 0;
    GLuint FVertexBuffer = 0;
};

}  // namespace render
