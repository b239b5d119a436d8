/*
 * Does the arithmetic of half-open pixel boxes and projects an object's bounds to the pixels they
 * may cover. A projected box may reach beyond the viewport; clamping cuts it back.
 */
#include "render/ScreenBox.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

namespace render {

// A box wholly outside collapses to an empty one: x from 120 to 150 on a width of 100 becomes 100
// to 100.
ScreenBox ScreenBox::Clamped(int width, int height) const {
    return {std::clamp(x0, 0, width), std::clamp(y0, 0, height), std::clamp(x1, 0, width),
            std::clamp(y1, 0, height)};
}

ScreenBox ScreenBox::United(const ScreenBox& other) const {
    // Without the empty checks a default box would drag the union to the origin: with 50 to 60 it
    // would give 0 to 60.
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
            std::max(y1, other.y1)};
}

ScreenBox ScreenBox::Covering(const glm::mat4& modelViewProjection, const glm::vec3& low,
                              const glm::vec3& high, int width, int height) {
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks low or high on one axis: corner 5 is high x, low y, high z.
        const glm::vec4 point{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z, 1.0f};
        const glm::vec4 clip = modelViewProjection * point;
        // Written as a negation so that a NaN w counts as behind too.
        if (!(clip.w > 0.0f)) {
            ++behind;
            continue;
        }
        // From -1..1 to pixels: 0.5 on a width of 200 lands at 150.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    if (behind == 8) {
        return {};  // wholly behind the eye: nothing drawn
    }
    // Corners in front cannot bound a box that crosses the eye plane, as its projection runs off
    // without limit there.
    if (behind > 0) {
        return {0, 0, width, height};
    }
    // Far outside the viewport the figures only need to stay outside it.
    const auto whole = [](float value, float limit) {
        // Clamped before the cast, since converting a float beyond int's range is undefined.
        return static_cast<int>(std::clamp(value, -limit, 2.0f * limit));
    };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {whole(std::floor(minX), w), whole(std::floor(minY), h), whole(std::ceil(maxX), w),
            whole(std::ceil(maxY), h)};
}

}  // namespace render
