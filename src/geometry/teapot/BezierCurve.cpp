/*
 * Evaluates cubic Bezier curves as sums of control points weighted by the Bernstein basis.
 */
#include "geometry/teapot/BezierCurve.h"

namespace geometry {

std::array<double, 4> CubicBernstein(double t) {
    const double s = 1.0 - t;
    return {s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
}

std::array<double, 3> QuadraticBernstein(double t) {
    const double s = 1.0 - t;
    return {s * s, 2.0 * s * t, t * t};
}

std::array<double, 4> CubicBernsteinSlopes(double t) {
    const std::array<double, 3> q = QuadraticBernstein(t);
    // The slopes sum to zero; at t = 0 they are -3, 3, 0, 0.
    return {-3.0 * q[0], 3.0 * (q[0] - q[1]), 3.0 * (q[1] - q[2]), 3.0 * q[2]};
}

glm::dvec3 CubicBezierPoint(const std::array<glm::dvec3, 4>& controlPoints, double t) {
    // At t = 0 the weights are exactly 1, 0, 0, 0, which keeps the end point free of rounding.
    const std::array<double, 4> weights = CubicBernstein(t);
    glm::dvec3 point(0.0);
    for (int k = 0; k < 4; ++k) {
        point += weights[k] * controlPoints[k];
    }
    return point;
}

}  // namespace geometry
