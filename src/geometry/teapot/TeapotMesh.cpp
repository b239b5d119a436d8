#include "geometry/teapot/TeapotMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "geometry/teapot/BezierCurve.h"
#include "geometry/teapot/BezierPatch.h"
#include "geometry/teapot/TeapotPatches.h"

namespace geometry {
namespace {

using EdgePoints = std::array<glm::dvec3, 4>;

// Patch surface samples in the original data frame (z up), one per grid vertex.
struct PatchGrid {
    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec3> normals;
    std::vector<glm::dvec2> parameters;
    bool flipped = false;
};

bool Less(const glm::dvec3& a, const glm::dvec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

bool Less(const EdgePoints& a, const EdgePoints& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const auto& p, const auto& q) { return Less(p, q); });
}

EdgePoints Reversed(const EdgePoints& edge) {
    return {edge[3], edge[2], edge[1], edge[0]};
}

// The same edge seen from either side: neighbouring patches may run along it in opposite
// directions.
EdgePoints Canonical(const EdgePoints& edge) {
    const EdgePoints reversed = Reversed(edge);
    return Less(reversed, edge) ? reversed : edge;
}

bool IsCollapsed(const EdgePoints& edge) {
    return edge[0] == edge[1] && edge[0] == edge[2] && edge[0] == edge[3];
}

// The point at parameter t along an edge, computed identically by every patch sharing the edge,
// whichever direction it runs there, so that shared edge vertices coincide exactly: t is on the
// parameter grid, where 1 - t is exact.
glm::dvec3 EdgeGridPoint(const EdgePoints& edge, double t) {
    if (IsCollapsed(edge)) {
        return edge[0];
    }
    const EdgePoints reversed = Reversed(edge);
    if (Less(reversed, edge)) {
        return CubicBezierPoint(reversed, 1.0 - t);
    }
    return CubicBezierPoint(edge, t);
}

std::array<EdgePoints, 4> Edges(const BezierPatch& patch) {
    return {patch.Row(0), patch.Row(3), patch.Column(0), patch.Column(3)};
}

std::vector<BezierPatch> LoadPatches() {
    const std::span<const glm::vec3> points = TeapotControlPoints();
    std::vector<BezierPatch> patches;
    for (const TeapotPatch& indices : TeapotPatchIndices()) {
        BezierPatch::ControlPoints controlPoints;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            controlPoints[k] = glm::dvec3(points[indices[k]]);
        }
        patches.emplace_back(controlPoints);
    }
    return patches;
}

// A point on the vertical axis of the data, halfway up.
glm::dvec3 AxisCentre() {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const glm::vec3& point : TeapotControlPoints()) {
        low = std::min(low, point.z);
        high = std::max(high, point.z);
    }
    return {0.0, 0.0, 0.5 * (static_cast<double>(low) + high)};
}

// Rim, body, lid and bottom patches are quarters of surfaces of revolution around the vertical
// axis; handle and spout patches are halves of tubes cut by the mirror plane through that axis.
// Seen from a point on the axis, such a patch faces away when the cone it spans has positive
// signed volume, i.e. when the integral of (p - centre) . n dA over the patch is positive.
bool FacesInward(const BezierPatch& patch, const glm::dvec3& centre) {
    constexpr int kSamples = 8;
    double signedVolume = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            const double u = (i + 0.5) / kSamples;
            const double v = (j + 0.5) / kSamples;
            const glm::dvec3 areaNormal =
                glm::cross(patch.DerivativeU(u, v), patch.DerivativeV(u, v));
            signedVolume += glm::dot(patch.Position(u, v) - centre, areaNormal);
        }
    }
    return signedVolume < 0.0;
}

// Rows (constant u) run along v; columns run along u.
glm::dvec3 GridPosition(const BezierPatch& patch, double u, double v) {
    if (u == 0.0 || u == 1.0) {
        return EdgeGridPoint(patch.Row(u == 0.0 ? 0 : 3), v);
    }
    if (v == 0.0 || v == 1.0) {
        return EdgeGridPoint(patch.Column(v == 0.0 ? 0 : 3), u);
    }
    return patch.Position(u, v);
}

