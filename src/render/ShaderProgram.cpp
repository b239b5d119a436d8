#include "render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

std::string ShaderLog(GlFunctions& gl, GLuint shader) {
    GLint length = 0;
    gl.glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    gl.glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GlFunctions& gl, GLenum type, std::string_view source, std::string_view name) {
    const GLuint shader = gl.glCreateShader(type);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    gl.glShaderSource(shader, 1, &text, &length);
    gl.glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ShaderLog(gl, shader);
        gl.glDeleteShader(shader);
        throw std::runtime_error("The " + std::string(name) + " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

void ShaderProgram::Create(GlFunctions& gl, std::string_view vertexSource,
                           std::string_view fragmentSource, std::string_view name) {
    const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = 0;
    try {
        fragment = Compile(gl, GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        gl.glDeleteShader(vertex);
        throw;
    }
    FProgram = gl.glCreateProgram();
    gl.glAttachShader(FProgram, vertex);
    gl.glAttachShader(FProgram, fragment);
    gl.glLinkProgram(FProgram);
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.glGetProgramiv(FProgram, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.glGetProgramiv(FProgram, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        gl.glGetProgramInfoLog(FProgram, length, nullptr, log.data());
        Destroy(gl);
        throw std::runtime_error("The " + std::string(name) +
                                 " shaders do not link: " + log.data());
    }
}

void ShaderProgram::Destroy(GlFunctions& gl) {
    if (FProgram != 0) {
        gl.glDeleteProgram(FProgram);
        FProgram = 0;
    }
}

GLint ShaderProgram::Uniform(GlFunctions& gl, const char* name) const {
    return gl.glGetUniformLocation(FProgram, name);
}

void SetUniform(GlFunctions& gl, GLint location, const glm::mat4& value) {
    gl.glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void SetUniform(GlFunctions& gl, GLint location, const glm::mat3& value) {
    gl.glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void SetUniform(GlFunctions& gl, GLint location, const glm::vec3& value) {
    gl.glUniform3fv(location, 1, glm::value_ptr(value));
}
void SetUniform(GlFunctions& gl, GLint location, const glm::vec2& value) {
    gl.glUniform2fv(location, 1, glm::value_ptr(value));
}
void SetUniform(GlFunctions& gl, GLint location, float value) {
    gl.glUniform1f(location, value);
}

std::string WithDefinition(std::string_view source, std::string_view name) {
    const std::size_t lineEnd = source.find('\n');
    const std::size_t split = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    std::string result(source.substr(0, split));
    if (lineEnd == std::string_view::npos) {
        result += '\n';
    }
    result += "#define " + std::string(name) + "\n";
    result += source.substr(split);
    return result;
}

}  // namespace render
