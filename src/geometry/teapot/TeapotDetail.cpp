#include "geometry/teapot/TeapotDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

// How strongly a patch bends away from its tangent plane along u, across u and v, and along v:
// the largest |n . P_uu|, |n . P_uv| and |n . P_vv| (the second fundamental form) over a dense
// sampling of the patch. Bending within the tangent plane moves nothing on screen, so a flat
// patch needs one quad however unevenly its parameters run.
struct Bending {
    double uu = 0.0;
    double uv = 0.0;
    double vv = 0.0;
};

Bending BendingOf(const BezierPatch& patch) {
    constexpr int kSamples = 32;
    Bending bending;
    for (int i = 0; i <= kSamples; ++i) {
        for (int j = 0; j <= kSamples; ++j) {
            const double u = static_cast<double>(i) / kSamples;
            const double v = static_cast<double>(j) / kSamples;
            const glm::dvec3 normal = glm::normalize(patch.Normal(u, v));
            bending.uu = std::max(bending.uu, std::abs(glm::dot(normal, patch.DerivativeUU(u, v))));
            bending.uv = std::max(bending.uv, std::abs(glm::dot(normal, patch.DerivativeUV(u, v))));
            bending.vv = std::max(bending.vv, std::abs(glm::dot(normal, patch.DerivativeVV(u, v))));
        }
    }
    return bending;
}

// How far a grid of right triangles with legs 1/nu and 1/nv (each quad split along a diagonal)
// strays from the patch across its surface: (e du^2 + 2 f du dv + g dv^2) / 8, the leading term
// of linear interpolation's error over such triangles.
double Deviation(const Bending& m, int nu, int nv) {
    const double du = 1.0 / nu;
    const double dv = 1.0 / nv;
    return (m.uu * du * du + 2.0 * m.uv * du * dv + m.vv * dv * dv) / 8.0;
}

// Every patch's bending, sampled once: each further level only searches its grids.
const std::array<Bending, kTeapotPatchCount>& PatchBendings() {
    static const std::array<Bending, kTeapotPatchCount> bendings = [] {
        std::array<Bending, kTeapotPatchCount> all{};
        const std::span<const BezierPatch> patches = TeapotSurface();
        for (std::size_t p = 0; p < patches.size(); ++p) {
            all[p] = BendingOf(patches[p]);
        }
        return all;
    }();
    return bendings;
}

// The grid with the fewest quads within `tolerance` (in the patch's units).
PatchSegments FewestWithin(const Bending& m, double tolerance) {
    PatchSegments best{kMaxDetailSegments, kMaxDetailSegments};
    for (int nu = 1; nu <= kMaxDetailSegments; ++nu) {
        for (int nv = 1; nv <= kMaxDetailSegments && nu * nv < best.u * best.v; ++nv) {
            if (Deviation(m, nu, nv) <= tolerance) {
                best = {nu, nv};
                break;
            }
        }
    }
    return best;
}

}  // namespace

double TeapotLevelTolerance(int level) {
    return std::exp2(-0.5 * level);
}

int TeapotLevelFor(double tolerance) {
    if (!(tolerance > 0.0)) {
        return kTeapotDetailLevels - 1;
    }
    const double level = std::ceil(-2.0 * std::log2(tolerance));
    return static_cast<int>(std::clamp(level, 0.0, static_cast<double>(kTeapotDetailLevels - 1)));
}

TeapotSegments TeapotSegmentsWithin(double tolerance) {
    const std::array<Bending, kTeapotPatchCount>& bendings = PatchBendings();
    const double dataTolerance = tolerance / TeapotMeshScale();
    TeapotDirections needed{};
    for (std::size_t p = 0; p < bendings.size(); ++p) {
        const PatchSegments own = FewestWithin(bendings[p], dataTolerance);
        needed[2 * p] = own.u;
        needed[2 * p + 1] = own.v;
    }
    // Raising a count only brings a patch nearer its surface, so every patch stays within.
    const TeapotDirections classes = TeapotSegmentClasses();
    TeapotDirections ofClass{};
    for (std::size_t k = 0; k < needed.size(); ++k) {
        ofClass[classes[k]] = std::max(ofClass[classes[k]], needed[k]);
    }
    TeapotSegments segments;
    for (std::size_t p = 0; p < segments.size(); ++p) {
        segments[p] = {ofClass[classes[2 * p]], ofClass[classes[2 * p + 1]]};
    }
    return segments;
}

}  // namespace geometry
