#pragma once

#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/GlFunctions.h"

namespace render {

// A linked vertex + fragment program. Throws std::runtime_error with the compiler's log on failure.
class ShaderProgram {
  public:
    void Create(GlFunctions& gl, std::string_view vertexSource, std::string_view fragmentSource,
                std::string_view name);
    void Destroy(GlFunctions& gl);

    GLuint Id() const { return FProgram; }
    GLint Uniform(GlFunctions& gl, const char* name) const;

  private:
    GLuint FProgram = 0;
};

void SetUniform(GlFunctions& gl, GLint location, const glm::mat4& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::mat3& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::vec3& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::vec2& value);
void SetUniform(GlFunctions& gl, GLint location, float value);

// The shader source with `#define name` put after its first line, the #version line.
std::string WithDefinition(std::string_view source, std::string_view name);

}  // namespace render