PatchGrid SamplePatch(const BezierPatch& patch, const glm::dvec3& centre, const PatchLines& lines) {
    PatchGrid grid;
    grid.flipped = FacesInward(patch, centre);
    const double orientation = grid.flipped ? -1.0 : 1.0;
    for (const double u : lines.u) {
        for (const double v : lines.v) {
            grid.positions.push_back(GridPosition(patch, u, v));
            grid.normals.push_back(orientation * glm::normalize(patch.Normal(u, v)));
            grid.parameters.emplace_back(u, v);
        }
    }
    return grid;
}

// A union-find that also keeps, for each item, whether it runs against the root of its set: for
// the patches' pieces (none runs against another) and their directions.
class OrientedSets {
  public:
    explicit OrientedSets(std::size_t count) : FParents(count), FAgainst(count, false) {
        std::iota(FParents.begin(), FParents.end(), 0);
    }

    // The root of `item` and whether `item` runs against it.
    std::pair<int, bool> Find(int item) {
        bool against = false;
        while (FParents[item] != item) {
            against = against != FAgainst[item];
            item = FParents[item];
        }
        return {item, against};
    }

    // Joins two items that run along (or, with `opposite`, against) each other.
    void Join(int a, int b, bool opposite = false) {
        const auto [rootA, againstA] = Find(a);
        const auto [rootB, againstB] = Find(b);
        if (rootA == rootB) {
            if ((againstA != againstB) != opposite) {
                throw std::logic_error("teapot patches meet along an edge both ways round");
            }
            return;
        }
        FParents[rootB] = rootA;
        FAgainst[rootB] = (againstA != againstB) != opposite;
    }

  private:
    std::vector<int> FParents;
    std::vector<bool> FAgainst;
};

bool ShareAnEdge(const BezierPatch& a, const BezierPatch& b) {
    for (const EdgePoints& edgeA : Edges(a)) {
        for (const EdgePoints& edgeB : Edges(b)) {
            if (Canonical(edgeA) == Canonical(edgeB)) {
                return true;
            }
        }
    }
    return false;
}

// Labels each patch with the connected piece (body, lid, handle, spout) it belongs to.
std::vector<int> ConnectedPieces(const std::vector<BezierPatch>& patches) {
    OrientedSets sets(patches.size());
    for (std::size_t a = 0; a < patches.size(); ++a) {
        for (std::size_t b = a + 1; b < patches.size(); ++b) {
            if (ShareAnEdge(patches[a], patches[b])) {
                sets.Join(static_cast<int>(a), static_cast<int>(b));
            }
        }
    }
    std::vector<int> pieces(patches.size());
    for (std::size_t p = 0; p < patches.size(); ++p) {
        pieces[p] = sets.Find(static_cast<int>(p)).first;
    }
    return pieces;
}

// Vertices on shared edges exist once per patch; give all copies of a point within one piece
// the mean of their normals so that no seam shows. Points where separate pieces merely touch
// (the handle meets the body at a corner) keep their own normals.
void UnifySharedNormals(std::vector<PatchGrid>& grids, const std::vector<int>& pieces) {
    using Key = std::tuple<int, double, double, double>;
    std::map<Key, glm::dvec3> sums;
    auto keyOf = [&](std::size_t patch, const glm::dvec3& p) {
        return Key{pieces[patch], p.x, p.y, p.z};
    };
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        for (std::size_t k = 0; k < grids[patch].positions.size(); ++k) {
            sums[keyOf(patch, grids[patch].positions[k])] += grids[patch].normals[k];
        }
    }
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        for (std::size_t k = 0; k < grids[patch].positions.size(); ++k) {
            grids[patch].normals[k] = glm::normalize(sums[keyOf(patch, grids[patch].positions[k])]);
        }
    }
}

void AppendTriangle(const PatchGrid& grid, std::uint32_t base, std::array<int, 3> corners,
                    std::vector<std::uint32_t>& indices) {
    const auto& p = grid.positions;
    if (p[corners[0]] == p[corners[1]] || p[corners[1]] == p[corners[2]] ||
        p[corners[2]] == p[corners[0]]) {
        return;  // collapsed edge: no area
    }
    if (grid.flipped) {
        std::swap(corners[1], corners[2]);
    }
    for (int corner : corners) {
        indices.push_back(base + static_cast<std::uint32_t>(corner));
    }
}

