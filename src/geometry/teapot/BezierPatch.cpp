#include "geometry/teapot/BezierPatch.h"

#include <glm/geometric.hpp>

#include "geometry/teapot/BezierCurve.h"

namespace geometry {
namespace {

// Relative length below which a derivative counts as vanished.
constexpr double kVanishing = 1e-9;

// +1 at the start of a parameter range, -1 at its end: the sign of a step into the patch.
double InwardSign(double t) {
    return t < 0.5 ? 1.0 : -1.0;
}

}  // namespace

BezierPatch::BezierPatch(const ControlPoints& controlPoints) : FControlPoints(controlPoints) {}

glm::dvec3 BezierPatch::Position(double u, double v) const {
    // A curve through the points of the row curves; on an edge this is exactly the edge curve.
    std::array<glm::dvec3, 4> rowPoints;
    for (int i = 0; i < 4; ++i) {
        rowPoints[i] = CubicBezierPoint(Row(i), v);
    }
    return CubicBezierPoint(rowPoints, u);
}

glm::dvec3 BezierPatch::DerivativeU(double u, double v) const {
    const std::array<double, 3> bu = QuadraticBernstein(u);
    const std::array<double, 4> bv = CubicBernstein(v);
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            derivative += bu[i] * bv[j] * (At(i + 1, j) - At(i, j));
        }
    }
    return 3.0 * derivative;
}

glm::dvec3 BezierPatch::DerivativeV(double u, double v) const {
    const std::array<double, 4> bu = CubicBernstein(u);
    const std::array<double, 3> bv = QuadraticBernstein(v);
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            derivative += bu[i] * bv[j] * (At(i, j + 1) - At(i, j));
        }
    }
    return 3.0 * derivative;
}

glm::dvec3 BezierPatch::DerivativeUV(double u, double v) const {
    const std::array<double, 3> bu = QuadraticBernstein(u);
    const std::array<double, 3> bv = QuadraticBernstein(v);
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::dvec3 twist = At(i + 1, j + 1) - At(i + 1, j) - At(i, j + 1) + At(i, j);
            derivative += bu[i] * bv[j] * twist;
        }
    }
    return 9.0 * derivative;
}

glm::dvec3 BezierPatch::DerivativeUU(double u, double v) const {
    const std::array<double, 2> bu{1.0 - u, u};
    const std::array<double, 4> bv = CubicBernstein(v);
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            derivative += bu[i] * bv[j] * (At(i + 2, j) - 2.0 * At(i + 1, j) + At(i, j));
        }
    }
    return 6.0 * derivative;
}

glm::dvec3 BezierPatch::DerivativeVV(double u, double v) const {
    const std::array<double, 4> bu = CubicBernstein(u);
    const std::array<double, 2> bv{1.0 - v, v};
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            derivative += bu[i] * bv[j] * (At(i, j + 2) - 2.0 * At(i, j + 1) + At(i, j));
        }
    }
    return 6.0 * derivative;
}

glm::dvec3 BezierPatch::Normal(double u, double v) const {
    const glm::dvec3 du = DerivativeU(u, v);
    const glm::dvec3 dv = DerivativeV(u, v);
    // Next to a collapsed edge the vanishing derivative grows like (distance into the patch)
    // times the mixed derivative, so the mixed derivative takes its place in the limit.
    if (glm::length(dv) <= kVanishing * glm::length(du)) {
        return glm::cross(du, InwardSign(u) * DerivativeUV(u, v));
    }
    if (glm::length(du) <= kVanishing * glm::length(dv)) {
        return glm::cross(InwardSign(v) * DerivativeUV(u, v), dv);
    }
    return glm::cross(du, dv);
}

std::array<glm::dvec3, 4> BezierPatch::Row(int i) const {
    return {At(i, 0), At(i, 1), At(i, 2), At(i, 3)};
}

std::array<glm::dvec3, 4> BezierPatch::Column(int j) const {
    return {At(0, j), At(1, j), At(2, j), At(3, j)};
}

}  // namespace geometry
