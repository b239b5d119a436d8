/*
 * Checks how OutlineFlattener turns lines and Bezier curves into contours of points. Each test
 * drives it the same way: MoveTo opens a contour, LineTo, ConicTo and CubicTo extend it from the
 * current point, and Finish returns the contours. The first test compares the points with the
 * exact curve in both directions, using the distance helpers; the second checks which points are
 * flagged as corners; the third feeds in collapsed and non-finite input.
 */
#include "geometry/text/OutlineFlattener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

namespace {

using geometry::Contour;
using geometry::Outline;
using geometry::OutlineFlattener;

// Three control points are evaluated as a quadratic; any other count is read as a cubic, so it
// must supply at least four.
glm::dvec2 Bezier(const std::vector<glm::dvec2>& control, double t) {
    if (control.size() == 3) {
        const double u = 1.0 - t;
        return u * u * control[0] + 2.0 * u * t * control[1] + t * t * control[2];
    }
    const double u = 1.0 - t;
    return u * u * u * control[0] + 3.0 * u * u * t * control[1] + 3.0 * u * t * t * control[2] +
           t * t * t * control[3];
}

// Projects the point onto the line and clamps to the segment. For p (3,1) and the segment (0,0) to
// (2,0), t is 6/4, clamped to 1, so the distance is taken to (2,0). The ends must differ, or the
// division is zero by zero.
double DistanceToSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    const glm::dvec2 ab = b - a;
    const double t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0, 1.0);
    return glm::distance(p, a + t * ab);
}

// With fewer than two points there is no segment and the result is the largest double.
double DistanceToPolyline(glm::dvec2 p, const std::vector<glm::dvec2>& polyline) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, polyline[i], polyline[i + 1]));
    }
    return best;
}

