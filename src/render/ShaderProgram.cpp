/*
 * Turns GLSL source text into linked OpenGL programs and sets their uniforms. Text may first be
 * assembled by ComposeShader; the constructor then compiles both stages, links them and keeps the
 * program, with Require turning a failed compile or link into an exception that carries the
 * driver's log. Uniform looks up locations in the finished program, and the SetUniform overloads
 * write to whichever program is in use, so the right one must be bound with glUseProgram first.
 */
#include "render/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

// Throws `failure` and the driver's log when the shader's or program's `status` is not set.
template <auto GetValue, auto GetLog>
void Require(GlFunctions& gl, GLuint name, GLenum status, const std::string& failure) {
    GLint ok = GL_FALSE;
    (gl.*GetValue)(name, status, &ok);
    if (ok == GL_TRUE) {
        return;
    }
    GLint length = 0;
    (gl.*GetValue)(name, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log. At least one
    // zeroed char is kept, so log.data() is then still a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    (gl.*GetLog)(name, length, nullptr, log.data());
    throw std::runtime_error(failure + log.data());
}

template <GLenum Type>
GlShader<Type> Compile(GlFunctions& gl, std::string_view source, std::string_view name) {
    GlShader<Type> shader(gl);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null.
    const GLint length = static_cast<GLint>(source.size());
    gl.glShaderSource(shader.Name(), 1, &text, &length);
    gl.glCompileShader(shader.Name());
    Require<&GlFunctions::glGetShaderiv, &GlFunctions::glGetShaderInfoLog>(
        gl, shader.Name(), GL_COMPILE_STATUS,
        "The " + std::string(name) + " shader does not compile: ");
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(GlFunctions& gl, std::string_view vertexSource,
                             std::string_view fragmentSource, std::string_view name) {
    const auto vertex = Compile<GL_VERTEX_SHADER>(gl, vertexSource, name);
    const auto fragment = Compile<GL_FRAGMENT_SHADER>(gl, fragmentSource, name);
    GlProgram program(gl);
    gl.glAttachShader(program.Name(), vertex.Name());
    gl.glAttachShader(program.Name(), fragment.Name());
    gl.glLinkProgram(program.Name());
    // The shaders go when this returns; the linked program keeps what it needs of them.
    gl.glDetachShader(program.Name(), vertex.Name());
    gl.glDetachShader(program.Name(), fragment.Name());
    // Detaching does not alter the link status, so it can still be checked here. FProgram is
    // assigned only after this passes.
    Require<&GlFunctions::glGetProgramiv, &GlFunctions::glGetProgramInfoLog>(
        gl, program.Name(), GL_LINK_STATUS, "The " + std::string(name) + " shaders do not link: ");
    FProgram = std::move(program);
}

// Through the context's OpenGL ES 2 functions, where the call is resolved for any desktop version
// (it is OpenGL 4.1's, beyond the 3.3 functions).
void ReleaseShaderCompiler() {
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        context->functions()->glReleaseShaderCompiler();
    }
}

// Gives -1 for a name that is not an active uniform, including one the linker dropped as unused;
// glUniform calls silently ignore that location.
GLint ShaderProgram::Uniform(GlFunctions& gl, const char* name) const {
    return gl.glGetUniformLocation(FProgram.Name(), name);
}

void SetUniform(GlFunctions& gl, GLint location, const glm::mat4& value) {
    // No transpose: glm stores matrices by column, as OpenGL expects.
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

std::string ComposeShader(std::string_view source, std::initializer_list<std::string_view> parts,
                          std::initializer_list<std::string_view> definitions) {
    const std::size_t lineEnd = source.find('\n');
    // For "#version 330\n..." the newline is at 12 and split is 13, so the first line keeps its
    // newline. Without one, split is the whole size, a newline is added below and the final substr
    // is empty.
    const std::size_t split = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    std::string result(source.substr(0, split));
    if (lineEnd == std::string_view::npos) {
        result += '\n';
    }
    // Definitions precede the parts so that #ifdef tests in the parts see them too.
    for (std::string_view name : definitions) {
        result += "#define " + std::string(name) + "\n";
    }
    for (std::string_view part : parts) {
        result += part;
        result += '\n';
    }
    result += source.substr(split);
    return result;
}

}  // namespace render
