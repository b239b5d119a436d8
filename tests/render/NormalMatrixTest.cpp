#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/RenderMath.h"

namespace {

// Unit normals in many directions, none along a coordinate axis only.
const glm::vec3 kNormals[] = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},  {0.0f, 0.0f, 1.0f},
    {1.0f, 1.0f, 1.0f}, {-2.0f, 0.5f, 1.0f}, {0.3f, -1.0f, 0.7f},
};

glm::mat4 RotationThenScale(glm::vec3 axis, float angleDeg, glm::vec3 scale) {
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0.0f, 0.8f, 2.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 model =
        glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, -1.0f, 2.0f)),
                               glm::radians(angleDeg), glm::normalize(axis)),
                   scale);
    return view * model;
}

// For a rotation R times an axis scale S, the inverse transpose of R S is R S^-1: a normal goes
// to R (n / s), worked out here in double so that no scale overflows.
glm::dvec3 ExpectedDirection(const glm::mat4& modelView, glm::vec3 scale, glm::vec3 normal) {
    glm::dmat3 rotation;
    for (int i = 0; i < 3; ++i) {
        rotation[i] = glm::dvec3(glm::mat3(modelView)[i]) / static_cast<double>(scale[i]);
    }
    const glm::dvec3 divided = glm::dvec3(normal) / glm::dvec3(scale);
    return glm::normalize(rotation * divided);
}

TEST(NormalMatrix, TurnsNormalsLikeTheInverseTranspose) {
    const struct {
        glm::vec3 axis;
        float angleDeg;
        glm::vec3 scale;
    } kCases[] = {
        {{0.0f, 1.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f}, 30.0f, {2.0f, 0.5f, 1.0f}},
        {{1.0f, 2.0f, 3.0f}, 123.0f, {0.2f, 0.3f, 1.0f}},
        {{-1.0f, 0.5f, 0.2f}, -75.0f, {1.5f, 1.5f, 1.5f}},
        {{0.3f, -0.1f, 1.0f}, 200.0f, {10.0f, 0.1f, 3.0f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << ", " << c.scale.y << ", "
                                        << c.scale.z << ", angle " << c.angleDeg);
        const glm::mat4 modelView = RotationThenScale(c.axis, c.angleDeg, c.scale);
        const glm::mat3 normalMatrix = render::NormalMatrix(modelView);
        const glm::mat3 inverseTranspose = glm::inverseTranspose(glm::mat3(modelView));
        for (const glm::vec3& n : kNormals) {
            const glm::vec3 actual = glm::normalize(normalMatrix * n);
            const glm::vec3 fromGlm = glm::normalize(inverseTranspose * n);
            const glm::dvec3 expected = ExpectedDirection(modelView, c.scale, n);
            EXPECT_LT(glm::distance(actual, fromGlm), 1e-5f);
            EXPECT_LT(glm::distance(glm::dvec3(actual), expected), 1e-5);
        }
        // Proportional to the inverse transpose: one factor for all nine entries.
        const float factor = glm::length(normalMatrix[0]) / glm::length(inverseTranspose[0]);
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                EXPECT_NEAR(normalMatrix[col][row], factor * inverseTranspose[col][row], 1e-5f);
            }
        }
    }
}

glm::mat4 Rotation(glm::vec3 axis, float angleDeg) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(angleDeg), glm::normalize(axis));
}

glm::mat4 Scale(glm::vec3 scale) {
    return glm::scale(glm::mat4(1.0f), scale);
}

// The angle in degrees between where the normal matrix of `modelView` turns `normal` and the
// normal of the surface the transform makes: the cross product of two tangents of the surface,
// each carried by the transform, on the side the transform carries the normal itself to (a
// mirror turns the tangents' order round).
double DegreesFromSurfaceNormal(const glm::mat4& modelView, glm::vec3 normal) {
    const glm::dmat3 linear{glm::dmat4(modelView)};
    const glm::dvec3 n = glm::normalize(glm::dvec3(normal));
    const glm::dvec3 across =
        std::fabs(n.x) < 0.9 ? glm::dvec3(1.0, 0.0, 0.0) : glm::dvec3(0.0, 1.0, 0.0);
    const glm::dvec3 tangent = glm::normalize(glm::cross(n, across));
    const glm::dvec3 bitangent = glm::cross(n, tangent);
    glm::dvec3 expected = glm::cross(linear * tangent, linear * bitangent);
    if (glm::dot(expected, linear * n) < 0.0) {
        expected = -expected;
    }
    const glm::dvec3 actual(render::NormalMatrix(modelView) * normal);
    return glm::degrees(
        std::atan2(glm::length(glm::cross(actual, expected)), glm::dot(actual, expected)));
}

