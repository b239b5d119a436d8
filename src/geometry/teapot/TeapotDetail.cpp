#include "geometry/teapot/TeapotDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

// What one direction of a patch asks of the lines along it, sample by sample along it: how
// strongly the surface bends away from its tangent plane there (the largest |n . P_tt| + |n .
// P_uv| across the patch; bending within the tangent plane moves nothing on screen), and how far
// the normal turns from each sample to the next (the largest across the patch).
struct DirectionNeeds {
    std::array<double, kSamples + 1> bending{};
    std::array<double, kSamples> turn{};
};

// A patch's needs along u and along v.
struct PatchShape {
    DirectionNeeds u;
    DirectionNeeds v;
};

// Linear interpolation across a segment of parameter length h strays from a curve bending by k
// by k h^2 / 8 at most. A triangle of a grid strays by at most the sum of what its two directions
// do, taking the mixed bending (n . P_uv du dv) half to each, so each direction gets half the
// tolerance: that also gives the fewest quads where the two directions bend alike.
DirectionNeeds NeedsAlong(const SampledNormals& normals, const std::vector<double>& bending,
                          bool alongU) {
    DirectionNeeds needs;
    const std::vector<TurnAlongLine> lines = TurnAlongLines(normals, alongU);
    for (int across = 0; across <= kSamples; ++across) {
        for (int k = 0; k <= kSamples; ++k) {
            const int i = alongU ? k : across;
            const int j = alongU ? across : k;
            needs.bending[k] = std::max(
                needs.bending[k],
                bending[static_cast<std::size_t>(i) * kSampleRow + static_cast<std::size_t>(j)]);
            if (k < kSamples) {
                const TurnAlongLine& line = lines[static_cast<std::size_t>(across)];
                needs.turn[k] = std::max(needs.turn[k], line[k + 1] - line[k]);
            }
        }
    }
    return needs;
}

PatchShape ShapeOf(const BezierPatch& patch) {
    std::array<double, kSampleRow> parameters{};
    for (int k = 0; k <= kSamples; ++k) {
        parameters[static_cast<std::size_t>(k)] = static_cast<double>(k) / kSamples;
    }
    SampledNormals normals = patch.Normals(parameters, parameters);
    std::vector<double> bendingU;
    std::vector<double> bendingV;
    for (int i = 0; i <= kSamples; ++i) {
        for (int j = 0; j <= kSamples; ++j) {
            const double u = parameters[static_cast<std::size_t>(i)];
            const double v = parameters[static_cast<std::size_t>(j)];
            glm::dvec3& normal =
                normals[static_cast<std::size_t>(i) * kSampleRow + static_cast<std::size_t>(j)];
            normal = glm::normalize(normal);
            const double mixed = std::abs(glm::dot(normal, patch.DerivativeUV(u, v)));
            bendingU.push_back(std::abs(glm::dot(normal, patch.DerivativeUU(u, v))) + mixed);
            bendingV.push_back(std::abs(glm::dot(normal, patch.DerivativeVV(u, v))) + mixed);
        }
    }
    return {NeedsAlong(normals, bendingU, true), NeedsAlong(normals, bendingV, false)};
}

// Every patch's shape, sampled once: each further level only places its lines.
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

// How densely lines must lie, per unit of parameter, on each stretch between samples of a shared
// direction: for the bending, so that a segment no longer than 1 / density stays within the
// tolerance, and for the turn, so that a segment over which the density sums to 1 turns by a
// right angle.
struct Densities {
    std::array<double, kSamples> bending{};
    std::array<double, kSamples> turn{};
};

// A direction of a patch, and whether it runs against the others of its class.
struct Member {
    const DirectionNeeds* needs;
    bool reversed;
};

Densities DensitiesOf(const std::vector<Member>& members, double dataTolerance) {
    Densities densities;
    for (const Member& member : members) {
        const auto sample = [&](int k) { return member.reversed ? kSamples - k : k; };
        for (int k = 0; k < kSamples; ++k) {
            const double bending =
                std::max(member.needs->bending[sample(k)], member.needs->bending[sample(k + 1)]);
            const int stretch = member.reversed ? kSamples - 1 - k : k;
            densities.bending[k] =
                std::max(densities.bending[k], 0.5 * std::sqrt(bending / dataTolerance));
            densities.turn[k] = std::max(
                densities.turn[k], member.needs->turn[stretch] * kSamples / kMaxTurnPerSegment);
        }
    }
    return densities;
}

