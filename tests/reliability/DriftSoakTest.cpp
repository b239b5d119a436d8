// Motion repeated millions of times must not wear the scene out: the animated teapot keeps an
// orthonormal frame, and the orbiting camera keeps its distance to the target.
//
//   MIRBO_DRIFT_TICKS   clock ticks of the roll soak (default ten million, fewer with sanitizers)
//   MIRBO_DRIFT_STEPS   orbit steps of the camera soak (default a million, fewer with sanitizers)
//   MIRBO_SOAK_SEED     the seed of the random orbit steps

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "MainWindowDriver.h"
#include "ReportRecorder.h"
#include "SceneChecks.h"
#include "SoakRandom.h"
#include "SoakSettings.h"

namespace reliability {

namespace {

using testsupport::MainWindowDriver;
using testsupport::ReportRecorder;

constexpr std::uint64_t kReleaseTicks = 10'000'000;
constexpr std::uint64_t kSanitizerTicks = 3'000'000;
constexpr std::uint64_t kReleaseOrbitSteps = 1'000'000;
constexpr std::uint64_t kSanitizerOrbitSteps = 500'000;

constexpr double kOrthonormalTolerance = 1e-5;
constexpr std::uint64_t kTicksPerCheck = 1000;

// The up vector is stored in float after every tick; over ten million ticks that rounding moves
// the sum of the rolls by far less than a milliradian (one missing tick is a third of that). The
// bound grows with longer runs.
double RollSumTolerance(std::uint64_t ticks) {
    return 1e-3 * std::max(1.0, static_cast<double>(ticks) / 1e7);
}

// Each orbit step stores the camera position in float, which moves the distance by a rounding
// error either way; over a million steps these stay well within 1e-4 relative. They add up like a
// random walk, so the bound grows with the square root of longer runs.
double DistanceTolerance(std::uint64_t steps) {
    return 1e-4 * std::sqrt(std::max(1.0, static_cast<double>(steps) / 1e6));
}

// One tick of the animation rolls the teapot by this many degrees, clockwise seen from the tip of
// its direction.
constexpr float kRollStepDegrees = 0.02f;

// How far the frame (direction, up) is from orthonormal: the largest deviation of a length from
// one and of the cosine between them from zero.
double OrthonormalityError(glm::vec3 direction, glm::vec3 up) {
    const glm::dvec3 d(direction);
    const glm::dvec3 u(up);
    return std::max({std::fabs(glm::length(d) - 1.0), std::fabs(glm::length(u) - 1.0),
                     std::fabs(glm::dot(d, u))});
}

// `v` turned about the unit vector `axis` by `radians`, counter-clockwise seen from its tip.
glm::dvec3 Rotated(const glm::dvec3& v, const glm::dvec3& axis, double radians) {
    return v * std::cos(radians) + glm::cross(axis, v) * std::sin(radians) +
           axis * glm::dot(axis, v) * (1.0 - std::cos(radians));
}

TEST(DriftSoak, TenMillionClockTicksKeepTheTeapotFrameOrthonormal) {
    const SoakLength length =
        ChooseSoakLength("MIRBO_DRIFT_TICKS", kReleaseTicks, kSanitizerTicks, kDefaultSoakSeed);
    std::cout << "roll soak: " << length.count << " clock ticks (" << length.description << ")"
              << std::endl;
    const ReportRecorder reports;
    MainWindowDriver driver;
    TfMain& form = driver.Form();
    driver.Click(*form.CheckBox1);
    ASSERT_TRUE(form.CheckBox1->Checked()) << "Animate did not turn on";

    const glm::vec3 direction = form.GLTeapot1->Direction().AsVector3();
    const glm::vec3 firstUp = form.GLTeapot1->Up().AsVector3();
    double worstError = OrthonormalityError(direction, firstUp);
    for (std::uint64_t tick = 1; tick <= length.count; ++tick) {
        form.GLCadencer1->Progress();
        if (tick % kTicksPerCheck == 0 || tick == length.count) {
            const double error = OrthonormalityError(form.GLTeapot1->Direction().AsVector3(),
                                                     form.GLTeapot1->Up().AsVector3());
            worstError = std::max(worstError, error);
            ASSERT_LE(error, kOrthonormalTolerance)
                << "after " << tick << " ticks: direction "
                << Describe(form.GLTeapot1->Direction().AsVector3()) << ", up "
                << Describe(form.GLTeapot1->Up().AsVector3());
        }
    }
    // The ticks did roll the teapot, clockwise, by their sum (the step is a float).
    const double totalRadians = static_cast<double>(length.count) *
                                static_cast<double>(kRollStepDegrees) * std::numbers::pi / 180.0;
    const glm::dvec3 expectedUp =
        Rotated(glm::dvec3(firstUp), glm::normalize(glm::dvec3(direction)), -totalRadians);
    const glm::dvec3 finalUp(form.GLTeapot1->Up().AsVector3());
    const double rollError = std::acos(
        std::clamp(glm::dot(glm::normalize(finalUp), glm::normalize(expectedUp)), -1.0, 1.0));
    std::cout << "roll soak: worst orthonormality error " << worstError << ", final up "
              << Describe(glm::vec3(finalUp)) << ", " << rollError
              << " rad from the exact sum of the rolls" << std::endl;
    EXPECT_EQ(form.GLTeapot1->Direction().AsVector3(), direction) << "rolling turned the direction";
    EXPECT_LE(rollError, RollSumTolerance(length.count));
    EXPECT_TRUE(reports.Reports().empty()) << reports.Joined();
}

// Pitch and turn deltas (degrees) as drags make them: the pointer's moves between two events,
// mostly a few pixels, now and then a jump across the screen or from far outside it.
float DragDelta(SoakRandom& random) {
    const double kind = random.Unit();
    if (kind < 0.9) {
        return static_cast<float>(random.Between(-30, 30));
    }
    if (kind < 0.99) {
        return static_cast<float>(random.Between(-4000, 4000));
    }
    return static_cast<float>(random.Between(-2'000'000'000, 2'000'000'000));
}

// Sizes of wheel turns. The soak turns them toward the starting distance, so that the distance
// stays within a few times of it, where every zoom is taken.
constexpr int kZoomWheelDeltas[] = {1, 120, 240, 1200};

TEST(DriftSoak, MillionOrbitStepsKeepTheCameraDistance) {
    const SoakLength length = ChooseSoakLength("MIRBO_DRIFT_STEPS", kReleaseOrbitSteps,
                                               kSanitizerOrbitSteps, kDefaultSoakSeed);
    std::cout << "orbit soak: seed " << length.seed << ", " << length.count << " orbit steps ("
              << length.description << ")" << std::endl;
    const ReportRecorder reports;
    MainWindowDriver driver;
    scene::TGLCamera& camera = *driver.Form().GLCamera1;
    SoakRandom random(length.seed);

    // The distance each orbit step must keep; only the wheel's zoom changes it, by its ratio.
    const double startDistance = camera.DistanceToTarget();
    double expected = startDistance;
    double worstDrift = 0.0;
    std::uint64_t zooms = 0;
    const double tolerance = DistanceTolerance(length.count);
    for (std::uint64_t step = 1; step <= length.count; ++step) {
        if (random.Chance(0.001)) {
            const int toward = random.Pick(kZoomWheelDeltas);
            const float ratio = WheelZoomRatio(expected > startDistance ? -toward : toward);
            camera.AdjustDistanceToTarget(ratio);
            expected *= static_cast<double>(ratio);
            ++zooms;
        } else {
            const float pitch = DragDelta(random);
            const float turn = DragDelta(random);
            camera.MoveAroundTarget(pitch, turn);
        }
        const double drift = std::fabs(camera.DistanceToTarget() - expected) / expected;
        worstDrift = std::max(worstDrift, drift);
        ASSERT_LE(drift, tolerance) << "seed " << length.seed << ", step " << step << ": distance "
                                    << camera.DistanceToTarget() << ", expected " << expected;
    }
    std::cout << "orbit soak: " << zooms << " zooms, worst relative drift of the distance "
              << worstDrift << std::endl;
    EXPECT_EQ(SoundnessFault(driver.Form(), false), "") << "seed " << length.seed;
    EXPECT_TRUE(reports.Reports().empty()) << reports.Joined();
}

}  // namespace

}  // namespace reliability
