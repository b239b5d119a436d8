/*
 * Copies parts of the bound framebuffer into a texture, then draws them back through the smoothing
 * program with a triangle cut to each box by the scissor. Create comes before the first Apply, and
 * both need the context current. Apply sets GL state directly, so what a GlState has recorded may
 * no longer hold afterwards.
 */
#include "render/EdgeSmoothingPass.h"

#include <glm/vec2.hpp>

#include "embedded/embedded_mirbo_render.h"

namespace render {

namespace {

// How far the edge search of the pass reads beyond the pixel it smooths, in pixels.
constexpr int kSearchReach = 32;

}  // namespace

void EdgeSmoothingPass::Create(GlFunctions& gl) {
    FProgram.Create(gl, embedded::edge_smoothing_vert, embedded::edge_smoothing_frag,
                    "edge smoothing");
    FTexelSize = FProgram.Uniform(gl, "uTexelSize");
    FSource = FProgram.Uniform(gl, "uSource");
    // A core profile needs a vertex array bound for any draw, even one without attributes.
    gl.glGenVertexArrays(1, &FVertexArray);  // the triangle is made from the vertex index alone
}

void EdgeSmoothingPass::Destroy(GlFunctions& gl) {
    FProgram.Destroy(gl);
    if (FVertexArray != 0) {
        gl.glDeleteVertexArrays(1, &FVertexArray);
    }
    if (FTexture != 0) {
        gl.glDeleteTextures(1, &FTexture);
    }
    // The size is cleared with the name: were it kept, a new texture for a picture of the same
    // size would get no storage.
    FVertexArray = FTexture = 0;
    FWidth = FHeight = 0;
}

void EdgeSmoothingPass::EnsureTexture(GlFunctions& gl, int width, int height) {
    if (FTexture == 0) {
        gl.glGenTextures(1, &FTexture);
    }
    // Done even when the size is unchanged, since both the copies and the draws in Apply use the
    // texture bound to unit 0.
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, FTexture);
    if (width != FWidth || height != FHeight) {
        FWidth = width;
        FHeight = height;
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        nullptr);
        // The default minifying filter wants mipmaps; without them the texture would be incomplete
        // and could not be sampled.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void EdgeSmoothingPass::Apply(GlFunctions& gl, int width, int height, const ScreenBoxes& boxes) {
    if (boxes.Count() == 0) {
        return;
    }
    EnsureTexture(gl, width, height);
    // Copying and drawing stay in separate loops: otherwise the margin of one box could pick up
    // pixels already smoothed for a neighbour.
    for (std::size_t i = 0; i < boxes.Count(); ++i) {
        const ScreenBox read = boxes[i].Grown(kSearchReach).Clamped(width, height);
        if (!read.Empty()) {
            // Source and target offsets are equal, so each texel keeps the coordinates of its
            // pixel.
            gl.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, read.x0, read.y0, read.x0, read.y0,
                                   read.Width(), read.Height());
        }
    }
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glDisable(GL_BLEND);
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glUseProgram(FProgram.Id());
    gl.glUniform1i(FSource, 0);
    SetUniform(gl, FTexelSize,
               glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
    gl.glBindVertexArray(FVertexArray);
    for (std::size_t i = 0; i < boxes.Count(); ++i) {
        // The margin is only read; what is drawn is the box itself.
        const ScreenBox drawn = boxes[i].Clamped(width, height);
        if (!drawn.Empty()) {
            gl.glScissor(drawn.x0, drawn.y0, drawn.Width(), drawn.Height());
            gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glDepthMask(GL_TRUE);
    gl.glEnable(GL_DEPTH_TEST);
}

}  // namespace render
