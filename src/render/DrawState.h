#pragma once

#include <optional>

#include "render/GlFunctions.h"

namespace render {

enum class Culling { None, BackFaces };

// All the fixed-function state one draw depends on and draws differ in, set as a whole before
// it: no draw relies on what another left behind. Blending, where on, lays the source over what
// is there by its alpha.
struct DrawState {
    GLuint program = 0;
    bool depthTest = true;
    GLenum depthFunc = GL_LESS;
    bool depthWrite = true;
    bool blend = false;
    Culling culling = Culling::None;
    GLenum frontFace = GL_CCW;  // a mirroring transform turns it to GL_CW
    bool scissor = false;
    float lineWidth = 1.0f;
    bool lineSmooth = false;

    bool operator==(const DrawState&) const = default;
};

// The rest of the state the picture depends on: the same for every draw of every frame, set at
// the start of each frame, before its clear (which the masks, the scissor and the rasterizer's
// discard limit too). Only texture unit 0 is used, by the normal map; the shaders write no clip
// distances, so none is enabled.
struct FrameBaseline {
    // Blending, where a draw turns it on, mixes colours and leaves the target's alpha at one,
    // so that a copy of the picture that divides by alpha shows the colours as drawn.
    GLenum blendEquation = GL_FUNC_ADD;
    GLenum blendSourceRgb = GL_SRC_ALPHA;
    GLenum blendDestinationRgb = GL_ONE_MINUS_SRC_ALPHA;
    GLenum blendSourceAlpha = GL_ZERO;
    GLenum blendDestinationAlpha = GL_ONE;
    GLenum cullFace = GL_BACK;
    GLenum lineSmoothHint = GL_NICEST;
    GLenum polygonMode = GL_FILL;
    bool polygonSmooth = false;
    bool polygonOffset = false;  // for filled, line and point polygons alike
    float polygonOffsetFactor = 0.0f;
    float polygonOffsetUnits = 0.0f;
    bool colorWrites = true;  // all four channels
    bool rasterizerDiscard = false;
    bool logicOp = false;
    bool dither = true;
    bool framebufferSrgb = false;
    bool depthClamp = false;
    double depthNear = 0.0;
    double depthFar = 1.0;
    double clearDepth = 1.0;
    GLenum provokingVertex = GL_LAST_VERTEX_CONVENTION;  // the flat inputs' vertex
    bool primitiveRestart = false;
    bool stencilTest = false;
    bool multisample = true;
    bool sampleCoverage = false;
    bool sampleAlphaToCoverage = false;
    bool sampleMask = false;
    GLenum activeTexture = GL_TEXTURE0;
};

// How texels are read from the program's memory on upload: rows one after another without
// padding or skips, from the pointer given (no pixel buffer bound), in the machine's byte order.
// Part of every frame's baseline; an upload outside a frame sets it itself.
void UnpackTightly(GlFunctions& gl);

// Applies the frame's baseline and then draw states to a context, skipping draw state that is
// already so. It knows only what it set itself: BeginFrame() sets the baseline, unbinds the
// vertex array and textures, and makes the next Apply set everything.
class GlState {
  public:
    void BeginFrame(GlFunctions& gl);
    void Apply(GlFunctions& gl, const DrawState& state);

  private:
    std::optional<DrawState> FCurrent;
};

}  // namespace render
