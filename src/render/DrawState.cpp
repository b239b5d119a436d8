/*
 * Keeps a context's state predictable while making few GL calls. BeginFrame sets the fixed
 * baseline in groups and forgets the last draw state; Apply then compares each draw's state with
 * FCurrent and sends only the differences. This holds only while the fields of DrawState are
 * changed through Apply alone: a GL call elsewhere that alters one leaves FCurrent stale, and a
 * needed change may be skipped until the next BeginFrame.
 */
#include "render/DrawState.h"

namespace render {

namespace {

constexpr FrameBaseline kBaseline;

// The least any OpenGL 3 driver offers; a driver with more starts with them off, as no frame
// turns any on.
constexpr GLenum kClipDistances = 8;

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
    // The test for an unknown state comes first, as an empty optional must not be dereferenced.
    if (!known || (*known).*field != next.*field) {
        set(next.*field);
    }
}

void ApplyBlending(GlFunctions& gl, const FrameBaseline& b) {
    gl.glBlendEquation(b.blendEquation);
    // With a source alpha of 0.25 the colour becomes a quarter source and three quarters target,
    // while the target's alpha is multiplied by one and kept.
    gl.glBlendFuncSeparate(b.blendSourceRgb, b.blendDestinationRgb, b.blendSourceAlpha,
                           b.blendDestinationAlpha);
}

void ApplyRasterization(GlFunctions& gl, const FrameBaseline& b) {
    gl.glCullFace(b.cullFace);
    gl.glHint(GL_LINE_SMOOTH_HINT, b.lineSmoothHint);
    gl.glPolygonMode(GL_FRONT_AND_BACK, b.polygonMode);
    Enable(gl, GL_POLYGON_SMOOTH, b.polygonSmooth);
    // GL has a separate offset switch for each polygon mode; one flag drives all three.
    Enable(gl, GL_POLYGON_OFFSET_FILL, b.polygonOffset);
    Enable(gl, GL_POLYGON_OFFSET_LINE, b.polygonOffset);
    Enable(gl, GL_POLYGON_OFFSET_POINT, b.polygonOffset);
    gl.glPolygonOffset(b.polygonOffsetFactor, b.polygonOffsetUnits);
    Enable(gl, GL_RASTERIZER_DISCARD, b.rasterizerDiscard);
    Enable(gl, GL_DEPTH_CLAMP, b.depthClamp);
    for (GLenum i = 0; i < kClipDistances; ++i) {
        Enable(gl, GL_CLIP_DISTANCE0 + i, false);
    }
    gl.glProvokingVertex(b.provokingVertex);
    Enable(gl, GL_PRIMITIVE_RESTART, b.primitiveRestart);
}

void ApplyFragmentTests(GlFunctions& gl, const FrameBaseline& b) {
    const GLboolean colorWrites = b.colorWrites ? GL_TRUE : GL_FALSE;
    // The mask limits clears as well as draws, so it has to be open before the frame's clear.
    gl.glColorMask(colorWrites, colorWrites, colorWrites, colorWrites);
    Enable(gl, GL_COLOR_LOGIC_OP, b.logicOp);
    Enable(gl, GL_DITHER, b.dither);
    Enable(gl, GL_FRAMEBUFFER_SRGB, b.framebufferSrgb);
    gl.glDepthRange(b.depthNear, b.depthFar);
    gl.glClearDepth(b.clearDepth);
    Enable(gl, GL_STENCIL_TEST, b.stencilTest);
    Enable(gl, GL_MULTISAMPLE, b.multisample);
    Enable(gl, GL_SAMPLE_COVERAGE, b.sampleCoverage);
    Enable(gl, GL_SAMPLE_ALPHA_TO_COVERAGE, b.sampleAlphaToCoverage);
    Enable(gl, GL_SAMPLE_MASK, b.sampleMask);
}

// Nothing bound that a draw could read by mistake: each binds its own vertex array and texture.
void Unbind(GlFunctions& gl, const FrameBaseline& b) {
    gl.glBindVertexArray(0);
    // The active unit is chosen first because glBindTexture acts on whichever unit is active.
    gl.glActiveTexture(b.activeTexture);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    // Samplers are bound by unit index, not by enum, hence the subtraction: GL_TEXTURE0 gives 0. A
    // sampler left bound would override the texture's own filtering and wrapping.
    gl.glBindSampler(b.activeTexture - GL_TEXTURE0, 0);
}

}  // namespace

void UnpackTightly(GlFunctions& gl) {
    // With a buffer bound here, GL would take an upload's pointer as an offset into that buffer.
    gl.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // GL's default of 4 would expect padding: a row of five 3-byte texels is 15 bytes, but would
    // be read as 16.
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Zero makes the row length follow the width of each upload.
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    gl.glPixelStorei(GL_UNPACK_SKIP_IMAGES, 0);
    gl.glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    gl.glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
}

void GlState::BeginFrame(GlFunctions& gl) {
    ApplyBlending(gl, kBaseline);
    ApplyRasterization(gl, kBaseline);
    ApplyFragmentTests(gl, kBaseline);
    UnpackTightly(gl);
    Unbind(gl, kBaseline);
    // Depth writes and the scissor belong to DrawState, so they keep their old values until the
    // next Apply, which matters to a clear made before it.
    FCurrent.reset();
}

void GlState::Apply(GlFunctions& gl, const DrawState& state) {
    // An empty FCurrent equals no state, so the first Apply of a frame always goes on.
    if (FCurrent == state) {
        return;
    }
    Change(FCurrent, &DrawState::program, state, [&](GLuint p) { gl.glUseProgram(p); });
    Change(FCurrent, &DrawState::depthTest, state, [&](bool on) { Enable(gl, GL_DEPTH_TEST, on); });
    Change(FCurrent, &DrawState::depthFunc, state, [&](GLenum f) { gl.glDepthFunc(f); });
    Change(FCurrent, &DrawState::depthWrite, state,
           [&](bool on) { gl.glDepthMask(on ? GL_TRUE : GL_FALSE); });
    Change(FCurrent, &DrawState::blend, state, [&](bool on) { Enable(gl, GL_BLEND, on); });
    // This only switches culling on or off; the baseline picks back faces, and frontFace decides
    // which winding counts as front.
    Change(FCurrent, &DrawState::culling, state,
           [&](Culling c) { Enable(gl, GL_CULL_FACE, c == Culling::BackFaces); });
    Change(FCurrent, &DrawState::frontFace, state, [&](GLenum f) { gl.glFrontFace(f); });
    Change(FCurrent, &DrawState::scissor, state, [&](bool on) { Enable(gl, GL_SCISSOR_TEST, on); });
    Change(FCurrent, &DrawState::lineWidth, state, [&](float w) { gl.glLineWidth(w); });
    Change(FCurrent, &DrawState::lineSmooth, state,
           [&](bool on) { Enable(gl, GL_LINE_SMOOTH, on); });
    // Stored last, since every comparison above needs the previous state.
    FCurrent = state;
}

}  // namespace render
