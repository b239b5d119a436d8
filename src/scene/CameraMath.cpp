/*
 * Derives a view volume and matrices from camera settings, and moves a camera about its target.
 * Vectors arrive as float, are worked on in double and are rounded back at the end. Both movers
 * follow one path: refuse unusable input with IsUsableOffset, compute a candidate, and let
 * AcceptedOrUnchanged decide whether its rounded form may replace the old position. Nothing is
 * kept between calls.
 */
#include "CameraMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "geometry/Angles.h"
#include "scene/VectorMath.h"

namespace scene {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kLogicalPixelsPerInch = 96.0;

// Keeps the orbiting camera this far (in radians) from the poles, where turning about up would
// only spin it in place.
constexpr double kMinPoleAngle = 0.025;
// Below this length the cross product of up and the camera offset gives no reliable pitch axis.
constexpr double kMinPitchAxisLength = 0.001;
// Below this length the view direction counts as parallel to up.
constexpr double kMinSideAxisLength = 1e-6;

// World X made perpendicular to v (exactly X for v perpendicular to it, the usual case, up
// being Y), or world Z when v is close to X.
glm::dvec3 PerpendicularWorldX(const glm::dvec3& v) {
    return PerpendicularWorldAxis(v, 0);
}

// Rodrigues' rotation of v about unitAxis, counter-clockwise seen from the tip of the axis.
glm::dvec3 RotateAboutAxis(const glm::dvec3& v, const glm::dvec3& unitAxis, double angleRad) {
    const double cosAngle = std::cos(angleRad);
    const double sinAngle = std::sin(angleRad);
    // The last term restores the part of v along the axis, which the cosine shrank; when turning
    // about up it keeps the camera's height.
    return v * cosAngle + glm::cross(unitAxis, v) * sinAngle +
           unitAxis * (glm::dot(unitAxis, v) * (1.0 - cosAngle));
}

// atan2 stays accurate near 0 and pi, where acos of the dot product loses digits, and the result
// lies between 0 and pi.
double AngleBetweenUnitVectors(const glm::dvec3& a, const glm::dvec3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

// A positive turn about this axis carries up towards the offset: up Y and offset Z give axis X.
// The cross product's length is the sine of their angle, so the fallback serves near both poles.
glm::dvec3 PitchAxis(const glm::dvec3& unitUp, const glm::dvec3& unitOffset) {
    const glm::dvec3 axis = glm::cross(unitUp, unitOffset);
    const double length = glm::length(axis);
    return length < kMinPitchAxisLength ? PerpendicularWorldX(unitUp) : axis / length;
}

// The candidate camera position in float, unless it is not finite or too close to (or too far
// from) target to be normalised; then the old position.
glm::vec3 AcceptedOrUnchanged(const glm::vec3& position, const glm::vec3& target,
                              const glm::dvec3& candidate) {
    // Checked after rounding, because distinct doubles can meet in float: with the target at x =
    // 1e8, a candidate 1 unit away rounds back onto it.
    const glm::vec3 result(candidate);
    if (!AllFinite(result) || !IsUsableOffset(result - target)) {
        return position;
    }
    return result;
}

// Catches valid inputs whose results fail as floats: a tangent can underflow to zero, and a depth
// of view tiny beside the near distance rounds far onto near.
bool IsDrawable(const Projection& p) {
    const bool finite = std::isfinite(p.tanHalfWidth) && std::isfinite(p.tanHalfHeight) &&
                        std::isfinite(p.nearPlane) && std::isfinite(p.farPlane);
    return finite && p.tanHalfWidth > 0.0f && p.tanHalfHeight > 0.0f && p.nearPlane > 0.0f &&
           p.farPlane > p.nearPlane;
}

}  // namespace

std::optional<Projection> ComputeProjection(float focalLength, float depthOfView,
                                            float viewerWidthPx, float viewerHeightPx) {
    const bool inputsFinite = std::isfinite(focalLength) && std::isfinite(depthOfView) &&
                              std::isfinite(viewerWidthPx) && std::isfinite(viewerHeightPx);
    if (!inputsFinite || !(focalLength > 0.0f) || !(depthOfView > 0.0f) ||
        !(viewerWidthPx > 0.0f) || !(viewerHeightPx > 0.0f)) {
        return std::nullopt;
    }
    const double focal = focalLength;
    // Tangent of the half angle per viewer pixel. Focal length 50 gives 25.4 / 19200, about
    // 0.00132, so 800 x 600 pixels have half tangents of about 1.058 and 0.794.
    const double tanPerPixel = kMillimetresPerInch / (4.0 * focal * kLogicalPixelsPerInch);
    const double largerSide = std::max<double>(viewerWidthPx, viewerHeightPx);
    // Near times the larger half tangent is 0.5, so the longer side of the near rectangle measures
    // 1 unit; in the example above near is about 0.472.
    const double nearPlane =
        2.0 * focal * kLogicalPixelsPerInch / (kMillimetresPerInch * largerSide);
    const Projection projection{
        static_cast<float>(viewerWidthPx * tanPerPixel),
        static_cast<float>(viewerHeightPx * tanPerPixel),
        static_cast<float>(nearPlane),
        static_cast<float>(nearPlane + depthOfView),
    };
    if (!IsDrawable(projection)) {
        return std::nullopt;
    }
    return projection;
}

// Needs positive tangents and far beyond near, as ComputeProjection ensures; otherwise the
// divisions break down.
glm::mat4 ProjectionMatrix(const Projection& p) {
    const double nearPlane = p.nearPlane;
    const double farPlane = p.farPlane;
    const double depth = farPlane - nearPlane;
    glm::mat4 m(0.0f);
    m[0][0] = static_cast<float>(1.0 / p.tanHalfWidth);
    m[1][1] = static_cast<float>(1.0 / p.tanHalfHeight);
    m[2][2] = static_cast<float>(-(farPlane + nearPlane) / depth);
    // Copies -z into w for the perspective divide. With near 1 and far 3, z = -1 ends as -1 / 1
    // and z = -3 as 3 / 3, the two ends of the depth range.
    m[2][3] = -1.0f;
    m[3][2] = static_cast<float>(-2.0 * farPlane * nearPlane / depth);
    return m;
}

glm::mat4 ViewMatrix(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    const glm::dvec3 eyeD(eye);
    const glm::dvec3 toTarget = glm::dvec3(target) - eyeD;
    const double distance = glm::length(toTarget);
    // A NaN distance fails the first comparison, so it takes the default direction too.
    const glm::dvec3 forward =
        distance > 0.0 && std::isfinite(distance) ? toTarget / distance : glm::dvec3(0, 0, -1);

    const double upLength = glm::length(glm::dvec3(up));
    const glm::dvec3 side = upLength > 0.0 && std::isfinite(upLength)
                                ? glm::cross(forward, glm::dvec3(up) / upLength)
                                : glm::dvec3(0.0);
    const double sideLength = glm::length(side);
    const glm::dvec3 right =
        sideLength < kMinSideAxisLength ? PerpendicularWorldX(forward) : side / sideLength;
    // Needs no normalising, since right and forward are perpendicular unit vectors.
    const glm::dvec3 trueUp = glm::cross(right, forward);

    glm::mat4 m(1.0f);
    // glm indexes the column first, so these fill the rows with the camera's axes, the inverse of
    // its rotation.
    for (int i = 0; i < 3; ++i) {
        m[i][0] = static_cast<float>(right[i]);
        m[i][1] = static_cast<float>(trueUp[i]);
        m[i][2] = static_cast<float>(-forward[i]);
    }
    // Brings the eye to the origin after the rotation. The third entry has no minus sign because
    // its row already holds -forward.
    m[3][0] = static_cast<float>(-glm::dot(right, eyeD));
    m[3][1] = static_cast<float>(-glm::dot(trueUp, eyeD));
    m[3][2] = static_cast<float>(glm::dot(forward, eyeD));
    return AllFinite(m) ? m : glm::mat4(1.0f);
}

glm::vec3 MoveAroundTarget(const glm::vec3& position, const glm::vec3& target, const glm::vec3& up,
                           float pitchDeltaDeg, float turnDeltaDeg) {
    if (!std::isfinite(pitchDeltaDeg) || !std::isfinite(turnDeltaDeg) || !IsUsableOffset(up) ||
        !IsUsableOffset(position - target)) {
        return position;
    }
    const glm::dvec3 unitUp = glm::normalize(glm::dvec3(up));
    const glm::dvec3 offset = glm::dvec3(position) - glm::dvec3(target);
    const double distance = glm::length(offset);
    const glm::dvec3 unitOffset = offset / distance;

    // An offset at 90 degrees from up with a pitch of 30 goes to 120. The clamp also pushes out a
    // camera that starts inside the pole margin, even when the pitch is zero.
    const double poleAngle = std::clamp(AngleBetweenUnitVectors(unitUp, unitOffset) +
                                            geometry::Radians(static_cast<double>(pitchDeltaDeg)),
                                        kMinPoleAngle, std::numbers::pi - kMinPoleAngle);
    // Rotates up itself, not the old offset, because poleAngle is the whole angle from up rather
    // than a change.
    const glm::dvec3 pitched = RotateAboutAxis(unitUp, PitchAxis(unitUp, unitOffset), poleAngle);
    // Comes after the pitch, whose axis belongs to the unturned offset; turning about up leaves
    // the clamped angle as it is.
    const glm::dvec3 turned =
        RotateAboutAxis(pitched, unitUp, geometry::Radians(static_cast<double>(turnDeltaDeg)));
    return AcceptedOrUnchanged(position, target, glm::dvec3(target) + turned * distance);
}

glm::vec3 AdjustDistanceToTarget(const glm::vec3& position, const glm::vec3& target,
                                 float distanceRatio) {
    // A finite float offset implies finite position and target.
    if (!std::isfinite(distanceRatio) || !IsUsableOffset(position - target)) {
        return position;
    }
    const glm::dvec3 offset = glm::dvec3(position) - glm::dvec3(target);
    return AcceptedOrUnchanged(position, target,
                               glm::dvec3(target) + offset * static_cast<double>(distanceRatio));
}

bool IsUsableOffset(const glm::vec3& offset) {
    if (!AllFinite(offset)) {
        return false;
    }
    const float squaredLength = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    // Admits lengths from about 1.1e-19 to 1.8e19. A component of 1e20 overflows when squared and
    // fails the upper bound; 1e-20 squares to a subnormal and fails the lower.
    return squaredLength >= FLT_MIN && squaredLength <= FLT_MAX;
}

}  // namespace scene
