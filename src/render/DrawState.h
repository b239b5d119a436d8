#pragma once

#include <optional>

#include "render/GlFunctions.h"

namespace render {

enum class Culling { None, BackFaces, FrontFaces };

// A rectangle of the target in device pixels, from its lower left corner.
struct PixelRect {
    GLint x = 0;
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;

    bool operator==(const PixelRect&) const = default;
};

// All the fixed-function state one draw depends on, set as a whole before it: no draw relies on
// what another left behind. Blending, where on, lays the source over what is there by its alpha.
struct DrawState {
    GLuint program = 0;
    bool depthTest = true;
    GLenum depthFunc = GL_LESS;
    bool depthWrite = true;
    bool blend = false;
    Culling culling = Culling::None;
    GLenum frontFace = GL_CCW;  // a mirroring transform turns it to GL_CW
    bool scissor = false;
    PixelRect scissorBox;  // where the scissor, if on, lets draws through
    float lineWidth = 1.0f;
    bool lineSmooth = false;

    bool operator==(const DrawState&) const = default;
};

// Applies draw states to a context, skipping what is already so. It knows only what it set
// itself: Forget() at the start of each frame makes the next Apply set everything.
class GlState {
  public:
    void Forget() { FCurrent.reset(); }
    void Apply(GlFunctions& gl, const DrawState& state);

  private:
    std::optional<DrawState> FCurrent;
};

}  // namespace render
