/*
 * Plain geometry for predicting a view: a sight line tested against a box, and a point turned
 * about the y axis.
 */
#include "ExpectedView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace e2e {

bool BoxBlocksSight(const glm::dvec3& eye, const glm::dvec3& point, const glm::dvec3& boxCentre,
                    const glm::dvec3& boxHalfSize) {
    // Slabs: the part of eye + t (point - eye), 0 <= t < 1, inside the box along every axis.
    const glm::dvec3 along = point - eye;
    double enter = 0.0;
    double leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = boxCentre[axis] - boxHalfSize[axis];
        const double high = boxCentre[axis] + boxHalfSize[axis];
        // Parallel to these two faces, the line is between them everywhere or nowhere; dividing by
        // zero is avoided too.
        if (along[axis] == 0.0) {
            if (eye[axis] < low || eye[axis] > high) {
                return false;
            }
            continue;
        }
        const double t0 = (low - eye[axis]) / along[axis];
        const double t1 = (high - eye[axis]) / along[axis];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    // Strict, so a point on the box's near face is not hidden by it: both values are 1.
    return enter < leave;
}

glm::dvec3 TurnedAboutUp(const glm::dvec3& eye, double degrees) {
    const double angle = degrees * std::numbers::pi / 180.0;
    // For example, (0, 0, 1) turned by 90 degrees becomes (1, 0, 0).
    return {eye.x * std::cos(angle) + eye.z * std::sin(angle), eye.y,
            -eye.x * std::sin(angle) + eye.z * std::cos(angle)};
}

}  // namespace e2e
