/*
 * Uploads a triangle mesh into one vertex array and draws ranges of its indices. The constructor
 * decides the triangle order before it makes any GL object, then fills the vertex, index and
 * normal map point buffers. Both draw methods bind that vertex array and go through DrawTriangles,
 * which splits long ranges; they differ only in the index buffer they read.
 */
#include "render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/SharpTurns.h"

namespace render {

namespace {

// Draws the triangles of `count` indices of the bound index buffer from `first`, in their order,
// handing them to the rasteriser kTrianglesPerHandOver at a time.
void DrawTriangles(GlFunctions& gl, GLsizei first, GLsizei count) {
    // A multiple of three, so no triangle is split between two calls. 100,000 triangles are
    // 300,000 indices, drawn as three parts of 98,304 and one of 5,088, with a flush before each
    // part but the first.
    constexpr GLsizei kIndicesPerHandOver = 3 * kTrianglesPerHandOver;
    for (GLsizei done = 0; done < count; done += kIndicesPerHandOver) {
        if (done > 0) {
            HandOverSubmitted(gl);
        }
        // With an index buffer bound, the pointer argument is a byte offset into it. Widening
        // before the multiplication keeps large offsets from overflowing GLsizei.
        const auto offset = static_cast<std::uintptr_t>(first + done) * sizeof(std::uint32_t);
        gl.glDrawElements(GL_TRIANGLES, std::min(kIndicesPerHandOver, count - done),
                          GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    }
}

}  // namespace

void HandOverSubmitted(GlFunctions& gl) {
    // Submits the commands without waiting for them to finish, unlike glFinish.
    gl.glFlush();
}

void SetMeshVertexLayout(GlFunctions& gl, GLsizei stride, std::size_t offset) {
    // Each attribute remembers the array buffer bound at this call, so the vertex buffer must be
    // bound beforehand and may be unbound or replaced afterwards.
    const auto attribute = [&](GLuint location, std::size_t member) {
        gl.glEnableVertexAttribArray(location);
        gl.glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(offset + member));
    };
    attribute(0, offsetof(geometry::Vertex, position));
    attribute(1, offsetof(geometry::Vertex, normal));
}

GpuMesh::GpuMesh(GlFunctions& gl, const geometry::Mesh& mesh)
    : FIndexCount(static_cast<GLsizei>(mesh.indices.size())), FPlainIndexCount(FIndexCount) {
    // An empty mesh makes no GL objects; the draw methods test FIndexCount so as not to draw from
    // vertex array 0.
    if (FIndexCount == 0) {
        return;
    }
    const bool mapped = mesh.HasNormalMap();
    if (mapped) {
        FSharp = geometry::SharplyTurning(mesh);
    }
    // Flags that are all zero are dropped, so an empty FSharp means that the mesh's own order is
    // kept and its indices are uploaded without a reordered copy.
    if (std::find(FSharp.begin(), FSharp.end(), std::uint8_t{1}) == FSharp.end()) {
        FSharp.clear();
    }
    std::size_t plain = mesh.indices.size();
    const std::vector<std::uint32_t> ordered = FSharp.empty()
                                                   ? std::vector<std::uint32_t>{}
                                                   : geometry::PlainThenSharp(mesh, FSharp, plain);
    FPlainIndexCount = static_cast<GLsizei>(plain);
    const std::vector<std::uint32_t>& indices = FSharp.empty() ? mesh.indices : ordered;
    FVertexArray = GlVertexArray(gl);
    FVertexBuffer = GlBuffer(gl);
    FIndexBuffer = GlBuffer(gl);
    // Bound before the buffers, because the index buffer binding and the attribute layout are
    // recorded in the bound vertex array.
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer.Name());
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(geometry::Vertex)),
                    mesh.vertices.data(), GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, FIndexBuffer.Name());
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                    GL_STATIC_DRAW);
    SetMeshVertexLayout(gl);
    // One zero point per vertex when there is no map, so that the enabled attribute has data for
    // every vertex drawn.
    const std::vector<glm::vec2> none(mapped ? 0 : mesh.vertices.size(), glm::vec2(0.0f));
    const std::vector<glm::vec2>& points = mapped ? mesh.normalMapPoints : none;
    FNormalMapPointBuffer = GlBuffer(gl);
    gl.glBindBuffer(GL_ARRAY_BUFFER, FNormalMapPointBuffer.Name());
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(glm::vec2)),
                    points.data(), GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(kNormalMapPointLocation);
    gl.glVertexAttribPointer(kNormalMapPointLocation, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2),
                             nullptr);
}

void GpuMesh::Draw(GlFunctions& gl, GLsizei first, GLsizei count) const {
    if (count <= 0 || FIndexCount == 0) {
        return;
    }
    gl.glBindVertexArray(FVertexArray.Name());
    DrawTriangles(gl, first, count);
}

void GpuMesh::DrawIndices(GlFunctions& gl, GLuint indexBuffer, GLsizei first, GLsizei count) const {
    if (count <= 0 || FIndexCount == 0) {
        return;
    }
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    DrawTriangles(gl, first, count);
    // The index buffer binding belongs to the vertex array, so it is put back; otherwise the next
    // Draw would read the other buffer's indices.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, FIndexBuffer.Name());
}

}  // namespace render