void AppendPatchTriangles(const PatchGrid& grid, std::uint32_t base, const PatchLines& lines,
                          std::vector<std::uint32_t>& indices) {
    const int rows = static_cast<int>(lines.u.size()) - 1;
    const int columns = static_cast<int>(lines.v.size()) - 1;
    const int stride = columns + 1;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int a = i * stride + j;  // (u, v)
            const int b = a + stride;      // (u + du, v)
            const int c = b + 1;           // (u + du, v + dv)
            const int d = a + 1;           // (u, v + dv)
            AppendTriangle(grid, base, {a, b, c}, indices);
            AppendTriangle(grid, base, {a, c, d}, indices);
        }
    }
}

// Data frame (z up) to scene frame (y up), a rotation about x keeping the spout on +x.
glm::dvec3 ToSceneFrame(const glm::dvec3& p) {
    return {p.x, p.z, -p.y};
}

// Where the sampled teapot goes in the scene frame: p -> (p - centre) * scale.
struct Placement {
    glm::dvec3 centre;
    double scale;
};

Placement PlacementOf(const std::vector<PatchGrid>& grids) {
    glm::dvec3 low(std::numeric_limits<double>::max());
    glm::dvec3 high(std::numeric_limits<double>::lowest());
    for (const PatchGrid& grid : grids) {
        for (const glm::dvec3& position : grid.positions) {
            low = glm::min(low, ToSceneFrame(position));
            high = glm::max(high, ToSceneFrame(position));
        }
    }
    // The axis of revolution of body and lid (the data's vertical axis) becomes the y axis, the
    // height is centred on the origin.
    return {glm::dvec3(0.0, 0.5 * (low.y + high.y), 0.0), 1.0 / (high.x - low.x)};
}

// Where each vertex's normal lies in the teapot's normal map.
std::vector<glm::vec2> NormalMapPoints(const std::vector<PatchGrid>& grids) {
    constexpr double kSize = kTeapotNormalMapSize;
    const NormalMap& map = *TeapotNormalMap();
    std::vector<glm::vec2> points;
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        // The patch's square of texels, counted in squares.
        const std::size_t squareRow = patch / kTeapotNormalMapColumns;
        const auto column = static_cast<double>(patch % kTeapotNormalMapColumns);
        const auto row = static_cast<double>(squareRow);
        for (const glm::dvec2& uv : grids[patch].parameters) {
            // From the centre of the grid's first texel to that of its last.
            points.emplace_back((column * kSize + 0.5 + uv.y * (kSize - 1.0)) / map.width,
                                (row * kSize + 0.5 + uv.x * (kSize - 1.0)) / map.height);
        }
    }
    return points;
}

std::vector<Vertex> ToSceneVertices(const std::vector<PatchGrid>& grids,
                                    const Placement& placement) {
    std::vector<Vertex> vertices;
    for (const PatchGrid& grid : grids) {
        for (std::size_t k = 0; k < grid.positions.size(); ++k) {
            const glm::dvec3 position = ToSceneFrame(grid.positions[k]);
            vertices.push_back({glm::vec3((position - placement.centre) * placement.scale),
                                glm::vec3(ToSceneFrame(grid.normals[k]))});
        }
    }
    return vertices;
}

void RequireSegmentsInRange(int segmentsPerPatchEdge) {
    if (segmentsPerPatchEdge < kMinTeapotSegments || segmentsPerPatchEdge > kMaxTeapotSegments) {
        throw std::invalid_argument("teapot segments per patch edge out of range");
    }
}

// The lines on the parameter grid, or an exception where they do not rise from 0 to 1 there.
std::vector<double> CheckedLines(const std::vector<double>& lines) {
    std::vector<double> onGrid(lines.size());
    std::transform(lines.begin(), lines.end(), onGrid.begin(), OnTeapotParameterGrid);
    const bool rising =
        std::adjacent_find(onGrid.begin(), onGrid.end(), std::greater_equal<>()) == onGrid.end();
    if (onGrid.size() < 2 || onGrid.size() > kMaxTeapotSegments + 1 || onGrid.front() != 0.0 ||
        onGrid.back() != 1.0 || !rising) {
        throw std::invalid_argument("teapot grid lines do not rise from 0 to 1");
    }
    return onGrid;
}

