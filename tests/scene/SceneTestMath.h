#pragma once

#include <limits>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

// Small helpers the scene's tests share: angles, a non-number, and comparing a single-precision
// result with a reference worked out in double precision.
namespace scenetest {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

inline double RadiansFromDegrees(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

inline void ExpectNear(const glm::dvec3& expected, const glm::vec3& actual, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace scenetest
