#include "render/GpuOutline.h"

#include "render/GpuMesh.h"

namespace render {

namespace {

using geometry::OutlineVertex;

}  // namespace

GpuOutline::GpuOutline(GlFunctions& gl, const Outline& outline)
    : FVertexArray(gl), FVertexBuffer(gl), FRevision(outline.revision - 1) {
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer.Name());
    SetMeshVertexLayout(gl, sizeof(OutlineVertex), offsetof(OutlineVertex, vertex));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(OutlineVertex),
                             reinterpret_cast<const void*>(offsetof(OutlineVertex, otherEnd)));
    gl.glEnableVertexAttribArray(kNormalMapPointLocation);
    gl.glVertexAttribPointer(
        kNormalMapPointLocation, 2, GL_FLOAT, GL_FALSE, sizeof(OutlineVertex),
        reinterpret_cast<const void*>(offsetof(OutlineVertex, normalMapPoint)));
}

void GpuOutline::Draw(GlFunctions& gl, const Outline& outline) {
    if (outline.revision != FRevision) {
        FRevision = outline.revision;
        FVertexCount = outline.vertices.size();
        const auto bytes = [](std::size_t count) {
            return static_cast<GLsizeiptr>(count * sizeof(OutlineVertex));
        };
        if (FVertexCount > FCapacity) {
            FCapacity = outline.vertices.capacity();
        }
        // A new store for each upload, orphaning the old one: the frame before may still be
        // drawing from it, and the driver keeps it until that is done instead of making the
        // writes wait.
        gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer.Name());
        gl.glBufferData(GL_ARRAY_BUFFER, bytes(FCapacity), nullptr, GL_STREAM_DRAW);
        if (FVertexCount > 0) {
            gl.glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(FVertexCount), outline.vertices.data());
        }
    }
    if (FVertexCount == 0) {
        return;
    }
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(FVertexCount));
}

}  // namespace render
