#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/GpuMesh.h"

namespace render {

// The triangles along a mesh's outline, for drawing the back faces among them: beside the
// outline a back face can pass the depth test against the front face over it by the rounding of
// depth alone, as it then does in a drawing of both sides. Found again whenever the eye moves in
// the mesh's space, into an index buffer of its own that grows as needed.
class OutlineBackFaces {
  public:
    OutlineBackFaces(GlFunctions& gl, const geometry::Mesh& mesh);

    // Draws them from the vertices of `gpu`, the mesh's GPU copy, with the state that is set.
    void Draw(GlFunctions& gl, const geometry::Mesh& mesh, const GpuMesh& gpu,
              const glm::vec3& eye);

  private:
    geometry::MeshEdges FEdges;
    std::vector<std::uint32_t> FIndices;
    std::optional<glm::vec3> FEye;  // the indices were found for
    GlBuffer FIndexBuffer;
    std::size_t FCapacity = 0;  // indices the buffer has room for
};

}  // namespace render
