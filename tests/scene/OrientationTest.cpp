/*
 * Checks scene::RolledUp and scene::ObjectMatrix against references worked out by other means in
 * double precision. The roll tests compare single turns with explicit rotations, then general
 * directions by length and dot products, then input that fixes no axis or angle, then ten million
 * rolls each fed the result of the last. The matrix tests push points through the matrix and look
 * at its columns. Both parts share one convention: +Z as direction with +Y as up is the unturned
 * frame, and a positive roll is clockwise.
 */
#include "scene/Orientation.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "SceneTestMath.h"

namespace {

using scenetest::ExpectNear;
using scenetest::kNaN;
using scenetest::RadiansFromDegrees;

// Explicit rotation matrices, counter-clockwise seen from the tip of the axis.
glm::dvec3 RotatedAboutX(const glm::dvec3& p, double degrees) {
    const double a = RadiansFromDegrees(degrees);
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}

// The sines have the opposite signs to those about X and Z, since a positive turn about +Y takes
// +Z toward +X: a quarter turn maps (2, 3, 4) to (4, 3, -2).
glm::dvec3 RotatedAboutY(const glm::dvec3& p, double degrees) {
    const double a = RadiansFromDegrees(degrees);
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

glm::dvec3 RotatedAboutZ(const glm::dvec3& p, double degrees) {
    const double a = RadiansFromDegrees(degrees);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

const glm::vec3 kX{1.0f, 0.0f, 0.0f};
const glm::vec3 kY{0.0f, 1.0f, 0.0f};
const glm::vec3 kZ{0.0f, 0.0f, 1.0f};

// ---------------------------------------------------------------------------------------------
// Roll

TEST(RolledUpTest, RollsClockwiseSeenFromTheDirectionTip) {
    // Clockwise seen from the tip is a negative angle in the explicit rotations above.
    const struct {
        const char* name;
        glm::vec3 direction;
        glm::vec3 up;
        float angle;
        // Where the direction points down a negative axis the reference angle changes sign: 30
        // degrees clockwise about -Y is 30 degrees counter-clockwise about +Y, which takes +Z to
        // (0.5, 0, 0.866).
        glm::dvec3 expected;
    } kCases[] = {
        {"quarter turn", kZ, kY, 90.0f, {1.0, 0.0, 0.0}},
        {"quarter turn back", kZ, kY, -90.0f, {-1.0, 0.0, 0.0}},
        {"half turn", kZ, kY, 180.0f, {0.0, -1.0, 0.0}},
        {"small angle", kZ, kY, 1.0f, RotatedAboutZ(kY, -1.0)},
        {"small negative angle", kZ, kY, -0.02f, RotatedAboutZ(kY, 0.02)},
        {"about +X", kX, kY, 90.0f, RotatedAboutX(kY, -90.0)},
        {"about -Y", {0.0f, -1.0f, 0.0f}, kZ, 30.0f, RotatedAboutY(kZ, 30.0)},
        {"long direction", {0.0f, 0.0f, 5.0f}, kY, 90.0f, {1.0, 0.0, 0.0}},
        {"long up", kZ, {0.0f, 3.0f, 0.0f}, 30.0f, RotatedAboutZ(kY, -30.0)},
        {"up leaning on direction", kZ, {0.0f, 1.0f, 0.5f}, 90.0f, {1.0, 0.0, 0.0}},
        {"zero angle still orthonormalises", kZ, {0.0f, 2.0f, -1.0f}, 0.0f, {0.0, 1.0, 0.0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.expected, scene::RolledUp(c.direction, c.up, c.angle), 1e-6);
    }
}

TEST(RolledUpTest, GeneralDirectionTurnsByTheAngleClockwise) {
    const glm::dvec3 direction = glm::normalize(glm::dvec3(1.0, 2.0, 3.0));
    const glm::dvec3 up = glm::normalize(glm::dvec3(2.0, -1.0, 0.0));  // perpendicular to it
    for (const float angle : {0.5f, 10.0f, 45.0f, -20.0f}) {
        SCOPED_TRACE(angle);
        const glm::dvec3 rolled(scene::RolledUp(glm::vec3(direction), glm::vec3(up), angle));
        EXPECT_NEAR(glm::length(rolled), 1.0, 1e-6);
        EXPECT_NEAR(glm::dot(rolled, direction), 0.0, 1e-6);
        // The cosine is the same for 20 and -20 degrees, so this fixes only the size of the turn;
        // the cross product below settles its sense.
        EXPECT_NEAR(glm::dot(rolled, up), std::cos(RadiansFromDegrees(angle)), 1e-6);
        // Counter-clockwise would make up x rolled point along the direction.
        EXPECT_NEAR(glm::dot(glm::cross(up, rolled), direction),
                    -std::sin(RadiansFromDegrees(angle)), 1e-6);
    }
}

TEST(RolledUpTest, DegenerateInputStaysFinite) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    // With no axis to turn about, or no angle to turn by, the up must come back unchanged, hence
    // the exact comparison.
    EXPECT_EQ(scene::RolledUp({0.0f, 0.0f, 0.0f}, up, 10.0f), up);
    EXPECT_EQ(scene::RolledUp(kZ, up, kNaN), up);

    // An up along the direction has no perpendicular part to roll, so which perpendicular comes
    // back is left open: the checks ask only for a finite unit vector at right angles to the
    // direction.
    const glm::vec3 rolled = scene::RolledUp(kZ, {0.0f, 0.0f, 2.0f}, 10.0f);
    ASSERT_TRUE(std::isfinite(rolled.x) && std::isfinite(rolled.y) && std::isfinite(rolled.z));
    EXPECT_NEAR(glm::length(rolled), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(rolled, kZ), 0.0f, 1e-6f);
}

TEST(RolledUpTest, TenMillionSmallRollsDoNotDrift) {
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f));
    constexpr int kSteps = 10'000'000;
    constexpr float kStepDeg = 0.02f;

    // This up leans on the direction, their dot product being 2 / sqrt(14) or about 0.53, so the
    // rolls also have to make it perpendicular.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < kSteps; ++i) {
        up = scene::RolledUp(direction, up, kStepDeg);
    }
    EXPECT_NEAR(glm::length(up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(up, direction), 0.0f, 1e-5f);

    // 200000 degrees in all, i.e. 200 degrees past whole turns, clockwise from the starting up
    // (made perpendicular to the direction) toward start x direction.
    const glm::dvec3 d(direction);
    const glm::dvec3 start = glm::normalize(glm::dvec3(0, 1, 0) - d.y * d);
    const glm::dvec3 clockwise = glm::cross(start, d);
    // The float nearest 0.02 is slightly less, so the total is taken from the value the loop
    // really used; over all the steps the difference comes to about 0.0045 degrees.
    const double total = RadiansFromDegrees(static_cast<double>(kStepDeg) * kSteps);
    // A bias of only 1e-10 radians per step would add up to the 1e-3 allowed here.
    ExpectNear(start * std::cos(total) + clockwise * std::sin(total), up, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Object matrix

glm::vec3 Transformed(const glm::mat4& m, const glm::vec3& point) {
    return glm::vec3(m * glm::vec4(point, 1.0f));
}

TEST(ObjectMatrixTest, DefaultFrameIsIdentity) {
    const glm::mat4 m = scene::ObjectMatrix({0.0f, 0.0f, 0.0f}, kZ, kY, {1.0f, 1.0f, 1.0f});
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(m[column][row], column == row ? 1.0f : 0.0f, 1e-7f);
        }
    }
}

TEST(ObjectMatrixTest, ScalesThenRotatesThenTranslates) {
    const double sin30 = std::sin(RadiansFromDegrees(30.0));
    const double cos30 = std::cos(RadiansFromDegrees(30.0));
    const glm::vec3 point{1.0f, 2.0f, 3.0f};
    const glm::vec3 ones{1.0f, 1.0f, 1.0f};
    const glm::vec3 origin{0.0f, 0.0f, 0.0f};
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 direction;
        glm::vec3 up;
        // Unequal scales tell the orders apart: (1, 1, 1) scaled by (2, 3, 4) and then turned
        // gives (4, 3, -2), but turned first it would give (2, 3, -4). Adding the position last
        // makes it (9, 2, 0).
        glm::vec3 scale;
        glm::vec3 point;
        glm::dvec3 expected;
    } kCases[] = {
        {"default frame", origin, kZ, kY, ones, point, glm::dvec3(point)},
        // The up of a 30 degree clockwise roll about +Z turns the object clockwise about +Z.
        {"rolled up", origin, kZ, glm::vec3(sin30, cos30, 0.0), ones, point,
         RotatedAboutZ(point, -30.0)},
        // Facing +X with up +Y is a quarter turn about +Y.
        {"scale before rotation",
         origin,
         kX,
         kY,
         {2.0f, 3.0f, 4.0f},
         ones,
         RotatedAboutY({2.0, 3.0, 4.0}, 90.0)},
        {"translation last",
         {5.0f, -1.0f, 2.0f},
         kX,
         kY,
         {2.0f, 3.0f, 4.0f},
         ones,
         RotatedAboutY({2.0, 3.0, 4.0}, 90.0) + glm::dvec3(5.0, -1.0, 2.0)},
        {"up leaning on direction", origin, kZ, {0.0f, 1.0f, 1.0f}, ones, point, glm::dvec3(point)},
        {"long direction", origin, {0.0f, 0.0f, 7.0f}, kY, ones, point, glm::dvec3(point)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 m = scene::ObjectMatrix(c.position, c.direction, c.up, c.scale);
        ExpectNear(c.expected, Transformed(m, c.point), 1e-5);
    }
}

TEST(ObjectMatrixTest, RotationIsOrthonormalForSkewedUp) {
    const struct {
        const char* name;
        glm::vec3 direction;
        glm::vec3 up;
    } kCases[] = {
        {"slightly skewed", {0.0f, 0.0f, 1.0f}, {0.01f, 1.0f, 0.2f}},
        {"strongly skewed", {1.0f, 2.0f, 3.0f}, {1.0f, 2.1f, 2.9f}},
        {"up along direction", {0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
        {"zero up", {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taking the upper left 3 x 3 part drops the translation, and with unit scale only the
        // rotation is left.
        const glm::dmat3 r(scene::ObjectMatrix({3.0f, 2.0f, 1.0f}, c.direction, c.up, {1, 1, 1}));
        // Each entry is the dot product of two columns, so the identity means unit columns at
        // right angles to one another.
        const glm::dmat3 shouldBeIdentity = glm::transpose(r) * r;
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                EXPECT_NEAR(shouldBeIdentity[column][row], column == row ? 1.0 : 0.0, 1e-6);
            }
        }
        // A mirrored frame would pass the check above too, but with determinant -1.
        EXPECT_NEAR(glm::determinant(r), 1.0, 1e-6);
        // The third column is the direction itself.
        const glm::dvec3 direction = glm::normalize(glm::dvec3(c.direction));
        EXPECT_NEAR(glm::dot(r[2], direction), 1.0, 1e-6);
    }
}

}  // namespace
