#include "render/MultisampleBuffer.h"

#include <stdexcept>

namespace render {

void MultisampleBuffer::Bind(GlFunctions& gl, int width, int height, int samples) {
    if (FFramebuffer == 0 || width != FWidth || height != FHeight || samples != FSamples) {
        Destroy(gl);
        FWidth = width;
        FHeight = height;
        FSamples = samples;
        gl.glGenRenderbuffers(1, &FColor);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, FColor);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        gl.glGenRenderbuffers(1, &FDepth);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, FDepth);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                            height);
        gl.glGenFramebuffers(1, &FFramebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, FColor);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, FDepth);
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Destroy(gl);
            throw std::runtime_error("The driver cannot make a multisampled drawing buffer.");
        }
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer);
}

void MultisampleBuffer::ResolveInto(GlFunctions& gl, GLuint target) const {
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, FFramebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl.glBlitFramebuffer(0, 0, FWidth, FHeight, 0, 0, FWidth, FHeight, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void MultisampleBuffer::Destroy(GlFunctions& gl) {
    if (FFramebuffer != 0) {
        gl.glDeleteFramebuffers(1, &FFramebuffer);
        gl.glDeleteRenderbuffers(1, &FColor);
        gl.glDeleteRenderbuffers(1, &FDepth);
    }
    FFramebuffer = FColor = FDepth = 0;
    FWidth = FHeight = FSamples = 0;
}

}  // namespace render
