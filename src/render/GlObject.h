#pragma once

#include <utility>

#include "render/GlFunctions.h"

namespace render {

// One owner for one GL name: made with the context current, deleted when the owner goes, which
// must also be while that context is current (or after it is gone, when GL ignores the call).
// Move-only, so that a name is never deleted twice nor forgotten. `Kind` says how names of its
// sort are made and deleted.
template <class Kind>
class GlObject {
  public:
    GlObject() = default;
    explicit GlObject(GlFunctions& gl) : FGl(&gl), FName(Kind::Create(gl)) {}
    ~GlObject() { Reset(); }

    GlObject(GlObject&& other) noexcept
        : FGl(std::exchange(other.FGl, nullptr)), FName(std::exchange(other.FName, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            FGl = std::exchange(other.FGl, nullptr);
            FName = std::exchange(other.FName, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint Name() const { return FName; }
    explicit operator bool() const { return FName != 0; }

    void Reset() {
        if (FName != 0) {
            Kind::Delete(*FGl, FName);
        }
        FGl = nullptr;
        FName = 0;
    }

  private:
    GlFunctions* FGl = nullptr;
    GLuint FName = 0;
};

namespace glkind {

struct Buffer {
    static GLuint Create(GlFunctions& gl) {
        GLuint name = 0;
        gl.glGenBuffers(1, &name);
        return name;
    }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteBuffers(1, &name); }
};

struct VertexArray {
    static GLuint Create(GlFunctions& gl) {
        GLuint name = 0;
        gl.glGenVertexArrays(1, &name);
        return name;
    }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteVertexArrays(1, &name); }
};

struct Framebuffer {
    static GLuint Create(GlFunctions& gl) {
        GLuint name = 0;
        gl.glGenFramebuffers(1, &name);
        return name;
    }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteFramebuffers(1, &name); }
};

struct Renderbuffer {
    static GLuint Create(GlFunctions& gl) {
        GLuint name = 0;
        gl.glGenRenderbuffers(1, &name);
        return name;
    }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteRenderbuffers(1, &name); }
};

struct Program {
    static GLuint Create(GlFunctions& gl) { return gl.glCreateProgram(); }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteProgram(name); }
};

template <GLenum Type>
struct Shader {
    static GLuint Create(GlFunctions& gl) { return gl.glCreateShader(Type); }
    static void Delete(GlFunctions& gl, GLuint name) { gl.glDeleteShader(name); }
};

}  // namespace glkind

using GlBuffer = GlObject<glkind::Buffer>;
using GlVertexArray = GlObject<glkind::VertexArray>;
using GlFramebuffer = GlObject<glkind::Framebuffer>;
using GlRenderbuffer = GlObject<glkind::Renderbuffer>;
using GlProgram = GlObject<glkind::Program>;
template <GLenum Type>
using GlShader = GlObject<glkind::Shader<Type>>;

}  // namespace render
