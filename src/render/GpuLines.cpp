/*
 * Expands each segment into two vertices, uploads them at construction and draws them as GL_LINES.
 * The vertex array remembers the buffer and its layout, so Draw only has to bind it. Both steps
 * need the context current.
 */
#include "render/GpuLines.h"

#include <cstddef>
#include <vector>

namespace render {

namespace {

// Ten floats in a row, 40 bytes a vertex, with the members at offsets 0, 12, 24 and 36.
struct LineVertex {
    float position[3];
    float color[3];
    float otherEnd[3];
    float dotted;
};

LineVertex End(const glm::vec3& at, const glm::vec3& other, const geometry::LineSegment& line) {
    return LineVertex{{at.x, at.y, at.z},
                      {line.color.x, line.color.y, line.color.z},
                      {other.x, other.y, other.z},
                      line.dotted ? 1.0f : 0.0f};
}

}  // namespace

GpuLines::GpuLines(GlFunctions& gl, const geometry::LineSet& lines)
    : FVertexArray(gl), FVertexBuffer(gl) {
    std::vector<LineVertex> vertices;
    vertices.reserve(2 * lines.segments.size());
    for (const geometry::LineSegment& line : lines.segments) {
        // The ends swap roles: a segment from A to B gives a vertex at A that knows B, then one at
        // B that knows A.
        vertices.push_back(End(line.from, line.to, line));
        vertices.push_back(End(line.to, line.from, line));
    }
    FVertexCount = static_cast<GLsizei>(vertices.size());
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glBindBuffer(GL_ARRAY_BUFFER, FVertexBuffer.Name());
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
                    vertices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer records the array buffer bound at the time of the call, so the buffer
    // must be bound before this is used.
    const auto attribute = [&gl](GLuint index, GLint size, std::size_t offset) {
        gl.glEnableVertexAttribArray(index);
        gl.glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                                 reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(LineVertex, position));
    attribute(1, 3, offsetof(LineVertex, color));
    attribute(2, 3, offsetof(LineVertex, otherEnd));
    attribute(3, 1, offsetof(LineVertex, dotted));
}

void GpuLines::Draw(GlFunctions& gl) const {
    if (FVertexCount == 0) {
        return;
    }
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glDrawArrays(GL_LINES, 0, FVertexCount);
}

}  // namespace render