TeapotGrids CheckedGrids(const TeapotGrids& grids) {
    TeapotGrids checked;
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        checked[patch] = {CheckedLines(grids[patch].u), CheckedLines(grids[patch].v)};
    }
    return checked;
}

std::vector<PatchGrid> SampleTeapot(const std::vector<BezierPatch>& patches,
                                    const TeapotGrids& lines) {
    const glm::dvec3 centre = AxisCentre();
    std::vector<PatchGrid> grids;
    grids.reserve(patches.size());
    for (std::size_t patch = 0; patch < patches.size(); ++patch) {
        grids.push_back(SamplePatch(patches[patch], centre, lines[patch]));
    }
    return grids;
}

Mesh Triangulate(std::vector<PatchGrid> grids, const std::vector<BezierPatch>& patches,
                 const TeapotGrids& lines, const Placement& placement) {
    UnifySharedNormals(grids, ConnectedPieces(patches));
    Mesh mesh;
    mesh.vertices = ToSceneVertices(grids, placement);
    std::vector<std::uint32_t> bases(grids.size() + 1, 0);
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        bases[patch + 1] = bases[patch] + static_cast<std::uint32_t>(grids[patch].positions.size());
    }
    // Piece by piece, so that each piece's back faces can be drawn, or left out, as a whole.
    for (std::size_t piece = 0; piece < kTeapotPieceCount; ++piece) {
        for (std::size_t patch = 0; patch < grids.size(); ++patch) {
            if (TeapotPieceOf(patch) == static_cast<TeapotPiece>(piece)) {
                AppendPatchTriangles(grids[patch], bases[patch], lines[patch], mesh.indices);
            }
        }
        mesh.pieceIndexEnds.push_back(mesh.indices.size());
    }
    return mesh;
}

TeapotSegments Uniform(int n) {
    TeapotSegments segments;
    segments.fill({n, n});
    return segments;
}

std::vector<double> EvenLines(int segments) {
    std::vector<double> lines;
    for (int k = 0; k <= segments; ++k) {
        lines.push_back(OnTeapotParameterGrid(static_cast<double>(k) / segments));
    }
    return lines;
}

// Where the default grid places the teapot: every level of detail stands there too.
const Placement& DefaultPlacement() {
    static const Placement placement = PlacementOf(
        SampleTeapot(LoadPatches(), UniformTeapotGrids(Uniform(kDefaultTeapotSegments))));
    return placement;
}

// The unit normals of patch p (in the data, along cross(dP/du, dP/dv)) on the normal map's grid,
// sample i * kTeapotNormalMapSize + j at (u, v) = (i, j) / (kTeapotNormalMapSize - 1). The rows
// of control points are summed as curves along v once for every v, then across for every u:
// half the cost of evaluating the patch afresh at each sample.
std::vector<glm::dvec3> SampleNormals(std::size_t p) {
    constexpr std::size_t kSize = kTeapotNormalMapSize;
    const auto parameter = [](std::size_t k) { return static_cast<double>(k) / (kSize - 1); };
    // The slopes of the cubic Bernstein polynomials, from the quadratic ones.
    const auto slopes = [](double t) {
        const std::array<double, 3> q = QuadraticBernstein(t);
        return std::array<double, 4>{-3.0 * q[0], 3.0 * (q[0] - q[1]), 3.0 * (q[1] - q[2]),
                                     3.0 * q[2]};
    };
    const TeapotPatch& indices = TeapotPatchIndices()[p];
    const auto point = [&](std::size_t i, std::size_t j) {
        return glm::dvec3(TeapotControlPoints()[indices[4 * i + j]]);
    };
    std::array<std::array<glm::dvec3, kSize>, 4> rows{};
    std::array<std::array<glm::dvec3, kSize>, 4> rowSlopes{};
    for (std::size_t k = 0; k < kSize; ++k) {
        const std::array<double, 4> basis = CubicBernstein(parameter(k));
        const std::array<double, 4> slope = slopes(parameter(k));
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = 0; j < 4; ++j) {
                rows[i][k] += basis[j] * point(i, j);
                rowSlopes[i][k] += slope[j] * point(i, j);
            }
        }
    }
    const BezierPatch& patch = TeapotSurface()[p];
    std::vector<glm::dvec3> normals;
    normals.reserve(kSize * kSize);
    for (std::size_t iu = 0; iu < kSize; ++iu) {
        const std::array<double, 4> basis = CubicBernstein(parameter(iu));
        const std::array<double, 4> slope = slopes(parameter(iu));
        for (std::size_t iv = 0; iv < kSize; ++iv) {
            glm::dvec3 alongU(0.0);
            glm::dvec3 alongV(0.0);
            for (std::size_t i = 0; i < 4; ++i) {
                alongU += slope[i] * rows[i][iv];
                alongV += basis[i] * rowSlopes[i][iv];
            }
            // Where an edge collapses to a point one derivative vanishes (what is left of it is
            // rounding, pointing anywhere); the patch knows the normal's limit there.
            const double squaredU = glm::dot(alongU, alongU);
            const double squaredV = glm::dot(alongV, alongV);
            constexpr double kVanishing = 1e-18;  // squared: a billionth of the other's length
            const bool collapsed =
                squaredU <= kVanishing * squaredV || squaredV <= kVanishing * squaredU;
            normals.push_back(glm::normalize(collapsed ? patch.Normal(parameter(iu), parameter(iv))
                                                       : glm::cross(alongU, alongV)));
        }
    }
    return normals;
}

}  // namespace