// Scales above rotations, between them, and with mirrors, under a view and a translation.
TEST(NormalMatrix, TurnsNormalsAsTheSurfaceTurnsUnderAnyAffineTransform) {
    const struct {
        const char* name;
        glm::mat4 model;
    } kCases[] = {
        {"S(3, 1, 1) R(45 about z)",
         Scale({3.0f, 1.0f, 1.0f}) * Rotation({0.0f, 0.0f, 1.0f}, 45.0f)},
        {"S(0.2, 5, 1) R(30 about (1, 2, 3))",
         Scale({0.2f, 5.0f, 1.0f}) * Rotation({1.0f, 2.0f, 3.0f}, 30.0f)},
        {"S(10, 0.1, 3) R(-75 about (-1, 0.5, 0.2))",
         Scale({10.0f, 0.1f, 3.0f}) * Rotation({-1.0f, 0.5f, 0.2f}, -75.0f)},
        {"R(60 about y) S(4, 1, 0.25) R(35 about (1, 0, 1))",
         Rotation({0.0f, 1.0f, 0.0f}, 60.0f) * Scale({4.0f, 1.0f, 0.25f}) *
             Rotation({1.0f, 0.0f, 1.0f}, 35.0f)},
        {"R(-110 about (1, -2, 0.5)) S(0.1, 2, 7) R(80 about (0.3, 1, -1))",
         Rotation({1.0f, -2.0f, 0.5f}, -110.0f) * Scale({0.1f, 2.0f, 7.0f}) *
             Rotation({0.3f, 1.0f, -1.0f}, 80.0f)},
        {"S(-1, 1, 1) R(50 about (1, 1, 0))",
         Scale({-1.0f, 1.0f, 1.0f}) * Rotation({1.0f, 1.0f, 0.0f}, 50.0f)},
        {"R(20 about z) S(2, -0.5, 1) R(70 about x)", Rotation({0.0f, 0.0f, 1.0f}, 20.0f) *
                                                          Scale({2.0f, -0.5f, 1.0f}) *
                                                          Rotation({1.0f, 0.0f, 0.0f}, 70.0f)},
        {"S(-2, 1, 0.5) R(30 about (1, 1, 1))",
         Scale({-2.0f, 1.0f, 0.5f}) * Rotation({1.0f, 1.0f, 1.0f}, 30.0f)},
        {"R(-40 about (2, 1, 1)) S(-3, 1, 2)",
         Rotation({2.0f, 1.0f, 1.0f}, -40.0f) * Scale({-3.0f, 1.0f, 2.0f})},
        {"S(-1, -1, -1) R(123 about (1, 2, 3))",
         Scale({-1.0f, -1.0f, -1.0f}) * Rotation({1.0f, 2.0f, 3.0f}, 123.0f)},
    };
    const glm::mat4 view =
        glm::lookAt(glm::vec3(0.0f, 0.8f, 2.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 translation = glm::translate(glm::mat4(1.0f), glm::vec3(0.3f, -1.0f, 2.0f));
    for (const auto& c : kCases) {
        const glm::mat4 modelView = view * translation * c.model;
        for (const glm::vec3& n : kNormals) {
            // Within what single precision holds of a normal's direction, scaled by the largest
            // ratio of scales here (100).
            EXPECT_LT(DegreesFromSurfaceNormal(modelView, n), 1e-3)
                << c.name << ", normal (" << n.x << ", " << n.y << ", " << n.z << ")";
        }
    }
}

// Scales at the ends of the range the scale buttons allow: the inverse transpose itself would
// overflow, the normal matrix stays finite with its longest column of unit length and still turns
// normals right.
TEST(NormalMatrix, StaysFiniteForExtremeScales) {
    const struct {
        glm::vec3 scale;
        // Between axes scaled 1e60 apart, float cannot hold both columns' lengths; the matrix
        // stays finite, but a normal along the shorter one has no float direction left.
        bool directions;
    } kCases[] = {
        {{1e30f, 1e30f, 1e30f}, true},
        {{1e-30f, 1e-30f, 1e-30f}, true},
        {{1e30f, 2e29f, 1e30f}, true},
        {{1e30f, 1.0f, 1e-30f}, false},
    };
    for (const auto& [scale, directions] : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << scale.x << ", " << scale.y << ", " << scale.z);
        const glm::mat4 modelView = RotationThenScale({1.0f, 2.0f, 3.0f}, 40.0f, scale);
        const glm::mat3 normalMatrix = render::NormalMatrix(modelView);
        float longest = 0.0f;
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                ASSERT_TRUE(std::isfinite(normalMatrix[col][row]));
            }
            longest = std::max(longest, glm::length(normalMatrix[col]));
        }
        EXPECT_NEAR(longest, 1.0f, 1e-5f);
        if (!directions) {
            continue;
        }
        for (const glm::vec3& n : kNormals) {
            const glm::vec3 actual = glm::normalize(normalMatrix * n);
            const glm::dvec3 expected = ExpectedDirection(modelView, scale, n);
            EXPECT_LT(glm::distance(glm::dvec3(actual), expected), 1e-5)
                << "normal (" << n.x << ", " << n.y << ", " << n.z << ") turns to (" << actual.x
                << ", " << actual.y << ", " << actual.z << "), not (" << expected.x << ", "
                << expected.y << ", " << expected.z << ")";
        }
    }
}

}  // namespace
