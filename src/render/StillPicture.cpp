#include "render/StillPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// The pixel transfer that reads a buffer of `format` and writes a texture of it bit for bit, and
// its bytes a pixel.
struct Transfer {
    GLenum format;
    GLenum type;
    std::size_t bytes;
};

Transfer ExactTransfer(GLenum format) {
    switch (format) {
        case GL_RGBA8:
            return {GL_RGBA, GL_UNSIGNED_BYTE, 4};
        case GL_DEPTH24_STENCIL8:
            return {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
        case GL_DEPTH32F_STENCIL8:
            return {GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, 8};
        case GL_DEPTH_COMPONENT32:
            return {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        default:  // 16 and 24 bits in [0, 1], and floats: exact as floats
            return {GL_DEPTH_COMPONENT, GL_FLOAT, 4};
    }
}

// Read back and written into the texture rather than blitted: llvmpipe compiles its blitter for
// the first blit between a window and a texture, 45 to 70 ms, where reading and writing pixels of
// the same layout only copies them.
void Copy(GlFunctions& gl, GLuint from, const PixelRect& source, const GlTexture& to,
          GLenum format) {
    const Transfer transfer = ExactTransfer(format);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(source.Width()) *
                                     static_cast<std::size_t>(source.Height()) * transfer.bytes);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    gl.glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    gl.glReadPixels(source.x0, source.y0, source.Width(), source.Height(), transfer.format,
                    transfer.type, pixels.data());
    gl.glBindTexture(GL_TEXTURE_2D, to.Name());
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.Width(), source.Height(), transfer.format,
                       transfer.type, pixels.data());
    gl.glBindTexture(GL_TEXTURE_2D, 0);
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
    if (depthFormat != 0) {
        // A driver that refuses the copy (a format it cannot read or write, say) leaves nothing
        // to show; an error from before is not the copy's.
        gl.glGetError();
        Copy(gl, framebuffer, rect, FColor, GL_RGBA8);
        Copy(gl, framebuffer, rect, FDepth, depthFormat);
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
