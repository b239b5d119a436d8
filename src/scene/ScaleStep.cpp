/*
 * Multiplies or divides a scale, keeping the old value when the result is unusable.
 */
#include "scene/ScaleStep.h"

#include <cmath>

namespace scene {

namespace {

// Limits apply to the magnitude, so negative scales pass; division by zero is caught as
// non-finite.
float Within(float candidate, float value) {
    const float magnitude = std::fabs(candidate);
    if (!std::isfinite(candidate) || magnitude < kSmallestScale || magnitude > kLargestScale) {
        return value;
    }
    return candidate;
}

}  // namespace

float MultipliedScale(float value, float factor) {
    return Within(value * factor, value);
}

float DividedScale(float value, float divisor) {
    return Within(value / divisor, value);
}

}  // namespace scene
