#include "render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/common.hpp>

namespace render {

void SetMeshVertexLayout(GlFunctions& gl, GLsizei stride, std::size_t offset) {
    const auto attribute = [&](GLuint location, std::size_t member) {
        gl.glEnableVertexAttribArray(location);
        gl.glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offset + member));
    };
    attribute(0, offsetof(geometry::Vertex, position));
    attribute(1, offsetof(geometry::Vertex, normal));
}

void GpuMesh::Upload(GlFunctions& gl, const geometry::Mesh& mesh) {
    Destroy(gl);
    FIndexCount = static_cast<GLsizei>(mesh.indices.size());
    FSealedIndexCount = static_cast<GLsizei>(std::min(mesh.sealedIndexCount, mesh.indices.size()));
    FClosedIndexCount = static_cast<GLsizei>(std::min(mesh.closedIndexCount, mesh.indices.size()));
    if (FIndexCount == 0) {
        return;
    }
    FLow = FHigh = mesh.vertices.front().position;
    for (const geometry::Vertex& vertex : mesh.vertices) {
        FLow = glm::min(FLow, vertex.position);
        FHigh = glm::max(FHigh, vertex.position);
    }
    gl.glGenVertexArrays(1, &FVertexArray);
    gl.glGenBuffers(1, &FVertexBuffer);
    gl.glGenBuffers(1, &FIndexBuffer);
    gl.glBindVertexArray(FVertexArray);
    gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(geometry::Vertex)),
                    mesh.vertices.data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, FIndexBuffer);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                    mesh.indices.data(), GL_STATIC_DRAW);
    SetMeshVertexLayout(gl);
    gl.glBindVertexArray(0);
}

void GpuMesh::Destroy(GlFunctions& gl) {
    if (FVertexArray != 0) {
        gl.glDeleteVertexArrays(1, &FVertexArray);
        gl.glDeleteBuffers(1, &FVertexBuffer);
        gl.glDeleteBuffers(1, &FIndexBuffer);
    }
    FVertexArray = FVertexBuffer = FIndexBuffer = 0;
    FIndexCount = FSealedIndexCount = FClosedIndexCount = 0;
    FOutline.Destroy(gl);
}

GLsizei GpuMesh::CulledIndexCount(scene::Faces faces) const {
    switch (faces) {
        case scene::Faces::FrontOnly:
            return FIndexCount;
        case scene::Faces::FrontOnlyWhereSealed:
            return FSealedIndexCount;
        case scene::Faces::FrontOnlyWhereClosed:
            return FClosedIndexCount;
        case scene::Faces::BothSides:
            break;
    }
    return 0;
}

void GpuMesh::Draw(GlFunctions& gl, scene::Faces faces) const {
    if (FIndexCount == 0) {
        return;
    }
    gl.glBindVertexArray(FVertexArray);
    // A software rasteriser sets up every triangle it is given: culling spares it half of them.
    const GLsizei culled = CulledIndexCount(faces);
    if (culled > 0) {
        gl.glEnable(GL_CULL_FACE);
        gl.glCullFace(GL_BACK);
        gl.glDrawElements(GL_TRIANGLES, culled, GL_UNSIGNED_INT, nullptr);
        gl.glDisable(GL_CULL_FACE);
    }
    if (culled < FIndexCount) {
        gl.glDrawElements(GL_TRIANGLES, FIndexCount - culled, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(culled) *
                                                        sizeof(std::uint32_t)));
    }
}

void GpuMesh::DrawOutline(GlFunctions& gl, const geometry::Mesh& mesh, const glm::vec3& eye) {
    if (FIndexCount == 0) {
        return;
    }
    if (!FOutline.Uploaded()) {
        FOutline.Upload(gl, mesh);
    }
    FOutline.Draw(gl, mesh, eye);
}

}  // namespace render
