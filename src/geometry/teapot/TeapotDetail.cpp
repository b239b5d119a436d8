#include "geometry/teapot/TeapotDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

// Samples per parameter of each patch, for its bending and its normals' turning.
constexpr int kSamples = 32;
constexpr std::size_t kSampleRow = kSamples + 1;

// The most the unit normal may turn, in radians, within one segment along either parameter of a
// patch. A chord across a bend of a right angle leans half of that from the normals at its ends;
// across a tighter bend (the rim's curl, the spout's lip, the overhang under the knob, a half tube
// with one segment around) it comes to lie across them, however close to the surface it stays,
// and its triangles' winding disagrees with their normals: shading and culling then part ways.
constexpr double kMaxTurnPerSegment = std::numbers::pi / 2.0;

// How strongly a patch bends away from its tangent plane along u, across u and v, and along v:
// the largest |n . P_uu|, |n . P_uv| and |n . P_vv| (the second fundamental form) over a dense
// sampling of the patch. Bending within the tangent plane moves nothing on screen, so a flat
// patch needs one quad however unevenly its parameters run.
struct Bending {
    double uu = 0.0;
    double uv = 0.0;
    double vv = 0.0;
};

// How far a grid of right triangles with legs 1/nu and 1/nv (each quad split along a diagonal)
// strays from the patch across its surface: (e du^2 + 2 f du dv + g dv^2) / 8, the leading term
// of linear interpolation's error over such triangles.
double Deviation(const Bending& m, int nu, int nv) {
    const double du = 1.0 / nu;
    const double dv = 1.0 / nv;
    return (m.uu * du * du + 2.0 * m.uv * du * dv + m.vv * dv * dv) / 8.0;
}

// A patch's unit normals at (u, v) = (i, j) / kSamples, entry i * (kSamples + 1) + j.
using SampledNormals = std::vector<glm::dvec3>;

// How far the normal has turned along one parameter line of a patch, from the line's start to
// each sample, summed from sample to sample.
using TurnAlongLine = std::array<double, kSamples + 1>;

double AngleBetween(const glm::dvec3& a, const glm::dvec3& b) {
    return std::acos(std::clamp(glm::dot(a, b), -1.0, 1.0));
}

// The turn along every line of constant v (along u) or of constant u (along v).
std::vector<TurnAlongLine> TurnAlongLines(const SampledNormals& normals, bool alongU) {
    const auto at = [&](int along, int across) -> const glm::dvec3& {
        const int i = alongU ? along : across;
        const int j = alongU ? across : along;
        return normals[static_cast<std::size_t>(i) * kSampleRow + static_cast<std::size_t>(j)];
    };
    std::vector<TurnAlongLine> lines(kSamples + 1);
    for (int across = 0; across <= kSamples; ++across) {
        TurnAlongLine& line = lines[static_cast<std::size_t>(across)];
        line[0] = 0.0;
        for (int k = 1; k <= kSamples; ++k) {
            line[k] = line[k - 1] + AngleBetween(at(k - 1, across), at(k, across));
        }
    }
    return lines;
}

// The turn accumulated up to parameter t in [0, 1], taking the normal to turn evenly between
// samples.
double TurnUpTo(const TurnAlongLine& line, double t) {
    const double at = t * kSamples;
    const int k = std::min(static_cast<int>(at), kSamples - 1);
    return line[k] + (at - k) * (line[k + 1] - line[k]);
}

// The most the normal turns within any stretch of parameter `width` on any of the lines. It only
// grows with the width, so a count of segments that keeps within a bound keeps every larger count
// within it too. With the turn even between samples, the largest stretch starts or ends at one.
double LargestTurnWithin(const std::vector<TurnAlongLine>& lines, double width) {
    double largest = 0.0;
    for (const TurnAlongLine& line : lines) {
        for (int k = 0; k <= kSamples; ++k) {
            const double t = static_cast<double>(k) / kSamples;
            largest = std::max({largest, TurnUpTo(line, std::min(1.0, t + width)) - line[k],
                                line[k] - TurnUpTo(line, std::max(0.0, t - width))});
        }
    }
    return largest;
}

// The fewest segments along the lines' parameter with no more than kMaxTurnPerSegment of turn
// in any one: at least as many as the whole turn of the line that turns most needs.
int FewestForTurning(const std::vector<TurnAlongLine>& lines) {
    double largestTurn = 0.0;
    for (const TurnAlongLine& line : lines) {
        largestTurn = std::max(largestTurn, line.back());
    }
    int segments = std::max(1, static_cast<int>(std::ceil(largestTurn / kMaxTurnPerSegment)));
    while (segments < kMaxDetailSegments &&
           LargestTurnWithin(lines, 1.0 / segments) > kMaxTurnPerSegment) {
        ++segments;
    }
    return std::min(segments, kMaxDetailSegments);
}

// What a patch's grids must follow: how it bends, and the fewest segments along u and along v
// that keep up with its turning normal at any tolerance.
struct PatchShape {
    Bending bending;
    PatchSegments fewest;
};

PatchShape ShapeOf(const BezierPatch& patch) {
    Bending bending;
    SampledNormals normals;
    normals.reserve(kSampleRow * kSampleRow);
    for (int i = 0; i <= kSamples; ++i) {
        for (int j = 0; j <= kSamples; ++j) {
            const double u = static_cast<double>(i) / kSamples;
            const double v = static_cast<double>(j) / kSamples;
            const glm::dvec3 normal = glm::normalize(patch.Normal(u, v));
            normals.push_back(normal);
            bending.uu = std::max(bending.uu, std::abs(glm::dot(normal, patch.DerivativeUU(u, v))));
            bending.uv = std::max(bending.uv, std::abs(glm::dot(normal, patch.DerivativeUV(u, v))));
            bending.vv = std::max(bending.vv, std::abs(glm::dot(normal, patch.DerivativeVV(u, v))));
        }
    }
    return {bending,
            {FewestForTurning(TurnAlongLines(normals, true)),
             FewestForTurning(TurnAlongLines(normals, false))}};
}

// Every patch's shape, sampled once: each further level only searches its grids.
const std::array<PatchShape, kTeapotPatchCount>& PatchShapes() {
    static const std::array<PatchShape, kTeapotPatchCount> shapes = [] {
        std::array<PatchShape, kTeapotPatchCount> all{};
        const std::span<const BezierPatch> patches = TeapotSurface();
        for (std::size_t p = 0; p < patches.size(); ++p) {
            all[p] = ShapeOf(patches[p]);
        }
        return all;
    }();
    return shapes;
}

// The grid with the fewest quads within `tolerance` (in the patch's units) and no coarser than
// the patch's normals allow.
PatchSegments FewestWithin(const PatchShape& shape, double tolerance) {
    const Bending& m = shape.bending;
    PatchSegments best{kMaxDetailSegments, kMaxDetailSegments};
    for (int nu = shape.fewest.u; nu <= kMaxDetailSegments; ++nu) {
        for (int nv = shape.fewest.v; nv <= kMaxDetailSegments && nu * nv < best.u * best.v; ++nv) {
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
    const std::array<PatchShape, kTeapotPatchCount>& shapes = PatchShapes();
    const double dataTolerance = tolerance / TeapotMeshScale();
    TeapotDirections needed{};
    for (std::size_t p = 0; p < shapes.size(); ++p) {
        const PatchSegments own = FewestWithin(shapes[p], dataTolerance);
        needed[2 * p] = own.u;
        needed[2 * p + 1] = own.v;
    }
    // Raising a count only brings a patch nearer its surface, so every patch stays within.
    const TeapotDirections& classes = TeapotSegmentClasses().label;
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