// How far a segment may reach from `start`: as long as its length times the largest bending
// density on it stays within `budget`, and its summed turn density within 1.
double FarthestEnd(const Densities& densities, double start, double budget) {
    double bending = 0.0;
    double turn = 0.0;
    double end = start;
    for (int k = std::min(static_cast<int>(start * kSamples), kSamples - 1); k < kSamples; ++k) {
        const double stretchEnd = static_cast<double>(k + 1) / kSamples;
        bending = std::max(bending, densities.bending[k]);
        const double byBending = bending > 0.0 ? start + budget / bending : 1.0;
        const double byTurn =
            densities.turn[k] > 0.0 ? end + (1.0 - turn) / densities.turn[k] : 1.0;
        const double reach = std::min({byBending, byTurn, stretchEnd});
        if (reach < stretchEnd) {
            return std::max(reach, end);
        }
        turn += densities.turn[k] * (stretchEnd - end);
        end = stretchEnd;
    }
    return 1.0;
}

// The lines laid greedily, each segment as long as `budget` allows; none when that takes more
// than `most` segments.
std::vector<double> GreedyLines(const Densities& densities, double budget, std::size_t most) {
    std::vector<double> lines{0.0};
    while (lines.back() < 1.0) {
        if (lines.size() > most) {
            return {};
        }
        const double end = FarthestEnd(densities, lines.back(), budget);
        lines.push_back(end > lines.back() ? end : 1.0);
    }
    return lines;
}

// The fewest lines that keep every segment within the bending and the turn, at most
// kMaxDetailSegments of them (past that, as even in bending as that many allow): the greedy
// count, with the segments then evened out by laying them again with the smallest budget that
// still gives that count, so that the last one is not left a sliver.
std::vector<double> LinesFor(const Densities& densities) {
    constexpr auto kMost = static_cast<std::size_t>(kMaxDetailSegments);
    double high = 1.0;
    while (GreedyLines(densities, high, kMost).empty()) {
        high *= 2.0;
    }
    const std::size_t count = GreedyLines(densities, high, kMost).size() - 1;
    double low = 0.0;
    // To a millionth of the budget: closer changes no line by a visible amount.
    for (int step = 0; step < 20; ++step) {
        const double middle = 0.5 * (low + high);
        (GreedyLines(densities, middle, count).empty() ? low : high) = middle;
    }
    std::vector<double> lines = GreedyLines(densities, high, count);
    for (double& t : lines) {
        t = OnTeapotParameterGrid(t);
    }
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::vector<double> Reversed(const std::vector<double>& lines) {
    std::vector<double> reversed;
    for (auto t = lines.rbegin(); t != lines.rend(); ++t) {
        reversed.push_back(1.0 - *t);  // exact on the parameter grid
    }
    return reversed;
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

TeapotGrids TeapotGridsWithin(double tolerance) {
    const std::array<PatchShape, kTeapotPatchCount>& shapes = PatchShapes();
    const TeapotDirectionClasses& classes = TeapotSegmentClasses();
    std::map<int, std::vector<Member>> members;
    for (std::size_t p = 0; p < shapes.size(); ++p) {
        members[classes.label[2 * p]].push_back({&shapes[p].u, classes.reversed[2 * p]});
        members[classes.label[2 * p + 1]].push_back({&shapes[p].v, classes.reversed[2 * p + 1]});
    }
    std::map<int, std::vector<double>> linesOfClass;
    for (const auto& [label, directions] : members) {
        linesOfClass[label] = LinesFor(DensitiesOf(directions, tolerance / TeapotMeshScale()));
    }
    const auto linesOf = [&](std::size_t direction) {
        const std::vector<double>& lines = linesOfClass[classes.label[direction]];
        return classes.reversed[direction] ? Reversed(lines) : lines;
    };
    TeapotGrids grids;
    for (std::size_t p = 0; p < grids.size(); ++p) {
        grids[p] = {linesOf(2 * p), linesOf(2 * p + 1)};
    }
    return grids;
}

}  // namespace geometry
