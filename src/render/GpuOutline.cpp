#include "render/GpuOutline.h"

#include <cstddef>

namespace render {

void GpuOutline::Upload(GlFunctions& gl, const geometry::Mesh& mesh, GLuint vertexBuffer) {
    Destroy(gl);
    FEdges.emplace(mesh);
    FIndices.reserve(2 * FEdges->Edges().size());
    gl.glGenVertexArrays(1, &FVertexArray);
    gl.glGenBuffers(1, &FIndexBuffer);
    gl.glBindVertexArray(FVertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, FIndexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(FIndices.capacity() * sizeof(std::uint32_t)), nullptr,
                    GL_STREAM_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(geometry::Vertex),
                             reinterpret_cast<const void*>(offsetof(geometry::Vertex, position)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(geometry::Vertex),
                             reinterpret_cast<const void*>(offsetof(geometry::Vertex, normal)));
    gl.glBindVertexArray(0);
}

void GpuOutline::Destroy(GlFunctions& gl) {
    if (FVertexArray != 0) {
        gl.glDeleteVertexArrays(1, &FVertexArray);
        gl.glDeleteBuffers(1, &FIndexBuffer);
    }
    FVertexArray = FIndexBuffer = 0;
    FEdges.reset();
}

void GpuOutline::Draw(GlFunctions& gl, const glm::vec3& eye) {
    if (!FEdges) {
        return;
    }
    FEdges->Outline(eye, FIndices);
    if (FIndices.empty()) {
        return;
    }
    gl.glBindVertexArray(FVertexArray);
    gl.glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                       static_cast<GLsizeiptr>(FIndices.size() * sizeof(std::uint32_t)),
                       FIndices.data());
    gl.glDrawElements(GL_LINES, static_cast<GLsizei>(FIndices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace render
