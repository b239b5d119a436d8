/*
 * Checks the pure camera functions behind the view: projection from focal length and viewer size,
 * the view matrix, orbiting, zooming, and the test for offsets that can be normalised. Expected
 * values are worked out here in double precision, apart from the float functions under test, and
 * compared within small tolerances. Many tests walk a table of named cases, and the name goes into
 * the trace so that a failure points to its row. Unusable input must give an empty result from the
 * projection and the unchanged position from orbiting and zooming. The zoom tests also lean on
 * IsUsableOffset, which has its own test at the end.
 */
#include "scene/CameraMath.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "SceneTestMath.h"

namespace {

constexpr double kPi = std::numbers::pi;
using scenetest::ExpectNear;
using scenetest::kNaN;
using scenetest::RadiansFromDegrees;
constexpr float kInf = std::numeric_limits<float>::infinity();

double DegreesFromRadians(double radians) {
    return radians * 180.0 / kPi;
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both points are widened to double before the subtraction, so the squares of very short or very
// long offsets neither underflow nor overflow as they could in float.
double Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::dvec3(a) - glm::dvec3(b));
}

// Homogeneous transform followed by the perspective division.
glm::dvec3 ToNdc(const glm::mat4& m, const glm::vec3& point) {
    // A point in the plane of the eye would give w = 0 and no finite result, so callers pass
    // points at a depth d > 0 in front of it.
    const glm::vec4 clip = m * glm::vec4(point, 1.0f);
    return glm::dvec3(clip) / static_cast<double>(clip.w);
}

// ---------------------------------------------------------------------------------------------
// Projection

constexpr float kFocal = 50.0f;
constexpr float kDepthOfView = 100.0f;
constexpr float kWidth = 576.0f;
constexpr float kHeight = 426.0f;

// Tangent of half the angle that a viewer side of this many pixels spans. With focal 50 the
// divisor is 4 * 50 * 96 = 19200, so 576 pixels give 14630.4 / 19200 = 0.762 and 426 pixels give
// about 0.5636. The tangent, not the angle, grows in proportion to the pixels.
double TanHalfAngleForPixels(double pixels, double focal) {
    return pixels * 25.4 / (4.0 * focal * 96.0);
}

TEST(ComputeProjectionTest, DefaultViewerGivesStatedAnglesAndPlanes) {
    const auto projection = scene::ComputeProjection(kFocal, kDepthOfView, kWidth, kHeight);
    ASSERT_TRUE(projection.has_value());

    const double fullWidthDeg = DegreesFromRadians(2.0 * std::atan(projection->tanHalfWidth));
    const double fullHeightDeg = DegreesFromRadians(2.0 * std::atan(projection->tanHalfHeight));
    // The formula is checked through the helper and then against plain numbers, 74.6 and 58.8
    // degrees, so a mistake shared by the helper and the function under test would still show.
    const double expectedWidthDeg =
        DegreesFromRadians(2.0 * std::atan(TanHalfAngleForPixels(kWidth, kFocal)));
    const double expectedHeightDeg =
        DegreesFromRadians(2.0 * std::atan(TanHalfAngleForPixels(kHeight, kFocal)));
    EXPECT_NEAR(fullWidthDeg, expectedWidthDeg, 1e-4);
    EXPECT_NEAR(fullHeightDeg, expectedHeightDeg, 1e-4);
    EXPECT_NEAR(fullWidthDeg, 74.6, 0.05);
    EXPECT_NEAR(fullHeightDeg, 58.8, 0.05);

    // The near plane is inversely proportional to the larger viewer side: 9600 / (25.4 * 576) is
    // about 0.656. That equals 0.5 / tanHalfWidth, so the view is one unit wide at the near plane.
    const double expectedNear = 2.0 * 50.0 * 96.0 / (25.4 * 576.0);
    EXPECT_NEAR(projection->nearPlane, expectedNear, 1e-6);
    // The depth of view is measured from the near plane, not from the eye, which puts the far
    // plane at about 100.656. The tolerance is wider than for the near plane because floats near
    // 100 are spaced more coarsely.
    EXPECT_NEAR(projection->farPlane, expectedNear + 100.0, 1e-4);
}

