#pragma once

#include <utility>

#include "render/GlFunctions.h"

namespace render {

// While one exists, owners that go on its thread abandon their names instead of deleting them:
// for a context that can no longer be made current, whose names go with it. Deleting them with
// no context current does nothing at best; with another current, it deletes that one's names.
class AbandonGlNames {
  public:
    AbandonGlNames() { ++Depth(); }
    ~AbandonGlNames() { --Depth(); }
    AbandonGlNames(const AbandonGlNames&) = delete;
    AbandonGlNames& operator=(const AbandonGlNames&) = delete;

    static bool Active() { return Depth() > 0; }

  private:
    static int& Depth() {
        static thread_local int depth = 0;
        return depth;
    }
};

// One owner for one GL name: made with the context current, deleted when the owner goes, which
// must also be while that context is current, or abandoned (AbandonGlNames). Move-only, so that
// a name is never deleted twice nor forgotten. `Kind` says how names of its sort are made and
// deleted.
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
        if (FName != 0 && !AbandonGlNames::Active()) {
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

// Names made and deleted in arrays, as most kinds of GL object are.
template <auto Generate, auto Remove>
struct Generated {
    static GLuint Create(GlFunctions& gl) {
        GLuint name = 0;
        (gl.*Generate)(1, &name);
        return name;
    }
    static void Delete(GlFunctions& gl, GLuint name) { (gl.*Remove)(1, &name); }
};

using Buffer = Generated<&GlFunctions::glGenBuffers, &GlFunctions::glDeleteBuffers>;
using VertexArray = Generated<&GlFunctions::glGenVertexArrays, &GlFunctions::glDeleteVertexArrays>;
using Framebuffer = Generated<&GlFunctions::glGenFramebuffers, &GlFunctions::glDeleteFramebuffers>;
using Renderbuffer =
    Generated<&GlFunctions::glGenRenderbuffers, &GlFunctions::glDeleteRenderbuffers>;
using Texture = Generated<&GlFunctions::glGenTextures, &GlFunctions::glDeleteTextures>;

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
using GlTexture = GlObject<glkind::Texture>;
using GlProgram = GlObject<glkind::Program>;
template <GLenum Type>
using GlShader = GlObject<glkind::Shader<Type>>;

}  // namespace render
