/*
 * Converts a stream of path commands into closed polylines whose points carry a corner flag. Each
 * drawing call runs BeginSegment, which settles the flag of the join at the pen, then for curves
 * the recursive flattening, then EndSegment, which appends the end point and moves the pen. The
 * first segment's kind and tangent are kept until CloseContour, because the join at the start
 * point can be judged only once the last segment is known. MoveTo and Finish both close the
 * contour in progress.
 */
#include "geometry/text/OutlineFlattener.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include <glm/geometric.hpp>

#include "geometry/Angles.h"

namespace geometry {

namespace {

// Directions shorter than this (in em) are degenerate.
constexpr float kDegenerateLength = 1e-6f;
// Bounds the subdivision of curves with absurdly large control points.
constexpr int kMaxSubdivisionDepth = 16;

// The first of the candidate directions that is not degenerate, or zero if all are.
glm::vec2 FirstDirection(std::initializer_list<glm::vec2> candidates) {
    // Callers list the nearest control point first: when it coincides with the end point, the
    // curve's tangent there points towards the next distinct one.
    for (glm::vec2 candidate : candidates) {
        if (glm::length(candidate) > kDegenerateLength) {
            return candidate;
        }
    }
    return glm::vec2(0.0f);
}

// Upper bounds of how far a Bézier segment strays from its chord: n(n-1)/8 times the largest
// second difference of its control points.
float ConicDeviation(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    // For (0,0), (0.5,0.5), (1,0) the second difference is (0,-1), so the bound is 0.25, which the
    // curve reaches at its middle.
    return 0.25f * glm::length(p0 - 2.0f * p1 + p2);
}

float CubicDeviation(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
    return 0.75f * std::max(glm::length(p0 - 2.0f * p1 + p2), glm::length(p1 - 2.0f * p2 + p3));
}

glm::vec2 Mid(glm::vec2 a, glm::vec2 b) {
    return 0.5f * (a + b);
}

}  // namespace

OutlineFlattener::OutlineFlattener(float tolerance) : FTolerance(tolerance) {}

void OutlineFlattener::MoveTo(glm::vec2 point) {
    CloseContour();
    FStart = point;
    FPen = point;
    AppendPoint(point, true);
}

void OutlineFlattener::LineTo(glm::vec2 point) {
    if (IsSamePoint(FPen, point)) {
        return;
    }
    const glm::vec2 direction = point - FPen;
    BeginSegment(SegmentKind::kLine, direction);
    EndSegment(SegmentKind::kLine, direction, point);
}

void OutlineFlattener::ConicTo(glm::vec2 control, glm::vec2 point) {
    const glm::vec2 from = FPen;
    if (IsSamePoint(from, control) && IsSamePoint(from, point)) {
        return;
    }
    BeginSegment(SegmentKind::kCurve, FirstDirection({control - from, point - from}));
    FlattenConic(from, control, point, 0);
    EndSegment(SegmentKind::kCurve, FirstDirection({point - control, point - from}), point);
}

void OutlineFlattener::CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point) {
    const glm::vec2 from = FPen;
    // All three must coincide with the pen: a curve that returns to its start but has distant
    // control points is a real loop and is kept.
    if (IsSamePoint(from, control1) && IsSamePoint(from, control2) && IsSamePoint(from, point)) {
        return;
    }
    BeginSegment(SegmentKind::kCurve,
                 FirstDirection({control1 - from, control2 - from, point - from}));
    FlattenCubic(from, control1, control2, point, 0);
    EndSegment(SegmentKind::kCurve,
               FirstDirection({point - control2, point - control1, point - from}), point);
}

Outline OutlineFlattener::Finish() {
    CloseContour();
    return std::exchange(FOutline, {});
}

void OutlineFlattener::BeginSegment(SegmentKind kind, glm::vec2 startTangent) {
    if (FContour.empty()) {
        // A path that draws without MoveTo starts where the pen is.
        FStart = FPen;
        AppendPoint(FPen, true);
    }
    // The last point was stored provisionally as a corner by EndSegment; now that the next tangent
    // is known, the flag is overwritten.
    if (FHasSegment) {
        FContour.back().corner = IsCorner(FLastKind, FLastTangent, kind, startTangent);
    } else {
        FFirstKind = kind;
        FFirstTangent = startTangent;
        FHasSegment = true;
    }
}

