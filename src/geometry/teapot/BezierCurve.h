#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace geometry {

// Cubic Bernstein basis B0..B3 at t.
std::array<double, 4> CubicBernstein(double t);

// Quadratic Bernstein basis B0..B2 at t, the building block of cubic derivatives.
std::array<double, 3> QuadraticBernstein(double t);

// The slopes of the cubic Bernstein basis B0..B3 at t, from the quadratic basis.
std::array<double, 4> CubicBernsteinSlopes(double t);

// Point of the cubic Bezier curve with the given control points at t in [0, 1]. At t = 0 and
// t = 1 the result is exactly the first or last control point.
glm::dvec3 CubicBezierPoint(const std::array<glm::dvec3, 4>& controlPoints, double t);

}  // namespace geometry