TEST(ComputeProjectionTest, WiderViewerWidensTheViewAndKeepsPixelSizes) {
    const auto normal = scene::ComputeProjection(kFocal, kDepthOfView, kWidth, kHeight);
    const auto wide = scene::ComputeProjection(kFocal, kDepthOfView, 2.0f * kWidth, kHeight);
    ASSERT_TRUE(normal.has_value());
    ASSERT_TRUE(wide.has_value());

    // Only the width doubles, so tanHalfWidth goes from 0.762 to 1.524 while the height's tangent
    // must stay as it was. The extra pixels show more of the scene instead of stretching it.
    EXPECT_NEAR(wide->tanHalfWidth, 2.0 * normal->tanHalfWidth, 1e-6);
    EXPECT_NEAR(wide->tanHalfHeight, normal->tanHalfHeight, 1e-7);

    // Width in pixels of a unit-wide object at distance 10: half the viewer spans tanHalfWidth
    // * 10.
    const auto pixelsOfUnitObject = [](const scene::Projection& p, float viewerWidth) {
        // The normal viewer gives 288 / 7.62, about 37.8 pixels, and the doubled one 576 / 15.24,
        // the same size.
        return (viewerWidth / 2.0) / (p.tanHalfWidth * 10.0);
    };
    EXPECT_NEAR(pixelsOfUnitObject(*wide, 2.0f * kWidth), pixelsOfUnitObject(*normal, kWidth),
                1e-4);

    // The near plane follows the larger side, now the doubled width.
    EXPECT_NEAR(wide->nearPlane, 2.0 * 50.0 * 96.0 / (25.4 * 1152.0), 1e-6);
}

// Here the height is the larger side, so the near plane is 9600 / (25.4 * 800), about 0.472.
// Taking it from the width of 300 would give about 1.26 and fail.
TEST(ComputeProjectionTest, TallViewerTakesNearPlaneFromHeight) {
    const auto projection = scene::ComputeProjection(kFocal, kDepthOfView, 300.0f, 800.0f);
    ASSERT_TRUE(projection.has_value());
    EXPECT_NEAR(projection->nearPlane, 2.0 * 50.0 * 96.0 / (25.4 * 800.0), 1e-6);
}

// Each row spoils one input, except for the row with both sides zero. The NaN row matters because
// every ordered comparison with NaN is false: a guard that only rejects sizes <= 0 would let it
// through.
TEST(ComputeProjectionTest, UndrawableInputGivesNothing) {
    const struct {
        const char* name;
        float focal;
        float depth;
        float width;
        float height;
    } kCases[] = {
        {"zero width", kFocal, kDepthOfView, 0.0f, kHeight},
        {"zero height", kFocal, kDepthOfView, kWidth, 0.0f},
        {"negative width", kFocal, kDepthOfView, -1.0f, kHeight},
        {"negative height", kFocal, kDepthOfView, kWidth, -5.0f},
        {"both zero", kFocal, kDepthOfView, 0.0f, 0.0f},
        {"NaN width", kFocal, kDepthOfView, kNaN, kHeight},
        {"infinite height", kFocal, kDepthOfView, kWidth, kInf},
        {"zero focal length", 0.0f, kDepthOfView, kWidth, kHeight},
        {"zero depth of view", kFocal, 0.0f, kWidth, kHeight},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(scene::ComputeProjection(c.focal, c.depth, c.width, c.height).has_value());
    }
}

TEST(ProjectionMatrixTest, MapsFrustumEdgesAndPlanesToClipBounds) {
    const scene::Projection p{0.75f, 0.5f, 0.5f, 100.5f};
    const glm::mat4 m = scene::ProjectionMatrix(p);

    // The edge of the view lies at tangent times depth, so it must land on 1 or -1 at any depth,
    // from the near plane to the far one. This holds only if w carries the depth d, which the last
    // check in the loop tests directly.
    for (const float d : {0.5f, 3.0f, 42.0f, 100.5f}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(ToNdc(m, {p.tanHalfWidth * d, 0.0f, -d}).x, 1.0, 1e-6);
        EXPECT_NEAR(ToNdc(m, {-p.tanHalfWidth * d, 0.0f, -d}).x, -1.0, 1e-6);
        EXPECT_NEAR(ToNdc(m, {0.0f, p.tanHalfHeight * d, -d}).y, 1.0, 1e-6);
        EXPECT_NEAR((m * glm::vec4(0.0f, 0.0f, -d, 1.0f)).w, d, 1e-5);
    }
    // Depth follows the OpenGL convention: -1 at the near plane and 1 at the far plane, with the
    // camera looking along -Z.
    EXPECT_NEAR(ToNdc(m, {0.0f, 0.0f, -p.nearPlane}).z, -1.0, 1e-5);
    EXPECT_NEAR(ToNdc(m, {0.0f, 0.0f, -p.farPlane}).z, 1.0, 1e-5);
}

