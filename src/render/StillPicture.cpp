#include "render/StillPicture.h"

namespace render {

namespace {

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

GlRenderbuffer Storage(GlFunctions& gl, GLenum format, int width, int height) {
    GlRenderbuffer buffer(gl);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    gl.glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return buffer;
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

void StillPicture::MakeBuffers(GlFunctions& gl, GLenum depthFormat, int width, int height) {
    FColor = Storage(gl, GL_RGBA8, width, height);
    FDepth = Storage(gl, depthFormat, width, height);
    GlFramebuffer framebuffer(gl);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 FColor.Name());
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                 FDepth.Name());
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
        (depthFormat != FDepthFormat || rect.Width() != FWidth || rect.Height() != FHeight)) {
        MakeBuffers(gl, depthFormat, rect.Width(), rect.Height());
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

void StillPicture::Paint(GlFunctions& gl, GLuint framebuffer) const {
    Copy(gl, FFramebuffer.Name(), {0, 0, FWidth, FHeight}, framebuffer, FRect);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace render