double OnTeapotParameterGrid(double t) {
    constexpr double kSteps = 16777216.0;  // 2^24
    return std::round(t * kSteps) / kSteps;
}

std::size_t TeapotTriangleCount(int segmentsPerPatchEdge) {
    RequireSegmentsInRange(segmentsPerPatchEdge);
    const auto n = static_cast<std::size_t>(segmentsPerPatchEdge);
    return 64 * n * n - 8 * n;
}

TeapotGrids UniformTeapotGrids(const TeapotSegments& segments) {
    TeapotGrids grids;
    for (std::size_t patch = 0; patch < segments.size(); ++patch) {
        const PatchSegments n = segments[patch];
        if (n.u < 1 || n.v < 1 || n.u > kMaxTeapotSegments || n.v > kMaxTeapotSegments) {
            throw std::invalid_argument("teapot segments of a patch out of range");
        }
        grids[patch] = {EvenLines(n.u), EvenLines(n.v)};
    }
    return grids;
}

Mesh BuildTeapotMesh(int segmentsPerPatchEdge) {
    RequireSegmentsInRange(segmentsPerPatchEdge);
    const std::vector<BezierPatch> patches = LoadPatches();
    const TeapotGrids lines = UniformTeapotGrids(Uniform(segmentsPerPatchEdge));
    std::vector<PatchGrid> grids = SampleTeapot(patches, lines);
    const Placement placement = PlacementOf(grids);
    Mesh mesh = Triangulate(std::move(grids), patches, lines, placement);
    return mesh;
}

Mesh BuildTeapotMesh(const TeapotGrids& grids) {
    const TeapotGrids lines = CheckedGrids(grids);
    const std::vector<BezierPatch> patches = LoadPatches();
    std::vector<PatchGrid> sampled = SampleTeapot(patches, lines);
    std::vector<glm::vec2> normalMapPoints = NormalMapPoints(sampled);
    Mesh mesh = Triangulate(std::move(sampled), patches, lines, DefaultPlacement());
    mesh.normalMap = TeapotNormalMap();
    mesh.normalMapPoints = std::move(normalMapPoints);
    return mesh;
}

Mesh BuildTeapotMesh(const TeapotSegments& segments) {
    return BuildTeapotMesh(UniformTeapotGrids(segments));
}