// ---------------------------------------------------------------------------------------------
// View matrix

TEST(ViewMatrixTest, PutsEyeAtOriginAndTargetStraightAhead) {
    // In the last three rows up is parallel to the line of sight or zero, so its cross product
    // with that line vanishes and normalising it would give NaN. The function has to pick another
    // up direction there and still return a proper rotation.
    const struct {
        const char* name;
        glm::vec3 eye;
        glm::vec3 target;
        glm::vec3 up;
    } kCases[] = {
        {"oblique", {0.0f, 0.8f, 2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"offset target", {4.0f, -1.0f, 3.0f}, {1.0f, 2.0f, -0.5f}, {0.0f, 1.0f, 0.0f}},
        {"looking down along up", {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"looking up along up", {1.0f, -3.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
        {"zero up", {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 view = scene::ViewMatrix(c.eye, c.target, c.up);
        // glm indexes a matrix by column first. The finiteness check is an ASSERT so that a broken
        // matrix stops the test here instead of failing every comparison below.
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                ASSERT_TRUE(std::isfinite(view[column][row]));
            }
        }
        const double distance = Distance(c.eye, c.target);
        ExpectNear({0.0, 0.0, 0.0}, glm::vec3(view * glm::vec4(c.eye, 1.0f)), 1e-5);
        ExpectNear({0.0, 0.0, -distance}, glm::vec3(view * glm::vec4(c.target, 1.0f)), 1e-5);

        // The rotation part is orthonormal and right-handed.
        const glm::dmat3 r(view);
        // For orthonormal columns the transpose is the inverse, so the product is the identity. A
        // mirrored matrix would pass that as well; the determinant of +1 rules it out.
        const glm::dmat3 shouldBeIdentity = glm::transpose(r) * r;
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                EXPECT_NEAR(shouldBeIdentity[column][row], column == row ? 1.0 : 0.0, 1e-6);
            }
        }
        EXPECT_NEAR(glm::determinant(r), 1.0, 1e-6);
    }
}

TEST(ViewMatrixTest, KeepsUpOnTopOfTheScreen) {
    const glm::mat4 view = scene::ViewMatrix({0.0f, 0.8f, 2.0f}, {0.0f, 0.0f, 0.0f}, {0, 1, 0});
    // Cutting the matrix to 3 x 3 drops the translation, as fits a direction. The camera looks
    // down at the target, so world up leans out of the screen plane and its y in view space is 2 /
    // sqrt(4.64), about 0.928, rather than 1.
    const glm::vec3 upInView = glm::mat3(view) * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 xInView = glm::mat3(view) * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_GT(upInView.y, 0.9f);
    EXPECT_NEAR(upInView.x, 0.0f, 1e-6);
    ExpectNear({1.0, 0.0, 0.0}, xInView, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Orbiting

const glm::vec3 kStart{0.0f, 0.8f, 2.0f};
// On the up axis itself the offset has no heading around that axis, so this start shows which way
// the camera leaves the pole.
const glm::vec3 kAbove{0.0f, 2.0f, 0.0f};
const glm::vec3 kOrigin{0.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Point at the given angle from +Y in the plane x = 0, on the +Z side.
glm::dvec3 PointInPlaneX0(double distance, double angleFromUpRad) {
    // Angle 0 is straight above the origin and 90 degrees is on +Z, so distance 2 at 90 degrees
    // gives (0, 0, 2). A larger angle means a lower camera.
    return {0.0, distance * std::cos(angleFromUpRad), distance * std::sin(angleFromUpRad)};
}

// Rotation about +Y, counter-clockwise seen from above.
glm::dvec3 TurnedAboutY(const glm::vec3& p, double degrees) {
    const double a = RadiansFromDegrees(degrees);
    // Positive degrees take +Z towards +X: turning kStart by 10 degrees gives x = 2 * sin(10),
    // about 0.347, and z about 1.970, while y stays 0.8.
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

TEST(MoveAroundTargetTest, PitchesAndTurnsOnTheSphere) {
    const double startDistance = std::hypot(0.8, 2.0);
    const double startAngle = std::atan2(2.0, 0.8);  // between +Y and the start offset
    // Pitch stops 0.025 radians, about 1.4 degrees, short of either pole, so the line of sight
    // never becomes parallel to up. The start angle is about 68.2 degrees, so pitch +10 gives
    // 78.2, while +1000 must stop at the lower limit and not wrap around.
    const double highest = 0.025;
    const double lowest = kPi - 0.025;
    const struct {
        const char* name;
        glm::vec3 start;
        float pitch;
        float turn;
        glm::dvec3 expected;
        double expectedAngleFromUp;
    } kCases[] = {
        {"turn +10", kStart, 0.0f, 10.0f, TurnedAboutY(kStart, 10.0), startAngle},
        {"turn -10", kStart, 0.0f, -10.0f, TurnedAboutY(kStart, -10.0), startAngle},
        {"turn +100", kStart, 0.0f, 100.0f, TurnedAboutY(kStart, 100.0), startAngle},
        {"pitch +10", kStart, 10.0f, 0.0f,
         PointInPlaneX0(startDistance, startAngle + RadiansFromDegrees(10.0)),
         startAngle + RadiansFromDegrees(10.0)},
        {"pitch -10", kStart, -10.0f, 0.0f,
         PointInPlaneX0(startDistance, startAngle - RadiansFromDegrees(10.0)),
         startAngle - RadiansFromDegrees(10.0)},
        {"pitch +1000 clamps below", kStart, 1000.0f, 0.0f, PointInPlaneX0(startDistance, lowest),
         lowest},
        {"pitch -1000 clamps above", kStart, -1000.0f, 0.0f, PointInPlaneX0(startDistance, highest),
         highest},
        {"above target, pitch 10 about world X", kAbove, 10.0f, 0.0f,
         PointInPlaneX0(2.0, RadiansFromDegrees(10.0)), RadiansFromDegrees(10.0)},
        {"above target, no motion still leaves the pole", kAbove, 0.0f, 0.0f,
         PointInPlaneX0(2.0, highest), highest},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 moved = scene::MoveAroundTarget(c.start, kOrigin, kUp, c.pitch, c.turn);
        ASSERT_TRUE(IsFinite(moved));
        ExpectNear(c.expected, moved, 1e-5);

        // The target is the origin, so the position is also the offset and its length is the orbit
        // radius, which no pitch or turn may change.
        const double startLength = glm::length(glm::dvec3(c.start));
        EXPECT_NEAR(glm::length(glm::dvec3(moved)) / startLength, 1.0, 1e-6);

        // With up along +Y, the y of the unit offset is the cosine of its angle from up.
        const double angleFromUp = std::acos(glm::normalize(glm::dvec3(moved)).y);
        EXPECT_NEAR(angleFromUp, c.expectedAngleFromUp, 1e-5);
    }
}

TEST(MoveAroundTargetTest, OrbitsAnOffsetTargetWithTiltedUp) {
    // Up along +X: turning the camera about it by 90 degrees takes +Y to +Z (right-hand rule).
    const glm::vec3 target{3.0f, -2.0f, 1.0f};
    // Up is passed with length 2, so it must be normalised before use. The offset (0, 4, 0)
    // becomes (0, 0, 4), which puts the camera at (3, -2, 5).
    const glm::vec3 position = target + glm::vec3(0.0f, 4.0f, 0.0f);
    const glm::vec3 moved =
        scene::MoveAroundTarget(position, target, {2.0f, 0.0f, 0.0f}, 0.0f, 90.0f);
    ExpectNear(glm::dvec3(target) + glm::dvec3(0.0, 0.0, 4.0), moved, 1e-5);
}

TEST(MoveAroundTargetTest, UnusableInputLeavesPositionUnchanged) {
    const glm::vec3 target{1.0f, 2.0f, 3.0f};
    // The offset 1e-20 is not zero, but its square, 1e-40, lies below the smallest normal float.
    // In the row with 1e-9, the sum 1 + 1e-9 rounds back to 1, so the camera really sits on the
    // target.
    const struct {
        const char* name;
        glm::vec3 position;
        glm::vec3 target;
        glm::vec3 up;
        float pitch;
        float turn;
    } kCases[] = {
        {"NaN pitch", kStart, kOrigin, kUp, kNaN, 0.0f},
        {"infinite turn", kStart, kOrigin, kUp, 0.0f, kInf},
        {"camera on target", target, target, kUp, 10.0f, 10.0f},
        {"camera closer than float can normalise",
         {1e-20f, 0.0f, 0.0f},
         kOrigin,
         kUp,
         10.0f,
         10.0f},
        {"camera absorbed by a far-off target", target + glm::vec3(1e-9f, 0.0f, 0.0f), target, kUp,
         10.0f, 10.0f},
        {"infinite target", kStart, {kInf, 0.0f, 0.0f}, kUp, 10.0f, 10.0f},
        {"zero up", kStart, kOrigin, {0.0f, 0.0f, 0.0f}, 10.0f, 10.0f},
        {"NaN up", kStart, kOrigin, {0.0f, kNaN, 0.0f}, 10.0f, 10.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Compared exactly: the input position has to come back as it was, not recomputed from
        // target plus offset, which could round differently.
        EXPECT_EQ(scene::MoveAroundTarget(c.position, c.target, c.up, c.pitch, c.turn), c.position);
    }
}

// ---------------------------------------------------------------------------------------------
// Zooming

TEST(AdjustDistanceToTargetTest, ScalesDistanceAlongTheSameLine) {
    const glm::vec3 target{1.0f, -2.0f, 0.5f};
    const glm::vec3 start{3.0f, 1.0f, -1.0f};
    // The offset is (2, 3, -1.5), so ratio 1.1 moves the camera to (3.2, 1.3, -1.15).
    const glm::dvec3 startOffset = glm::dvec3(start) - glm::dvec3(target);

    const glm::vec3 farther = scene::AdjustDistanceToTarget(start, target, 1.1f);
    ExpectNear(glm::dvec3(target) + startOffset * 1.1, farther, 1e-5);
    EXPECT_NEAR(Distance(farther, target) / glm::length(startOffset), 1.1, 1e-6);

    const glm::vec3 back = scene::AdjustDistanceToTarget(farther, target, 1.0f / 1.1f);
    ExpectNear(glm::dvec3(start), back, 1e-6 * glm::length(glm::dvec3(start)) + 1e-6);

    EXPECT_EQ(scene::AdjustDistanceToTarget(start, target, 1.0f), start);

    // A negative ratio carries the camera through the target to the other side: half the offset,
    // reversed, ends at (0, -3.5, 1.25).
    const glm::vec3 mirrored = scene::AdjustDistanceToTarget(start, target, -0.5f);
    ExpectNear(glm::dvec3(target) - startOffset * 0.5, mirrored, 1e-6);
}

TEST(AdjustDistanceToTargetTest, ExtremeRatiosNeverBreakTheCamera) {
    // The repeated rows run into the limits of float. About the origin, ratio 1e-3 can be applied
    // six times, down to about 3.9e-18; a seventh would make the squared length too small. About
    // the offset target the third step would already round onto the target. Ratio 1e3 likewise
    // stops near 3.9e18, before the square overflows.
    const struct {
        const char* name;
        glm::vec3 target;
        float ratio;
        int repeats;
    } kCases[] = {
        {"ratio 0", {1.0f, -2.0f, 0.5f}, 0.0f, 1},
        {"ratio 1e-30 repeatedly", {0.0f, 0.0f, 0.0f}, 1e-30f, 5},
        {"ratio 1e-30 repeatedly, offset target", {1.0f, -2.0f, 0.5f}, 1e-30f, 5},
        {"ratio 1e30 repeatedly", {0.0f, 0.0f, 0.0f}, 1e30f, 5},
        {"ratio 1e-3 repeatedly", {0.0f, 0.0f, 0.0f}, 1e-3f, 30},
        {"ratio 1e-3 repeatedly, offset target", {1.0f, -2.0f, 0.5f}, 1e-3f, 30},
        {"ratio 1e3 repeatedly", {1.0f, -2.0f, 0.5f}, 1e3f, 30},
        {"NaN", {1.0f, -2.0f, 0.5f}, kNaN, 1},
        {"infinity", {1.0f, -2.0f, 0.5f}, kInf, 1},
        {"minus infinity", {1.0f, -2.0f, 0.5f}, -kInf, 1},
        {"negative", {1.0f, -2.0f, 0.5f}, -2.0f, 3},
        {"negative huge repeatedly", {0.0f, 0.0f, 0.0f}, -1e10f, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        glm::vec3 position = c.target + glm::vec3(2.0f, 3.0f, -1.5f);
        for (int i = 0; i < c.repeats; ++i) {
            const double before = Distance(position, c.target);
            position = scene::AdjustDistanceToTarget(position, c.target, c.ratio);
            ASSERT_TRUE(IsFinite(position)) << "step " << i;
            // Checked after each step, because an unusable offset would leave the next orbit or
            // zoom with no direction to work from.
            ASSERT_TRUE(scene::IsUsableOffset(position - c.target)) << "step " << i;
            const double after = Distance(position, c.target);
            // The distance may stay put when the move is refused, but never goes the wrong way.
            if (std::abs(c.ratio) < 1.0f) {
                // The sign only picks the side of the target, so the size of the ratio decides the
                // direction of change. NaN satisfies neither condition and is covered by the
                // checks above.
                EXPECT_LE(after, before) << "step " << i;
            } else if (std::abs(c.ratio) > 1.0f) {
                EXPECT_GE(after, before) << "step " << i;
            }
        }
    }
}

TEST(AdjustDistanceToTargetTest, RefusedMovesLeavePositionUnchanged) {
    const glm::vec3 target{1.0f, -2.0f, 0.5f};
    const glm::vec3 start{3.0f, 1.0f, -1.0f};
    for (const float ratio : {0.0f, 1e-30f, 1e30f, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(ratio);
        EXPECT_EQ(scene::AdjustDistanceToTarget(start, target, ratio), start);
    }
    // A camera on the target has no line to move along, so even a harmless ratio leaves it there.
    EXPECT_EQ(scene::AdjustDistanceToTarget(target, target, 2.0f), target);
}

// ---------------------------------------------------------------------------------------------
// Usable offsets

TEST(IsUsableOffsetTest, AcceptsOnlyNormalisableOffsets) {
    // The bounds apply to the squared length, so the limits for a single component are the square
    // roots, about 1.08e-19 and 1.84e19. Two components at 0.8 of the largest sum to 1.28 *
    // FLT_MAX and overflow, while three at 0.6 of the smallest sum to 1.08 * FLT_MIN and pass,
    // though each square alone would be too small.
    const float smallest = std::sqrt(FLT_MIN);
    const float largest = std::sqrt(FLT_MAX);
    const struct {
        const char* name;
        glm::vec3 offset;
        bool usable;
    } kCases[] = {
        {"unit", {1.0f, 0.0f, 0.0f}, true},
        {"general", {-3.0f, 0.25f, 7.0f}, true},
        {"zero", {0.0f, 0.0f, 0.0f}, false},
        {"NaN component", {1.0f, kNaN, 0.0f}, false},
        {"infinite component", {0.0f, 0.0f, -kInf}, false},
        {"just above smallest", {smallest * 1.01f, 0.0f, 0.0f}, true},
        {"just below smallest", {smallest * 0.99f, 0.0f, 0.0f}, false},
        {"just below largest", {largest * 0.99f, 0.0f, 0.0f}, true},
        {"just above largest", {largest * 1.01f, 0.0f, 0.0f}, false},
        {"components fine, squared sum overflows", {largest * 0.8f, largest * 0.8f, 0.0f}, false},
        {"components tiny, squared sum normal",
         {smallest * 0.6f, smallest * 0.6f, smallest * 0.6f},
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene::IsUsableOffset(c.offset), c.usable);
    }
}

}  // namespace
