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

void LitTriangle::Create(render::GlFunctions& gl) {
    FProgram.Create(gl, embedded::lit_triangle_vert, embedded::lit_triangle_frag, "lit triangle");
    FLightPosition = FProgram.Uniform(gl, "uLightPosition");
    gl.glGenVertexArrays(1, &FVertexArray);
    gl.glBindVertexArray(FVertexArray);
    gl.glGenBuffers(1, &FBuffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, FBuffer);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof kVertices, kVertices.data(), GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    gl.glBindVertexArray(0);
}

void LitTriangle::Destroy(render::GlFunctions& gl) {
    gl.glDeleteBuffers(1, &FBuffer);
    gl.glDeleteVertexArrays(1, &FVertexArray);
    FProgram.Destroy(gl);
    FBuffer = 0;
    FVertexArray = 0;
}

void LitTriangle::Draw(render::GlFunctions& gl) const {
    gl.glUseProgram(FProgram.Id());
    render::SetUniform(gl, FLightPosition, kLightPosition);
    gl.glBindVertexArray(FVertexArray);
    gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(kVertices.size()));
    gl.glBindVertexArray(0);
}

}  // namespace bench