const TeapotDirectionClasses& TeapotSegmentClasses() {
    static const TeapotDirectionClasses classes = [] {
        const std::span<const BezierPatch> patches = TeapotSurface();
        OrientedSets sets(2 * patches.size());
        // Rows 0 and 3 run along v (2p + 1), columns 0 and 3 along u (2p).
        constexpr std::array<int, 4> kDirectionOfEdge{1, 1, 0, 0};
        for (std::size_t a = 0; a < patches.size(); ++a) {
            for (std::size_t b = a + 1; b < patches.size(); ++b) {
                const auto edgesA = Edges(patches[a]);
                const auto edgesB = Edges(patches[b]);
                for (std::size_t ea = 0; ea < 4; ++ea) {
                    for (std::size_t eb = 0; eb < 4; ++eb) {
                        if (IsCollapsed(edgesA[ea]) || IsCollapsed(edgesB[eb])) {
                            continue;
                        }
                        if (Canonical(edgesA[ea]) == Canonical(edgesB[eb])) {
                            sets.Join(static_cast<int>(2 * a) + kDirectionOfEdge[ea],
                                      static_cast<int>(2 * b) + kDirectionOfEdge[eb],
                                      edgesA[ea] != edgesB[eb]);
                        }
                    }
                }
            }
        }
        TeapotDirectionClasses all;
        for (std::size_t k = 0; k < all.label.size(); ++k) {
            std::tie(all.label[k], all.reversed[k]) = sets.Find(static_cast<int>(k));
        }
        return all;
    }();
    return classes;
}

const std::shared_ptr<const NormalMap>& TeapotNormalMap() {
    static const std::shared_ptr<const NormalMap> map = [] {
        constexpr std::size_t kSize = kTeapotNormalMapSize;
        const std::span<const BezierPatch> patches = TeapotSurface();
        auto all = std::make_shared<NormalMap>();
        all->width = kTeapotNormalMapColumns * kTeapotNormalMapSize;
        all->height = static_cast<int>((patches.size() + kTeapotNormalMapColumns - 1) /
                                       kTeapotNormalMapColumns) *
                      kTeapotNormalMapSize;
        all->texels.resize(static_cast<std::size_t>(all->width) *
                           static_cast<std::size_t>(all->height));
        const glm::dvec3 centre = AxisCentre();
        for (std::size_t p = 0; p < patches.size(); ++p) {
            const double orientation = FacesInward(patches[p], centre) ? -1.0 : 1.0;
            const std::vector<glm::dvec3> normals = SampleNormals(p);
            const std::size_t left = (p % kTeapotNormalMapColumns) * kSize;
            const std::size_t bottom = (p / kTeapotNormalMapColumns) * kSize;
            for (std::size_t i = 0; i < kSize; ++i) {
                for (std::size_t j = 0; j < kSize; ++j) {
                    all->texels[(bottom + i) * static_cast<std::size_t>(all->width) + left + j] =
                        ToSceneFrame(orientation * normals[i * kSize + j]);
                }
            }
        }
        return std::shared_ptr<const NormalMap>(std::move(all));
    }();
    return map;
}

double TeapotMeshScale() {
    return DefaultPlacement().scale;
}

double TeapotBoundingRadius() {
    // Asked for every teapot in every frame: worked out once.
    static const double radius = [] {
        double largest = 0.0;
        const Placement& placement = DefaultPlacement();
        for (const glm::vec3& point : TeapotControlPoints()) {
            const glm::dvec3 p =
                (ToSceneFrame(glm::dvec3(point)) - placement.centre) * placement.scale;
            largest = std::max(largest, glm::length(p));
        }
        return largest;
    }();
    return radius;
}

double TeapotGapHeight() {
    // The lid's lowest points are its edge, where it stops short of the rim.
    static const double height = [] {
        double lowest = std::numeric_limits<double>::max();
        for (std::size_t patch = kFirstLidPatch; patch < kFirstLidPatch + kLidPatchCount; ++patch) {
            for (const int index : TeapotPatchIndices()[patch]) {
                lowest = std::min(lowest, static_cast<double>(TeapotControlPoints()[index].z));
            }
        }
        return TeapotMeshPoint(glm::dvec3(0.0, 0.0, lowest)).y;
    }();
    return height;
}

glm::dvec3 TeapotMeshPoint(const glm::dvec3& dataPoint) {
    const Placement& placement = DefaultPlacement();
    return (ToSceneFrame(dataPoint) - placement.centre) * placement.scale;
}

std::span<const BezierPatch> TeapotSurface() {
    static const std::vector<BezierPatch> patches = LoadPatches();
    return patches;
}

}  // namespace geometry
