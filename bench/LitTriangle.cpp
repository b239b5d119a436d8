/*
 * Uploads a constant triangle once and draws it with a lit shader program; the constructor records
 * the vertex layout in a vertex array, which Draw only has to bind again.
 */
#include "LitTriangle.h"

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

#include "embedded/embedded_floor_qt.h"

namespace bench {

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Across the middle of the view, facing it.
constexpr glm::vec3 kFacing{0.0f, 0.0f, 1.0f};
constexpr std::array<Vertex, 3> kVertices = {{
    {{-0.5f, -0.5f, 0.0f}, kFacing},
    {{0.5f, -0.5f, 0.0f}, kFacing},
    {{0.0f, 0.5f, 0.0f}, kFacing},
}};
constexpr glm::vec3 kLightPosition{0.0f, 1.0f, 1.0f};

}  // namespace

LitTriangle::LitTriangle(render::GlFunctions& gl)
    : FGl(gl),
      FProgram(gl, embedded::lit_triangle_vert, embedded::lit_triangle_frag, "lit triangle"),
      FLightPosition(FProgram.Uniform(gl, "uLightPosition")),
      FVertexArray(gl),
      FBuffer(gl) {
    gl.glBindVertexArray(FVertexArray.Name());
    gl.glBindBuffer(GL_ARRAY_BUFFER, FBuffer.Name());
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices.data(), GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment, so that binding comes first. A
    // Vertex is two packed vectors of three floats: stride 24 bytes, position at 0, normal at 12.
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // Unbinding keeps later attribute calls elsewhere from altering this layout.
    gl.glBindVertexArray(0);
}

void LitTriangle::Draw() const {
    FGl.glUseProgram(FProgram.Id());
    render::SetUniform(FGl, FLightPosition, kLightPosition);
    // Brings back both attribute pointers and their buffer, so the buffer itself need not be bound
    // here.
    FGl.glBindVertexArray(FVertexArray.Name());
    FGl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(kVertices.size()));
    FGl.glBindVertexArray(0);
}

}  // namespace bench
