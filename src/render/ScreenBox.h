#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render {

// A box of whole pixels of the framebuffer, [x0, x1) x [y0, y1), y up as OpenGL counts.
struct ScreenBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    ScreenBox Grown(int margin) const {
        return {x0 - margin, y0 - margin, x1 + margin, y1 + margin};
    }
    ScreenBox Clamped(int width, int height) const;
    // The smallest box holding both; an empty box adds nothing.
    ScreenBox United(const ScreenBox& other) const;

    // The pixels an axis-aligned box [low, high] of object space may cover on a viewport of
    // width x height when drawn with `modelViewProjection`, rounded outward: none when every
    // corner lies behind the eye, the whole viewport when some do.
    static ScreenBox Covering(const glm::mat4& modelViewProjection, const glm::vec3& low,
                              const glm::vec3& high, int width, int height);
};

}  // namespace render
