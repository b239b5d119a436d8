#include "render/GpuOutline.h"

#include "render/GpuMesh.h"

#include <cstddef>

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
                    static_cast<GLsizeiptr>(FLineVertices.capacity() * sizeof(LineVertex)), nullptr,
                    GL_STREAM_DRAW);
    SetMeshVertexLayout(gl, sizeof(LineVertex), offsetof(LineVertex, vertex));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                             reinterpret_cast<const void*>(offsetof(LineVertex, otherEnd)));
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
        for (std::size_t k = 0; k + 1 < FIndices.size(); k += 2) {
            const geometry::Vertex& a = mesh.vertices[FIndices[k]];
            const geometry::Vertex& b = mesh.vertices[FIndices[k + 1]];
            FLineVertices.push_back({a, b.position});
            FLineVertices.push_back({b, a.position});
        }
        if (!FLineVertices.empty()) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer);
            gl.glBufferSubData(GL_ARRAY_BUFFER, 0,
                               static_cast<GLsizeiptr>(FLineVertices.size() * sizeof(LineVertex)),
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
