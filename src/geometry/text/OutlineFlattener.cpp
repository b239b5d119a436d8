#include "geometry/text/OutlineFlattener.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

// Points closer than this (in em) are the same point.
constexpr float kSamePointDistance = 1e-6f;
// Bounds the subdivision of curves with absurdly large control points.
constexpr int kMaxSubdivisionDepth = 16;

bool IsSamePoint(glm::vec2 a, glm::vec2 b) {
    return glm::distance(a, b) <= kSamePointDistance;
}

// The first of the candidate directions that is not degenerate, or zero if all are.
glm::vec2 FirstDirection(std::initializer_list<glm::vec2> candidates) {
    for (glm::vec2 candidate : candidates) {
        if (glm::length(candidate) > kSamePointDistance) {
            return candidate;
        }
    }
    return glm::vec2(0.0f);
}

// Upper bounds of how far a Bézier segment strays from its chord: n(n-1)/8 times the largest
// second difference of its control points.
float ConicDeviation(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    return 0.25f * glm::length(p0 - 2.0f * p1 + p2);
}

float CubicDeviation(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
    return 0.75f * std::max(glm::length(p0 - 2.0f * p1 + p2), glm::length(p1 - 2.0f * p2 + p3));
}

glm::vec2 Mid(glm::vec2 a, glm::vec2 b) {
    return 0.5f * (a + b);
}

}  // namespace

OutlineFlattener::OutlineFlattener(float tolerance) : tolerance_(tolerance) {}

void OutlineFlattener::MoveTo(glm::vec2 point) {
    CloseContour();
    start_ = point;
    pen_ = point;
    AppendPoint(point, true);
}

void OutlineFlattener::LineTo(glm::vec2 point) {
    if (IsSamePoint(pen_, point)) {
        return;
    }
    const glm::vec2 direction = point - pen_;
    BeginSegment(SegmentKind::kLine, direction);
    EndSegment(SegmentKind::kLine, direction, point);
}

void OutlineFlattener::ConicTo(glm::vec2 control, glm::vec2 point) {
    const glm::vec2 from = pen_;
    if (IsSamePoint(from, control) && IsSamePoint(from, point)) {
        return;
    }
    BeginSegment(SegmentKind::kCurve, FirstDirection({control - from, point - from}));
    FlattenConic(from, control, point, 0);
    EndSegment(SegmentKind::kCurve, FirstDirection({point - control, point - from}), point);
}

void OutlineFlattener::CubicTo(glm::vec2 control1, glm::vec2 control2, glm::vec2 point) {
    const glm::vec2 from = pen_;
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
    return std::exchange(outline_, {});
}

void OutlineFlattener::BeginSegment(SegmentKind kind, glm::vec2 startTangent) {
    if (contour_.empty()) {
        // A path that draws without MoveTo starts where the pen is.
        start_ = pen_;
        AppendPoint(pen_, true);
    }
    if (hasSegment_) {
        contour_.back().corner = IsCorner(lastKind_, lastTangent_, kind, startTangent);
    } else {
        firstKind_ = kind;
        firstTangent_ = startTangent;
        hasSegment_ = true;
    }
}

void OutlineFlattener::EndSegment(SegmentKind kind, glm::vec2 endTangent, glm::vec2 endPoint) {
    AppendPoint(endPoint, true);
    lastKind_ = kind;
    lastTangent_ = endTangent;
    pen_ = endPoint;
}

// Emits the curve's inner points; its end point is left to EndSegment.
void OutlineFlattener::FlattenConic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, int depth) {
    const float deviation = ConicDeviation(p0, p1, p2);
    if (!std::isfinite(deviation) || deviation <= tolerance_ || depth >= kMaxSubdivisionDepth) {
        return;
    }
    const glm::vec2 p01 = Mid(p0, p1);
    const glm::vec2 p12 = Mid(p1, p2);
    const glm::vec2 middle = Mid(p01, p12);
    FlattenConic(p0, p01, middle, depth + 1);
    AppendPoint(middle, false);
    FlattenConic(middle, p12, p2, depth + 1);
}

void OutlineFlattener::FlattenCubic(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3,
                                    int depth) {
    const float deviation = CubicDeviation(p0, p1, p2, p3);
    if (!std::isfinite(deviation) || deviation <= tolerance_ || depth >= kMaxSubdivisionDepth) {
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
    if (!contour_.empty() && IsSamePoint(contour_.back().position, position)) {
        contour_.back().corner = contour_.back().corner || corner;
        return;
    }
    contour_.push_back({position, corner});
}

void OutlineFlattener::CloseContour() {
    if (!contour_.empty() && !IsSamePoint(pen_, start_)) {
        LineTo(start_);
    }
    if (contour_.size() > 1 && IsSamePoint(contour_.back().position, contour_.front().position)) {
        contour_.pop_back();
    }
    if (hasSegment_) {
        contour_.front().corner = IsCorner(lastKind_, lastTangent_, firstKind_, firstTangent_);
    }
    if (contour_.size() >= 3) {
        outline_.push_back(std::move(contour_));
    }
    contour_.clear();
    hasSegment_ = false;
}

bool OutlineFlattener::IsCorner(SegmentKind before, glm::vec2 tangentBefore, SegmentKind after,
                                glm::vec2 tangentAfter) const {
    if (before == SegmentKind::kLine && after == SegmentKind::kLine) {
        return true;
    }
    const float lengths = glm::length(tangentBefore) * glm::length(tangentAfter);
    if (!(lengths > 0.0f)) {
        return true;
    }
    const float cosine = glm::dot(tangentBefore, tangentAfter) / lengths;
    static const float kSmoothCosine =
        std::cos(kSmoothJoinDegrees * std::numbers::pi_v<float> / 180.0f);
    return !(cosine >= kSmoothCosine);
}

}  // namespace geometry
