#pragma once

#include <array>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace geometry {

// A bicubic Bezier patch over (u, v) in [0, 1]^2. Control point 4 * i + j sits in row i (along u)
// and column j (along v).
class BezierPatch {
  public:
    using ControlPoints = std::array<glm::dvec3, 16>;

    explicit BezierPatch(const ControlPoints& controlPoints);

    glm::dvec3 Position(double u, double v) const;
    glm::dvec3 DerivativeU(double u, double v) const;
    glm::dvec3 DerivativeV(double u, double v) const;
    glm::dvec3 DerivativeUV(double u, double v) const;
    glm::dvec3 DerivativeUU(double u, double v) const;
    glm::dvec3 DerivativeVV(double u, double v) const;

    // Unnormalised normal along cross(dP/du, dP/dv). Where a whole patch edge collapses to a
    // point the derivative along that edge vanishes; there the limit direction approached from
    // inside the patch is returned instead.
    glm::dvec3 Normal(double u, double v) const;
    // Normal(us[i], vs[j]) for every i and j, entry i * vs.size() + j: the very same values, with
    // the row curves summed once for each v rather than again at every point.
    std::vector<glm::dvec3> Normals(std::span<const double> us, std::span<const double> vs) const;

    // The control points of row i or column j, in the order the other parameter runs.
    std::array<glm::dvec3, 4> Row(int i) const;
    std::array<glm::dvec3, 4> Column(int j) const;

  private:
    // The four row curves (each along v) at one v: their points and their slopes along v.
    struct RowCurves {
        std::array<glm::dvec3, 4> points;
        std::array<glm::dvec3, 4> slopes;
    };

    // The cubic Bernstein basis at one parameter and its slopes.
    struct Weights {
        std::array<double, 4> basis;
        std::array<double, 4> slopes;
    };

    // dP/du and dP/dv, summed across the row curves.
    struct Tangents {
        glm::dvec3 u;
        glm::dvec3 v;
    };

    static Weights WeightsAt(double t);
    RowCurves RowCurvesAt(double v) const;
    static Tangents TangentsAt(const RowCurves& rows, const Weights& alongU);
    glm::dvec3 NormalAt(const RowCurves& rows, const Weights& alongU, double u, double v) const;
    // The normal where dP/du or dP/dv has vanished: the limit from inside the patch.
    glm::dvec3 LimitNormal(const glm::dvec3& du, const glm::dvec3& dv, double u, double v) const;
    const glm::dvec3& At(int i, int j) const { return FControlPoints[4 * i + j]; }

    ControlPoints FControlPoints;
    // The control points' differences the second derivatives weigh, worked out once: the twists
    // P[i+1][j+1] - P[i+1][j] - P[i][j+1] + P[i][j], and the second differences along u
    // (P[i+2][j] - 2 P[i+1][j] + P[i][j]) and along v.
    std::array<std::array<glm::dvec3, 3>, 3> FTwists;
    std::array<std::array<glm::dvec3, 4>, 2> FSecondAlongU;
    std::array<std::array<glm::dvec3, 2>, 4> FSecondAlongV;
};

}  // namespace geometry
