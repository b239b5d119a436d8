#include "geometry/teapot/TeapotMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "geometry/PositionOrder.h"
#include "geometry/StableSortSteps.h"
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

bool Less(const EdgePoints& a, const EdgePoints& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        PositionBefore<glm::dvec3>);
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

// For each patch of TeapotSurface(), whether it faces the axis, so that its normals turn round.
const std::vector<bool>& PatchesFacingInward() {
    static const std::vector<bool> inward = [] {
        const glm::dvec3 centre = AxisCentre();
        std::vector<bool> all;
        for (const BezierPatch& patch : TeapotSurface()) {
            all.push_back(FacesInward(patch, centre));
        }
        return all;
    }();
    return inward;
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

PatchGrid SamplePatch(const BezierPatch& patch, bool facesInward, const PatchLines& lines) {
    PatchGrid grid;
    grid.flipped = facesInward;
    const double orientation = grid.flipped ? -1.0 : 1.0;
    const std::vector<glm::dvec3> normals = patch.Normals(lines.u, lines.v);
    auto normal = normals.begin();
    for (const double u : lines.u) {
        for (const double v : lines.v) {
            grid.positions.push_back(GridPosition(patch, u, v));
            grid.normals.push_back(orientation * glm::normalize(*normal++));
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
std::vector<int> ConnectedPieces(std::span<const BezierPatch> patches) {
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

// Each patch's piece (body, lid, handle, spout), worked out once.
const std::vector<int>& TeapotPieces() {
    static const std::vector<int> pieces = ConnectedPieces(TeapotSurface());
    return pieces;
}

bool OnBorder(std::size_t k, const PatchLines& lines) {
    const std::size_t stride = lines.v.size();
    const std::size_t i = k / stride;
    const std::size_t j = k % stride;
    return i == 0 || i + 1 == lines.u.size() || j == 0 || j + 1 == stride;
}

// Vertices on shared edges exist once per patch; all copies of a point within one piece get the
// mean of their normals so that no seam shows. Points where separate pieces merely touch (the
// handle meets the body at a corner) keep their own normals. Only a patch's border meets others
// (inside, a patch meets nowhere, not even itself), so only the border's copies are sorted to find
// each other; each point's sum is taken in the order of the vertices, from zero.
struct NormalCopy {
    int piece;
    glm::dvec3 position;
    glm::dvec3* normal;
};

struct CopyBefore {
    static auto Key(const NormalCopy& copy) {
        return std::tie(copy.piece, copy.position.x, copy.position.y, copy.position.z);
    }
    bool operator()(const NormalCopy& a, const NormalCopy& b) const { return Key(a) < Key(b); }
};

// The patch's border copies, to be sorted; the normals inside it, which no other shares, made
// unit length as the sums of the others are.
void ListBorderCopies(std::size_t patch, PatchGrid& grid, const PatchLines& lines,
                      std::vector<NormalCopy>& copies) {
    for (std::size_t k = 0; k < grid.positions.size(); ++k) {
        if (OnBorder(k, lines)) {
            copies.push_back({TeapotPieces()[patch], grid.positions[k], &grid.normals[k]});
        } else {
            grid.normals[k] = glm::normalize(glm::dvec3(0.0) + grid.normals[k]);
        }
    }
}

// Gives the sorted copies from `first` on the mean normal of their point, whole points until at
// least `count` copies are done; where the next point's copies begin.
std::size_t AverageCopies(std::vector<NormalCopy>& copies, std::size_t first, std::size_t count) {
    const std::size_t stop = first + count;
    while (first < copies.size() && first < stop) {
        std::size_t end = first;
        glm::dvec3 sum(0.0);
        for (;
             end < copies.size() && CopyBefore::Key(copies[end]) == CopyBefore::Key(copies[first]);
             ++end) {
            sum += *copies[end].normal;
        }
        for (std::size_t k = first; k < end; ++k) {
            *copies[k].normal = glm::normalize(sum);
        }
        first = end;
    }
    return first;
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

// Where each of the patch's vertices has its normal in the teapot's normal map.
void AppendNormalMapPoints(std::size_t patch, const PatchGrid& grid,
                           std::vector<glm::vec2>& points) {
    constexpr double kSize = kTeapotNormalMapSize;
    const NormalMap& map = *TeapotNormalMap();
    // The patch's square of texels, counted in squares.
    const std::size_t squareRow = patch / kTeapotNormalMapColumns;
    const auto column = static_cast<double>(patch % kTeapotNormalMapColumns);
    const auto row = static_cast<double>(squareRow);
    for (const glm::dvec2& uv : grid.parameters) {
        // From the centre of the grid's first texel to that of its last.
        points.emplace_back((column * kSize + 0.5 + uv.y * (kSize - 1.0)) / map.width,
                            (row * kSize + 0.5 + uv.x * (kSize - 1.0)) / map.height);
    }
}

void AppendSceneVertices(const PatchGrid& grid, const Placement& placement,
                         std::vector<Vertex>& vertices) {
    for (std::size_t k = 0; k < grid.positions.size(); ++k) {
        const glm::dvec3 position = ToSceneFrame(grid.positions[k]);
        vertices.push_back({glm::vec3((position - placement.centre) * placement.scale),
                            glm::vec3(ToSceneFrame(grid.normals[k]))});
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

std::vector<PatchGrid> SampleTeapot(const TeapotGrids& lines) {
    const std::span<const BezierPatch> patches = TeapotSurface();
    std::vector<PatchGrid> grids;
    grids.reserve(patches.size());
    for (std::size_t patch = 0; patch < patches.size(); ++patch) {
        grids.push_back(SamplePatch(patches[patch], PatchesFacingInward()[patch], lines[patch]));
    }
    return grids;
}

// The patches in the order their triangles go: piece by piece (TeapotPiece), so that each
// piece's back faces can be drawn, or left out, as a whole.
const std::array<std::size_t, kTeapotPatchCount>& PatchesInOrder() {
    static const std::array<std::size_t, kTeapotPatchCount> order = [] {
        std::array<std::size_t, kTeapotPatchCount> patches{};
        std::iota(patches.begin(), patches.end(), std::size_t{0});
        std::stable_sort(patches.begin(), patches.end(), [](std::size_t a, std::size_t b) {
            return TeapotPieceOf(a) < TeapotPieceOf(b);
        });
        return patches;
    }();
    return order;
}

// The triangles of the k-th patch in their order; after the last of a piece, where that piece
// ends.
void AppendInOrder(std::size_t k, const std::vector<PatchGrid>& grids,
                   const std::vector<std::uint32_t>& bases, const TeapotGrids& lines, Mesh& mesh) {
    const std::array<std::size_t, kTeapotPatchCount>& order = PatchesInOrder();
    const std::size_t patch = order[k];
    AppendPatchTriangles(grids[patch], bases[patch], lines[patch], mesh.indices);
    if (k + 1 == order.size() || TeapotPieceOf(order[k + 1]) != TeapotPieceOf(patch)) {
        mesh.pieceIndexEnds.push_back(mesh.indices.size());
    }
}

// Every patch with `segments` even segments along each direction.
TeapotGrids EvenGrids(int segments) {
    std::vector<double> lines;
    for (int k = 0; k <= segments; ++k) {
        lines.push_back(OnTeapotParameterGrid(static_cast<double>(k) / segments));
    }
    TeapotGrids grids;
    grids.fill({lines, lines});
    return grids;
}

// Where every level of detail stands: placed by the box of the even grid of eight segments per
// patch edge, the one grid there was before the levels, so that the pictures stay where they are.
const Placement& DefaultPlacement() {
    constexpr int kPlacingSegments = 8;
    static const Placement placement = PlacementOf(SampleTeapot(EvenGrids(kPlacingSegments)));
    return placement;
}

// The unit normals of a patch (in the data, along cross(dP/du, dP/dv)) on the normal map's grid,
// sample i * kTeapotNormalMapSize + j at (u, v) = (i, j) / (kTeapotNormalMapSize - 1).
std::vector<glm::dvec3> SampleNormals(const BezierPatch& patch) {
    constexpr std::size_t kSize = kTeapotNormalMapSize;
    std::array<double, kSize> parameters{};
    for (std::size_t k = 0; k < kSize; ++k) {
        parameters[k] = static_cast<double>(k) / (kSize - 1);
    }
    std::vector<glm::dvec3> normals = patch.Normals(parameters, parameters);
    for (glm::dvec3& normal : normals) {
        normal = glm::normalize(normal);
    }
    return normals;
}

}  // namespace

double OnTeapotParameterGrid(double t) {
    constexpr double kSteps = 16777216.0;  // 2^24
    return std::round(t * kSteps) / kSteps;
}

Mesh BuildTeapotMesh(const TeapotGrids& grids) {
    TeapotMeshBuild build(grids);
    while (!build.Step()) {
    }
    return build.Take();
}

// Sampling the patches one by one (listing their border vertices), sorting those and giving
// each point its mean normal a bounded number at a time, then placing the patches' vertices and
// adding their triangles, a patch at a time.
struct TeapotMeshBuild::State {
    TeapotGrids lines;
    std::size_t borderVerticesPerStep = 0;
    std::vector<PatchGrid> grids;
    std::vector<NormalCopy> copies;
    std::optional<StableSortSteps<NormalCopy, CopyBefore>> copySort;
    std::size_t averaged = 0;
    std::vector<std::uint32_t> bases{0};  // where each placed patch's vertices begin, and the end
    std::size_t triangulated = 0;
    Mesh mesh;
};

TeapotMeshBuild::TeapotMeshBuild(const TeapotGrids& grids, std::size_t borderVerticesPerStep)
    : FState(std::make_unique<State>()) {
    FState->lines = CheckedGrids(grids);
    FState->borderVerticesPerStep = std::max<std::size_t>(borderVerticesPerStep, 1);
    FState->grids.reserve(grids.size());  // the copies point into the grids
}

TeapotMeshBuild::~TeapotMeshBuild() = default;
TeapotMeshBuild::TeapotMeshBuild(TeapotMeshBuild&&) noexcept = default;
TeapotMeshBuild& TeapotMeshBuild::operator=(TeapotMeshBuild&&) noexcept = default;

bool TeapotMeshBuild::Step() {
    State& state = *FState;
    const std::size_t patches = state.lines.size();
    const std::size_t sampled = state.grids.size();
    const std::size_t placed = state.bases.size() - 1;
    if (sampled < patches) {
        state.grids.push_back(SamplePatch(TeapotSurface()[sampled], PatchesFacingInward()[sampled],
                                          state.lines[sampled]));
        ListBorderCopies(sampled, state.grids.back(), state.lines[sampled], state.copies);
        if (sampled + 1 == patches) {
            state.copySort.emplace(state.copies, CopyBefore{}, state.borderVerticesPerStep);
        }
    } else if (state.copySort) {
        if (state.copySort->Step()) {
            state.copySort.reset();
        }
    } else if (state.averaged < state.copies.size()) {
        state.averaged = AverageCopies(state.copies, state.averaged, state.borderVerticesPerStep);
    } else if (placed < patches) {
        const PatchGrid& grid = state.grids[placed];
        AppendNormalMapPoints(placed, grid, state.mesh.normalMapPoints);
        AppendSceneVertices(grid, DefaultPlacement(), state.mesh.vertices);
        state.bases.push_back(state.bases.back() +
                              static_cast<std::uint32_t>(grid.positions.size()));
    } else if (state.triangulated < patches) {
        AppendInOrder(state.triangulated++, state.grids, state.bases, state.lines, state.mesh);
    }
    return state.triangulated == patches;
}

Mesh TeapotMeshBuild::Take() {
    Mesh mesh = std::move(FState->mesh);
    mesh.normalMap = TeapotNormalMap();
    return mesh;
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
        const std::size_t patchRows =
            (TeapotSurface().size() + kTeapotNormalMapColumns - 1) / kTeapotNormalMapColumns;
        auto all = std::make_shared<NormalMap>();
        all->width = kTeapotNormalMapColumns * kTeapotNormalMapSize;
        all->height = static_cast<int>(patchRows) * kTeapotNormalMapSize;
        all->squareSize = kTeapotNormalMapSize;
        all->makeTexels = [width = static_cast<std::size_t>(all->width),
                           height = static_cast<std::size_t>(all->height)] {
            const std::span<const BezierPatch> patches = TeapotSurface();
            std::vector<glm::vec3> texels(width * height);
            for (std::size_t p = 0; p < patches.size(); ++p) {
                const double orientation = PatchesFacingInward()[p] ? -1.0 : 1.0;
                const std::vector<glm::dvec3> normals = SampleNormals(patches[p]);
                const std::size_t left = (p % kTeapotNormalMapColumns) * kSize;
                const std::size_t bottom = (p / kTeapotNormalMapColumns) * kSize;
                for (std::size_t i = 0; i < kSize; ++i) {
                    for (std::size_t j = 0; j < kSize; ++j) {
                        texels[(bottom + i) * width + left + j] =
                            ToSceneFrame(orientation * normals[i * kSize + j]);
                    }
                }
            }
            return texels;
        };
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

glm::dvec3 TeapotMeshPoint(const glm::dvec3& dataPoint) {
    const Placement& placement = DefaultPlacement();
    return (ToSceneFrame(dataPoint) - placement.centre) * placement.scale;
}

std::span<const BezierPatch> TeapotSurface() {
    static const std::vector<BezierPatch> patches = LoadPatches();
    return patches;
}

}  // namespace geometry
