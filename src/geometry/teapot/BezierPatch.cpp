#include "geometry/teapot/BezierPatch.h"

#include <cstddef>

#include <glm/geometric.hpp>

#include "geometry/teapot/BezierCurve.h"

namespace geometry {
namespace {

// Squared relative length below which a derivative counts as vanished: a billionth of the
// other's length.
constexpr double kVanishing = 1e-18;

// +1 at the start of a parameter range, -1 at its end: the sign of a step into the patch.
double InwardSign(double t) {
    return t < 0.5 ? 1.0 : -1.0;
}

}  // namespace

BezierPatch::BezierPatch(const ControlPoints& controlPoints) : FControlPoints(controlPoints) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            FTwists[i][j] = At(i + 1, j + 1) - At(i + 1, j) - At(i, j + 1) + At(i, j);
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            FSecondAlongU[i][j] = At(i + 2, j) - 2.0 * At(i + 1, j) + At(i, j);
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            FSecondAlongV[i][j] = At(i, j + 2) - 2.0 * At(i, j + 1) + At(i, j);
        }
    }
}

BezierPatch::Weights BezierPatch::WeightsAt(double t) {
    return {CubicBernstein(t), CubicBernsteinSlopes(t)};
}

BezierPatch::RowCurves BezierPatch::RowCurvesAt(double v) const {
    const Weights alongV = WeightsAt(v);
    RowCurves rows;
    for (int i = 0; i < 4; ++i) {
        rows.points[i] = glm::dvec3(0.0);
        rows.slopes[i] = glm::dvec3(0.0);
        for (int j = 0; j < 4; ++j) {
            rows.points[i] += alongV.basis[j] * At(i, j);
            rows.slopes[i] += alongV.slopes[j] * At(i, j);
        }
    }
    return rows;
}

// Inline, as the grid of normals calls them at every point.
inline BezierPatch::Tangents BezierPatch::TangentsAt(const RowCurves& rows, const Weights& alongU) {
    Tangents tangents{glm::dvec3(0.0), glm::dvec3(0.0)};
    for (int i = 0; i < 4; ++i) {
        tangents.u += alongU.slopes[i] * rows.points[i];
        tangents.v += alongU.basis[i] * rows.slopes[i];
    }
    return tangents;
}

inline glm::dvec3 BezierPatch::NormalAt(const RowCurves& rows, const Weights& alongU, double u,
                                        double v) const {
    const auto [du, dv] = TangentsAt(rows, alongU);
    const double squaredU = glm::dot(du, du);
    const double squaredV = glm::dot(dv, dv);
    if (squaredV <= kVanishing * squaredU || squaredU <= kVanishing * squaredV) {
        return LimitNormal(du, dv, u, v);
    }
    return glm::cross(du, dv);
}

glm::dvec3 BezierPatch::LimitNormal(const glm::dvec3& du, const glm::dvec3& dv, double u,
                                    double v) const {
    // Next to a collapsed edge the vanishing derivative grows like (distance into the patch)
    // times the mixed derivative, so the mixed derivative takes its place in the limit. What is
    // left of a vanished derivative is rounding, pointing anywhere.
    if (glm::dot(dv, dv) <= kVanishing * glm::dot(du, du)) {
        return glm::cross(du, InwardSign(u) * DerivativeUV(u, v));
    }
    return glm::cross(InwardSign(v) * DerivativeUV(u, v), dv);
}

glm::dvec3 BezierPatch::Position(double u, double v) const {
    // A curve through the points of the row curves; on an edge this is exactly the edge curve.
    std::array<glm::dvec3, 4> rowPoints;
    for (int i = 0; i < 4; ++i) {
        rowPoints[i] = CubicBezierPoint(Row(i), v);
    }
    return CubicBezierPoint(rowPoints, u);
}

glm::dvec3 BezierPatch::DerivativeU(double u, double v) const {
    return TangentsAt(RowCurvesAt(v), WeightsAt(u)).u;
}

glm::dvec3 BezierPatch::DerivativeV(double u, double v) const {
    return TangentsAt(RowCurvesAt(v), WeightsAt(u)).v;
}

glm::dvec3 BezierPatch::DerivativeUV(double u, double v) const {
    const std::array<double, 3> bu = QuadraticBernstein(u);
    const std::array<double, 3> bv = QuadraticBernstein(v);
    glm::dvec3 derivative(0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            derivative += bu[i] * bv[j] * FTwists[i][j];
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
            derivative += bu[i] * bv[j] * FSecondAlongU[i][j];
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
            derivative += bu[i] * bv[j] * FSecondAlongV[i][j];
        }
    }
    return 6.0 * derivative;
}

glm::dvec3 BezierPatch::Normal(double u, double v) const {
    return NormalAt(RowCurvesAt(v), WeightsAt(u), u, v);
}

std::vector<glm::dvec3> BezierPatch::Normals(std::span<const double> us,
                                             std::span<const double> vs) const {
    std::vector<RowCurves> rows;
    rows.reserve(vs.size());
    for (const double v : vs) {
        rows.push_back(RowCurvesAt(v));
    }
    std::vector<glm::dvec3> normals;
    normals.reserve(us.size() * vs.size());
    for (const double u : us) {
        const Weights alongU = WeightsAt(u);
        for (std::size_t j = 0; j < vs.size(); ++j) {
            normals.push_back(NormalAt(rows[j], alongU, u, vs[j]));
        }
    }
    return normals;
}

std::array<glm::dvec3, 4> BezierPatch::Row(int i) const {
    return {At(i, 0), At(i, 1), At(i, 2), At(i, 3)};
}

std::array<glm::dvec3, 4> BezierPatch::Column(int j) const {
    return {At(0, j), At(1, j), At(2, j), At(3, j)};
}

}  // namespace geometry
