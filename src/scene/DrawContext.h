#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "scene/CameraMath.h"

namespace scene {

class BuildScheduler;

// The view a frame is drawn for, as an object may need it to choose what it hands over: where
// the camera is, its view volume, the viewer's height in logical pixels and how many device
// pixels make one, whether the meshes' edges are wanted with them (for whoever draws from them),
// and where a build too long for the frame goes to be done between frames (none: done at once).
struct DrawContext {
    glm::mat4 view{1.0f};
    Projection projection{};
    glm::vec3 cameraPosition{0.0f};
    float viewerHeight = 0.0f;
    float pixelRatio = 1.0f;  // device pixels per logical pixel
    bool edges = false;
    BuildScheduler* builds = nullptr;
};

// How many device pixels one unit spans on screen, across the line of sight, `depth` in front of
// the eye; 0 where the view shows nothing.
inline double DevicePixelsPerUnit(const DrawContext& context, double depth) {
    const double tanHalfHeight = context.projection.tanHalfHeight;
    const double devicePixelsHigh =
        static_cast<double>(context.viewerHeight) * static_cast<double>(context.pixelRatio);
    if (!(tanHalfHeight > 0.0) || !(devicePixelsHigh > 0.0) || !(depth > 0.0)) {
        return 0.0;
    }
    return devicePixelsHigh / (2.0 * tanHalfHeight * depth);
}

// How far on screen, in device pixels, a curved surface drawn in straight pieces may stray from
// its true shape: the teapot's and the texts' levels of detail are chosen by it.
inline constexpr double kPixelTolerance = 0.5;

}  // namespace scene
