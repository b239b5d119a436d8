#include "render/StillPicture.h"

#include <stdexcept>

#include "embedded/embedded_mirbo_render.h"

namespace render {

namespace {

constexpr GLint kColorUnit = 0;
constexpr GLint kDepthUnit = 1;

GlTexture Texture(GlFunctions& gl, GLenum internalFormat, GLenum format, GLenum type, int width,
                  int height) {
    GlTexture texture(gl);
    gl.glBindTexture(GL_TEXTURE_2D, texture.Name());
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                    type, nullptr);
    // Read texel by texel; without mipmaps the texture is complete only when not filtered by them.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

}  // namespace

StillPicture::StillPicture(GlFunctions& gl)
    : FProgram(gl, embedded::still_picture_vert, embedded::still_picture_frag, "still picture"),
      FNoVertices(gl) {
    FRectUniform = FProgram.Uniform(gl, "uRect");
    FViewportSizeUniform = FProgram.Uniform(gl, "uViewportSize");
    gl.glUseProgram(FProgram.Id());
    gl.glUniform1i(FProgram.Uniform(gl, "uColor"), kColorUnit);
    gl.glUniform1i(FProgram.Uniform(gl, "uDepth"), kDepthUnit);
}

void StillPicture::MakeBuffers(GlFunctions& gl, int width, int height) {
    FShown = false;
    FColor = Texture(gl, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    FDepth = Texture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
    GlFramebuffer framebuffer(gl);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, FColor.Name(),
                              0);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, FDepth.Name(), 0);
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The driver cannot make a buffer to keep part of a picture in.");
    }
    FFramebuffer = std::move(framebuffer);
    FWidth = width;
    FHeight = height;
}

void StillPicture::BeginDrawing(GlFunctions& gl, GlState& state, const PixelRect& rect,
                                glm::ivec2 viewport, glm::vec3 clearColor) {
    if (!FFramebuffer || rect.x1 != FWidth || rect.y1 != FHeight) {
        MakeBuffers(gl, rect.x1, rect.y1);
    }
    FShown = false;
    FRect = rect;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer.Name());
    state.Apply(gl, DrawState{});
    gl.glViewport(0, 0, viewport.x, viewport.y);
    gl.glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void StillPicture::FinishDrawing(std::uint64_t generation) {
    FGeneration = generation;
    FShown = true;
}

void StillPicture::Paint(GlFunctions& gl, GlState& state, glm::ivec2 viewport) {
    DrawState paint;
    paint.program = FProgram.Id();
    // Every pixel of the rectangle takes the picture's depth, whatever the target held.
    paint.depthFunc = GL_ALWAYS;
    state.Apply(gl, paint);
    gl.glUniform4f(FRectUniform, static_cast<float>(FRect.x0), static_cast<float>(FRect.y0),
                   static_cast<float>(FRect.x1), static_cast<float>(FRect.y1));
    gl.glUniform2f(FViewportSizeUniform, static_cast<float>(viewport.x),
                   static_cast<float>(viewport.y));
    // Without sampler objects, whatever other code left bound to the units.
    gl.glActiveTexture(GL_TEXTURE0 + kDepthUnit);
    gl.glBindTexture(GL_TEXTURE_2D, FDepth.Name());
    gl.glBindSampler(kDepthUnit, 0);
    gl.glActiveTexture(GL_TEXTURE0 + kColorUnit);
    gl.glBindTexture(GL_TEXTURE_2D, FColor.Name());
    gl.glBindSampler(kColorUnit, 0);
    gl.glBindVertexArray(FNoVertices.Name());
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace render
