#include "render/DrawState.h"

namespace render {

namespace {

void Enable(GlFunctions& gl, GLenum capability, bool on) {
    if (on) {
        gl.glEnable(capability);
    } else {
        gl.glDisable(capability);
    }
}

// Calls `set` with the new value when it differs from the known one, or nothing is known.
template <class Value, class Set>
void Change(const std::optional<DrawState>& known, Value DrawState::*field, const DrawState& next,
            Set set) {
    if (!known || (*known).*field != next.*field) {
        set(next.*field);
    }
}

}  // namespace

void GlState::Apply(GlFunctions& gl, const DrawState& state) {
    if (FCurrent == state) {
        return;
    }
    if (!FCurrent) {
        // Fixed for every draw: how blending mixes and how smoothed lines are drawn. The
        // picture stays opaque: blending mixes colours and leaves the target's alpha at one, so
        // that a copy of the picture that divides by alpha shows the colours as drawn.
        gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        gl.glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    }
    Change(FCurrent, &DrawState::program, state, [&](GLuint p) { gl.glUseProgram(p); });
    Change(FCurrent, &DrawState::depthTest, state, [&](bool on) { Enable(gl, GL_DEPTH_TEST, on); });
    Change(FCurrent, &DrawState::depthFunc, state, [&](GLenum f) { gl.glDepthFunc(f); });
    Change(FCurrent, &DrawState::depthWrite, state,
           [&](bool on) { gl.glDepthMask(on ? GL_TRUE : GL_FALSE); });
    Change(FCurrent, &DrawState::blend, state, [&](bool on) { Enable(gl, GL_BLEND, on); });
    Change(FCurrent, &DrawState::culling, state, [&](Culling c) {
        Enable(gl, GL_CULL_FACE, c != Culling::None);
        gl.glCullFace(c == Culling::FrontFaces ? GL_FRONT : GL_BACK);
    });
    Change(FCurrent, &DrawState::frontFace, state, [&](GLenum f) { gl.glFrontFace(f); });
    Change(FCurrent, &DrawState::scissor, state, [&](bool on) { Enable(gl, GL_SCISSOR_TEST, on); });
    Change(FCurrent, &DrawState::scissorBox, state,
           [&](const PixelRect& r) { gl.glScissor(r.x, r.y, r.width, r.height); });
    Change(FCurrent, &DrawState::lineWidth, state, [&](float w) { gl.glLineWidth(w); });
    Change(FCurrent, &DrawState::lineSmooth, state,
           [&](bool on) { Enable(gl, GL_LINE_SMOOTH, on); });
    FCurrent = state;
}

}  // namespace render
