/*
 * Bind makes the buffers when there are none or the size or sample count differs, and binds them
 * for drawing; ResolveInto then averages the samples into an ordinary framebuffer. ResolveInto
 * uses the size stored by Bind, so a successful Bind must come first.
 */
#include "render/MultisampleBuffer.h"

#include <stdexcept>

namespace render {

namespace {

GlRenderbuffer Storage(GlFunctions& gl, int samples, GLenum format, int width, int height) {
    GlRenderbuffer buffer(gl);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

}  // namespace

void MultisampleBuffer::Bind(GlFunctions& gl, int width, int height, int samples) {
    // Old buffers are released before new ones are made, so the two sets are not held at once.
    if (!FFramebuffer || width != FWidth || height != FHeight || samples != FSamples) {
        *this = MultisampleBuffer();
        FColor = Storage(gl, samples, GL_RGBA8, width, height);
        FDepth = Storage(gl, samples, GL_DEPTH_COMPONENT24, width, height);
        // Stays local until it proves complete: on failure its destructor deletes it, and the
        // empty object builds afresh at the next Bind.
        GlFramebuffer framebuffer(gl);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     FColor.Name());
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                     FDepth.Name());
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            *this = MultisampleBuffer();
            throw std::runtime_error("The driver cannot make a multisampled drawing buffer.");
        }
        FFramebuffer = std::move(framebuffer);
        FWidth = width;
        FHeight = height;
        FSamples = samples;
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, FFramebuffer.Name());
}

void MultisampleBuffer::ResolveInto(GlFunctions& gl, GLuint target) const {
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, FFramebuffer.Name());
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Only colour is copied, between rectangles of equal size, as resolving samples demands.
    gl.glBlitFramebuffer(0, 0, FWidth, FHeight, 0, 0, FWidth, FHeight, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    // Binds the target for reading too, so later copies read the resolved picture.
    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace render
