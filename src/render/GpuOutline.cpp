#include "render/GpuOutline.h"

#include "render/GpuMesh.h"

namespace render {

void GpuOutline::Upload(GlFunctions& gl, const geometry::Mesh& mesh) {
    Destroy(gl);
    FEdges.emplace(mesh);
    FIndices.reserve(2 * FEdges->Edges().size());
    FLineVertices.reserve(FIndices.capacity());
    gl.glGenVertexArrays(1, &FVertexArray);
    gl.glGenBuffers(1, &FVertexBuffer);
    gl.glBindVertexArray(FVertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(FLineVertices.capacity() * sizeof(geometry::Vertex)),
                    nullptr, GL_STREAM_DRAW);
    SetMeshVertexLayout(gl);
    gl.glBindVertexArray(0);
}

void GpuOutline::Destroy(GlFunctions& gl) {
    if (FVertexArray != 0) {
        gl.glDeleteVertexArrays(1, &FVertexArray);
        gl.glDeleteBuffers(1, &FVertexBuffer);
    }
    FVertexArray = FVertexBuffer = 0;
    FEdges.reset();
    FSeenFrom.reset();
    FLineVertices.clear();
}

void GpuOutline::Draw(GlFunctions& gl, const geometry::Mesh& mesh, const glm::vec3& eye) {
    if (!FEdges) {
        return;
    }
    if (FSeenFrom != eye) {
        FSeenFrom = eye;
        FEdges->Outline(eye, FIndices);
        FLineVertices.clear();
        for (const std::uint32_t index : FIndices) {
            FLineVertices.push_back(mesh.vertices[index]);
        }
        if (!FLineVertices.empty()) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer);
            gl.glBufferSubData(
                GL_ARRAY_BUFFER, 0,
                static_cast<GLsizeiptr>(FLineVertices.size() * sizeof(geometry::Vertex)),
                FLineVertices.data());
        }
    }
    if (FLineVertices.empty()) {
        return;
    }
    gl.glBindVertexArray(FVertexArray);
    gl.glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(FLineVertices.size()));
}

}  // namespace render
