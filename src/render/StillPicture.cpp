#include "render/StillPicture.h"

#include <algorithm>

#include "embedded/embedded_mirbo_render.h"

namespace render {

namespace {

constexpr GLint kColorUnit = 0;
constexpr GLint kDepthUnit = 1;

GLint DepthAttachmentParameter(GlFunctions& gl, GLuint framebuffer, GLenum parameter) {
    GLint value = 0;
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT, parameter, &value);
    return value;
}

// The format of the framebuffer's depth, which a copy of it must share to be exact (and for
// OpenGL to copy it at all); 0 for none it names.
GLenum DepthFormatOf(GlFunctions& gl, GLuint framebuffer) {
    const GLint depthBits =
        DepthAttachmentParameter(gl, framebuffer, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencilBits =
        DepthAttachmentParameter(gl, framebuffer, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    const bool floating =
        DepthAttachmentParameter(gl, framebuffer, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) ==
        GL_FLOAT;
    const bool stencil = stencilBits == 8;
    if (stencilBits != 0 && !stencil) {
        return 0;
    }
    switch (depthBits) {
        case 16:
            return stencil ? 0 : GL_DEPTH_COMPONENT16;
        case 24:
            return stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
        case 32:
            if (floating) {
                return stencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
            }
            return stencil ? 0 : GL_DEPTH_COMPONENT32;
        default:
            return 0;
    }
}

GlTexture Storage(GlFunctions& gl, GLenum format, int width, int height) {
    GlTexture texture(gl);
    gl.glBindTexture(GL_TEXTURE_2D, texture.Name());
    const bool depth = format != GL_RGBA8;
    const bool stencil = format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0,
                    stencil ? GL_DEPTH_STENCIL : (depth ? GL_DEPTH_COMPONENT : GL_RGBA),
                    stencil ? GL_UNSIGNED_INT_24_8 : (depth ? GL_FLOAT : GL_UNSIGNED_BYTE),
                    nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void Copy(GlFunctions& gl, GLuint from, const PixelRect& source, GLuint to,
          const PixelRect& destination) {
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    gl.glBlitFramebuffer(source.x0, source.y0, source.x1, source.y1, destination.x0, destination.y0,
                         destination.x1, destination.y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                         GL_NEAREST);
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

void StillPicture::MakeBuffers(GlFunctions& gl, GLenum depthFormat, int width, int height) {
    FColor = Storage(gl, GL_RGBA8, width, height);
    FDepth = Storage(gl, depthFormat, width, height);
    GlFramebuffer framebuffer(gl);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, FColor.Name(),
                              0);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, FDepth.Name(), 0);
    const bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    FFramebuffer = complete ? std::move(framebuffer) : GlFramebuffer();
    FDepthFormat = depthFormat;
    FWidth = width;
    FHeight = height;
}

bool StillPicture::Take(GlFunctions& gl, GLuint framebuffer, const PixelRect& rect,
                        std::uint64_t generation) {
    FShown = false;
    const GLenum depthFormat = DepthFormatOf(gl, framebuffer);
    if (depthFormat != 0 &&
        (depthFormat != FDepthFormat || rect.Width() > FWidth || rect.Height() > FHeight)) {
        // Grown only, so that a view that changes back and forth makes them once.
        MakeBuffers(gl, depthFormat, std::max(rect.Width(), FWidth),
                    std::max(rect.Height(), FHeight));
    }
    if (depthFormat != 0 && FFramebuffer) {
        // A driver that refuses the copy (formats it does not count as the same, say) leaves
        // nothing to show; an error from before is not the copy's.
        gl.glGetError();
        Copy(gl, framebuffer, rect, FFramebuffer.Name(), {0, 0, rect.Width(), rect.Height()});
        FShown = gl.glGetError() == GL_NO_ERROR;
        FRect = rect;
        FGeneration = generation;
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return FShown;
}

// Drawn rather than copied back: softpipe copies into a window's buffers wrongly.
void StillPicture::Paint(GlFunctions& gl, GlState& state, glm::ivec2 viewport) {
    DrawState paint;
    paint.program = FProgram.Id();
    // Every pixel of the rectangle takes the copy's depth, whatever the target held.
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
