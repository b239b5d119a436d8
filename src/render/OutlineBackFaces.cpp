/*
 * Keeps a list of the triangles along a mesh's outline and its copy in an index buffer, both
 * renewed only when the eye differs from the last one.
 */
#include "render/OutlineBackFaces.h"

namespace render {

OutlineBackFaces::OutlineBackFaces(GlFunctions& gl, const geometry::Mesh& mesh)
    : FEdges(mesh), FIndexBuffer(gl) {}

void OutlineBackFaces::Draw(GlFunctions& gl, const geometry::Mesh& mesh, const GpuMesh& gpu,
                            const glm::vec3& eye) {
    // FEye starts empty, which is unequal to every position, so the first call always searches.
    if (FEye != eye) {
        FEye = eye;
        FEdges.TrianglesAlongOutline(mesh, eye, FIndices);
        const auto bytes = [](std::size_t count) {
            return static_cast<GLsizeiptr>(count * sizeof(std::uint32_t));
        };
        // Through the array buffer's target: binding an index buffer would change the bound
        // vertex array's.
        gl.glBindBuffer(GL_ARRAY_BUFFER, FIndexBuffer.Name());
        if (FIndices.size() > FCapacity) {
            // Sized by the vector's capacity, not its size: with 900 indices in room for 1,024, a
            // later 1,000 fit without a new store.
            FCapacity = FIndices.capacity();
            gl.glBufferData(GL_ARRAY_BUFFER, bytes(FCapacity), nullptr, GL_STREAM_DRAW);
        }
        if (!FIndices.empty()) {
            gl.glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(FIndices.size()), FIndices.data());
        }
    }
    gpu.DrawIndices(gl, FIndexBuffer.Name(), static_cast<GLsizei>(FIndices.size()));
}

}  // namespace render
