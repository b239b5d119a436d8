#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace render {

// A linked vertex + fragment program. Throws std::runtime_error with the compiler's log on failure.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ShaderProgram(GlFunctions& gl, std::string_view vertexSource, std::string_view fragmentSource,
                  std::string_view name);

    GLuint Id() const { return FProgram.Name(); }
    GLint Uniform(GlFunctions& gl, const char* name) const;

  private:
    GlProgram FProgram;
};

// Tells the current context's driver that no shaders are to be compiled for a while. Mesa then
// lets go of its GLSL compiler's library of built-in functions, some megabytes, which it makes
// again should a later compile need it.
void ReleaseShaderCompiler();

void SetUniform(GlFunctions& gl, GLint location, const glm::mat4& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::mat3& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::vec3& value);
void SetUniform(GlFunctions& gl, GLint location, const glm::vec2& value);
void SetUniform(GlFunctions& gl, GLint location, float value);

// A shader's source put together: its #version line, a `#define` for each of `definitions`, the
// shared `parts` (functions more than one shader uses), then the rest of `source`.
std::string ComposeShader(std::string_view source, std::initializer_list<std::string_view> parts,
                          std::initializer_list<std::string_view> definitions = {});

}  // namespace render
