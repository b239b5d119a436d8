#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace scene {

// View volume of the camera for a viewer of the given size in logical (96 dpi) pixels.
struct Projection {
    float tanHalfWidth;   // tan of half the horizontal view angle
    float tanHalfHeight;  // tan of half the vertical view angle
    float nearPlane;      // distance of the near plane
    float farPlane;       // distance of the far plane
};

// The view angle grows with the viewer size, so objects keep their size in pixels when the
// viewer is resized. nullopt when width or height is not positive (nothing can be drawn), and
// likewise when the focal length or depth of view is not positive or any input or result is not
// finite.
std::optional<Projection> ComputeProjection(float focalLength, float depthOfView,
                                            float viewerWidthPx, float viewerHeightPx);

// Symmetric frustum in the OpenGL clip convention (z from -w to w).
glm::mat4 ProjectionMatrix(const Projection& p);

// Looks from eye at target. When the view direction is parallel to up (or up is zero) the world X
// axis, made perpendicular to the view direction, serves as the right axis; an eye on the target
// looks along -Z. The result is finite whatever the input (identity for a non-finite eye).
glm::mat4 ViewMatrix(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up);

// Moves the camera on the sphere around target, keeping its distance. The angle between up and
// the camera offset grows by pitchDeltaDeg and stays at least 0.025 rad away from either pole;
// turnDeltaDeg then turns the camera about up, counter-clockwise seen from the tip of up.
//
// Returns position unchanged when any argument is not finite, up or the offset position - target
// is not usable, or the result would not be finite or would have an unusable offset from target.
// The camera thus never ends up where it could not come back from.
glm::vec3 MoveAroundTarget(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up,
                           float pitchDeltaDeg, float turnDeltaDeg);

// The point on the line through target and position at distanceRatio times the old distance from
// target (on the same side for a positive ratio, on the opposite side for a negative one).
// Returns position unchanged under the same conditions as MoveAroundTarget, so a zero, tiny, huge
// or non-finite ratio never puts the camera on its target or out of float range.
glm::vec3 AdjustDistanceToTarget(const glm::vec3& position, const glm::vec3& target,
                                 float distanceRatio);

// True when every component is finite and the squared length, computed in float, is a normal
// finite float, so that the offset can be normalised safely.
bool IsUsableOffset(const glm::vec3& offset);

}  // namespace scene