void OutlineFlattener::EndSegment(SegmentKind kind, glm::vec2 endTangent, glm::vec2 endPoint) {
    AppendPoint(endPoint, true);
    FLastKind = kind;
    FLastTangent = endTangent;
    FPen = endPoint;
}

// Emits the curve's inner points; its end point is left to EndSegment.
void OutlineFlattener::FlattenConic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, int depth) {
    const float deviation = ConicDeviation(p0, p1, p2);
    // Each halving divides the bound by four: from 0.25 with tolerance 0.003 it falls to about
    // 0.001 at depth 4, giving 16 pieces and 15 inner points. A NaN would fail the tolerance
    // comparison and recurse to the depth limit, so non-finite values stop at once.
    if (!std::isfinite(deviation) || deviation <= FTolerance || depth >= kMaxSubdivisionDepth) {
        return;
    }
    const glm::vec2 p01 = Mid(p0, p1);
    const glm::vec2 p12 = Mid(p1, p2);
    const glm::vec2 middle = Mid(p01, p12);
    // The first half, the middle, then the second half: this order keeps the points in sequence
    // along the curve.
    FlattenConic(p0, p01, middle, depth + 1);
    AppendPoint(middle, false);
    FlattenConic(middle, p12, p2, depth + 1);
}

void OutlineFlattener::FlattenCubic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3,
                                    int depth) {
    const float deviation = CubicDeviation(p0, p1, p2, p3);
    if (!std::isfinite(deviation) || deviation <= FTolerance || depth >= kMaxSubdivisionDepth) {
        return;
    }
    const glm::vec2 p01 = Mid(p0, p1);
    const glm::vec2 p12 = Mid(p1, p2);
    const glm::vec2 p23 = Mid(p2, p3);
    const glm::vec2 p012 = Mid(p01, p12);
    const glm::vec2 p123 = Mid(p12, p23);
    const glm::vec2 middle = Mid(p012, p123);
    FlattenCubic(p0, p01, p012, middle, depth + 1);
    AppendPoint(middle, false);
    FlattenCubic(middle, p123, p23, p3, depth + 1);
}

void OutlineFlattener::AppendPoint(glm::vec2 position, bool corner) {
    // Merging keeps zero-length edges out of the contour, and a corner on either point survives.
    if (!FContour.empty() && IsSamePoint(FContour.back().position, position)) {
        FContour.back().corner = FContour.back().corner || corner;
        return;
    }
    FContour.push_back({position, corner});
}

void OutlineFlattener::CloseContour() {
    // The closing edge goes through LineTo so that it takes part in the corner decisions like a
    // drawn one.
    if (!FContour.empty() && !IsSamePoint(FPen, FStart)) {
        LineTo(FStart);
    }
    // A square drawn from (0,0) ends with a fifth point back at (0,0); removing it leaves four.
    if (FContour.size() > 1 && IsSamePoint(FContour.back().position, FContour.front().position)) {
        FContour.pop_back();
    }
    // A recorded segment implies at least one point, so front() is valid here.
    if (FHasSegment) {
        FContour.front().corner = IsCorner(FLastKind, FLastTangent, FFirstKind, FFirstTangent);
    }
    if (FContour.size() >= 3) {
        FOutline.push_back(std::move(FContour));
    }
    // Needed after the move as well, since a moved-from vector has no specified content. The pen
    // stays put, so drawing can continue without MoveTo.
    FContour.clear();
    FHasSegment = false;
}

bool OutlineFlattener::IsCorner(SegmentKind before, glm::vec2 tangentBefore, SegmentKind after,
                                glm::vec2 tangentAfter) const {
    // Two straight lines count as a corner at any angle, even when they are collinear.
    if (before == SegmentKind::kLine && after == SegmentKind::kLine) {
        return true;
    }
    const float lengths = glm::length(tangentBefore) * glm::length(tangentAfter);
    // Written as a negation so that NaN, like a zero tangent, gives a corner.
    if (!(lengths > 0.0f)) {
        return true;
    }
    const float cosine = glm::dot(tangentBefore, tangentAfter) / lengths;
    static const float kSmoothCosine = std::cos(Radians(kSmoothJoinDegrees));
    // The cosine falls as the turn grows: the limit is about 0.985, so a turn of 8 degrees (0.990)
    // is smooth and one of 12 (0.978) is a corner.
    return !(cosine >= kSmoothCosine);
}

}  // namespace geometry