// Closest distance to the curve: a coarse scan, then ternary search around the best sample.
double DistanceToCurve(glm::dvec2 p, const std::vector<glm::dvec2>& control) {
    constexpr int kSamples = 2000;
    int best = 0;
    for (int i = 1; i <= kSamples; ++i) {
        if (glm::distance(p, Bezier(control, double(i) / kSamples)) <
            glm::distance(p, Bezier(control, double(best) / kSamples))) {
            best = i;
        }
    }
    // The bracket reaches one sample to either side of the best one, clipped to the curve's
    // parameter range.
    double lo = std::max(0.0, (best - 1.0) / kSamples);
    double hi = std::min(1.0, (best + 1.0) / kSamples);
    for (int step = 0; step < 100; ++step) {
        // Each step discards the outer third on the farther side, which finds the minimum as long
        // as the distance has a single dip within the bracket.
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (glm::distance(p, Bezier(control, m1)) < glm::distance(p, Bezier(control, m2))) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return glm::distance(p, Bezier(control, 0.5 * (lo + hi)));
}

glm::vec2 F(glm::dvec2 p) {
    return glm::vec2(p);
}

// The curve's polyline: the contour's points from the curve start up to its end point, which is
// where the closing line back to the start begins.
std::vector<glm::dvec2> CurvePolyline(const Contour& contour) {
    std::vector<glm::dvec2> polyline;
    for (const auto& point : contour) {
        polyline.emplace_back(point.position);
    }
    return polyline;
}

TEST(OutlineFlattenerTest, CurvesStayWithinToleranceWithoutExcessPoints) {
    const struct {
        const char* name;
        std::vector<glm::dvec2> control;
        float tolerance;
    } kCases[] = {
        {"wide conic", {{0, 0}, {1, 1}, {2, 0}}, 0.001f},
        {"wide conic, coarse", {{0, 0}, {1, 1}, {2, 0}}, 0.01f},
        {"flat conic", {{0, 0}, {1, 0.01}, {2, 0}}, 0.001f},
        {"s-shaped cubic", {{0, 0}, {1, 1.5}, {2, -1.5}, {3, 0}}, 0.001f},
        {"looping cubic", {{0, 0}, {3, 2}, {-1, 2}, {2, 0}}, 0.002f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OutlineFlattener flattener(c.tolerance);
        flattener.MoveTo(F(c.control.front()));
        if (c.control.size() == 3) {
            flattener.ConicTo(F(c.control[1]), F(c.control[2]));
        } else {
            flattener.CubicTo(F(c.control[1]), F(c.control[2]), F(c.control[3]));
        }
        const Outline outline = flattener.Finish();
        ASSERT_EQ(outline.size(), 1u);
        const std::vector<glm::dvec2> polyline = CurvePolyline(outline[0]);
        ASSERT_GE(polyline.size(), 2u);
        EXPECT_LT(glm::distance(polyline.front(), c.control.front()), 1e-6);
        EXPECT_LT(glm::distance(polyline.back(), c.control.back()), 1e-6);

        // First direction: the emitted points must lie on the curve itself. The allowance leaves
        // room for float coordinates.
        for (const glm::dvec2& point : polyline) {
            EXPECT_LT(DistanceToCurve(point, c.control), 1e-5);
        }
        // Second direction: points on the curve say nothing about the chords between them, so
        // dense curve samples are measured against the polyline.
        double worst = 0.0;
        for (int i = 0; i <= 4000; ++i) {
            worst = std::max(worst, DistanceToPolyline(Bezier(c.control, i / 4000.0), polyline));
        }
        EXPECT_LE(worst, c.tolerance * 1.0001);

        if (c.control.size() == 3) {
            // A parabola's deviation over 1/n of its parameter range is |p0 - 2p1 + p2| / (4n^2),
            // so n pieces of equal parameter length are the fewest that meet the tolerance.
            const double secondDifference =
                glm::length(c.control[0] - 2.0 * c.control[1] + c.control[2]);
            // For the wide conic the second difference is (0,-2), length 2. At tolerance 0.001
            // that gives sqrt(500), about 22.4, so 23 pieces, and up to 46 are accepted; at 0.01
            // it is 8 pieces and a limit of 16.
            const double fewest = std::ceil(std::sqrt(secondDifference / (4.0 * c.tolerance)));
            EXPECT_LE(double(polyline.size() - 1), 2.0 * fewest);
        }
    }
}

// One drawing with its expected result. minPoints is a lower bound on the contour's size, which
// catches curves that were not subdivided enough, and corners are matched by position rather than
// by index.
struct CornerCase {
    const char* name;
    std::function<void(OutlineFlattener&)> draw;
    std::size_t minPoints;
    std::vector<glm::vec2> corners;  // every other point must be smooth
};

// Positive angles turn from +x towards +y: (0.5,0.5) by 90 degrees becomes (-0.5,0.5).
glm::vec2 Rotated(glm::vec2 v, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {float(v.x * std::cos(a) - v.y * std::sin(a)),
            float(v.x * std::sin(a) + v.y * std::cos(a))};
}

// Two conics meeting at (1, 0): the second one's start tangent is turned by `kink` degrees.
void KinkedArc(OutlineFlattener& f, double kink) {
    f.MoveTo({0, 0});
    f.ConicTo({0.5f, -0.5f}, {1, 0});  // arrives heading (0.5, 0.5)
    // A conic leaves its start towards its control point, so placing that point relative to (1,0)
    // sets the tangent directly. Zero kink would put it at (1.5,0.5), straight ahead. The cases
    // use 5 and 30 degrees, so the flattener's corner threshold must fall between them.
    f.ConicTo(glm::vec2(1, 0) + Rotated({0.5f, 0.5f}, kink), {2, 1});
}

TEST(OutlineFlattenerTest, MarksCornersAndSmoothPoints) {
    const CornerCase kCases[] = {
        {"square of lines, repeated point, explicit close",
         [](OutlineFlattener& f) {
             f.MoveTo({0, 0});
             f.LineTo({1, 0});
             // Both this repeat and the final return to (0,0) must vanish, leaving four points.
             f.LineTo({1, 0});
             f.LineTo({1, 1});
             f.LineTo({0, 1});
             f.LineTo({0, 0});
         },
         4,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"circle of four tangent conics",
         [](OutlineFlattener& f) {
             // Control points sit on the corners of the enclosing square, so neighbouring conics
             // share a tangent at each join. The last one arrives at (1,0) heading up, just as the
             // first leaves it, so even the start point is smooth.
             f.MoveTo({1, 0});
             f.ConicTo({1, 1}, {0, 1});
             f.ConicTo({-1, 1}, {-1, 0});
             f.ConicTo({-1, -1}, {0, -1});
             f.ConicTo({1, -1}, {1, 0});
         },
         16,
         {}},
        {"half disc: line then two conics",
         [](OutlineFlattener& f) {
             f.MoveTo({0, -1});
             f.LineTo({0, 1});
             // The line arrives heading up and this conic leaves heading right, hence a corner at
             // (0,1). Both conics head down at (1,0), so that join is smooth.
             f.ConicTo({1, 1}, {1, 0});
             f.ConicTo({1, -1}, {0, -1});
         },
         8,
         {{0, -1}, {0, 1}}},
        {"tangent cubic joins a line smoothly, implicit close",
         [](OutlineFlattener& f) {
             f.MoveTo({0, 0});
             f.LineTo({1, 0});
             // Leaves (1,0) in the line's own direction, so that point is no corner. It reaches
             // (1,1) heading left, and the implied closing line to (0,0) turns 45 degrees there.
             f.CubicTo({2, 0}, {2, 1}, {1, 1});
         },
         6,
         {{0, 0}, {1, 1}}},
        {"conics with a 5 degree kink join smoothly",
         [](OutlineFlattener& f) { KinkedArc(f, 5.0); },
         6,
         {{0, 0}, {2, 1}}},
        {"conics with a 30 degree kink make a corner",
         [](OutlineFlattener& f) { KinkedArc(f, 30.0); },
         6,
         {{0, 0}, {1, 0}, {2, 1}}},
    };
    for (const CornerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OutlineFlattener flattener;
        c.draw(flattener);
        const Outline outline = flattener.Finish();
        ASSERT_EQ(outline.size(), 1u);
        const Contour& contour = outline[0];
        EXPECT_GE(contour.size(), c.minPoints);
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const glm::vec2 p = contour[i].position;
            // The index wraps, so a last point that repeats the first is caught too.
            EXPECT_GT(glm::distance(p, contour[(i + 1) % contour.size()].position), 1e-6f)
                << "repeated point at " << i;
            bool expectCorner = false;
            for (glm::vec2 corner : c.corners) {
                expectCorner = expectCorner || glm::distance(p, corner) < 1e-6f;
            }
            EXPECT_EQ(contour[i].corner, expectCorner) << "at (" << p.x << ", " << p.y << ")";
        }
        // Singles out the square, whose point count must be exact; curved cases may use more
        // points than their minimum.
        if (c.corners.size() == 4 && c.minPoints == 4) {
            EXPECT_EQ(contour.size(), 4u);
        }
    }
}

TEST(OutlineFlattenerTest, DropsCollapsedContoursAndSurvivesGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    OutlineFlattener flattener;
    flattener.MoveTo({2, 2});  // all points equal
    flattener.LineTo({2, 2});
    flattener.ConicTo({2, 2}, {2, 2});
    flattener.MoveTo({5, 5});  // a lone MoveTo
    flattener.MoveTo({0, 0});  // a curve through a NaN control point
    flattener.ConicTo({nan, 0}, {1, 1});
    // Finite controls, but the difference between them overflows to infinity in float arithmetic.
    flattener.CubicTo({huge, -huge}, {-huge, huge}, {0, 1});
    flattener.MoveTo({0, 0});  // a plain triangle
    flattener.LineTo({1, 0});
    flattener.LineTo({0, 1});
    const Outline outline = flattener.Finish();

    // Of the four contours begun, the collapsed one and the lone MoveTo leave nothing behind.
    ASSERT_EQ(outline.size(), 2u);
    // Curves that cannot be measured are not subdivided: only their end points remain.
    ASSERT_EQ(outline[0].size(), 3u);
    // The start point, this curve's end and the next curve's end make up the three points.
    EXPECT_EQ(outline[0][1].position, glm::vec2(1, 1));
    ASSERT_EQ(outline[1].size(), 3u);
    EXPECT_EQ(outline[1][2].position, glm::vec2(0, 1));
    // Finish hands over what was collected, so calling it again without drawing yields nothing.
    EXPECT_TRUE(flattener.Finish().empty());
}

}  // namespace
