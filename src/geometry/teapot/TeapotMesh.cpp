#include "geometry/teapot/TeapotMesh.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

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

// Point k of n along an edge, computed identically by every patch sharing the edge, whichever
// direction it runs there, so that shared edge vertices coincide exactly.
glm::dvec3 EdgeGridPoint(const EdgePoints& edge, int k, int n) {
    if (IsCollapsed(edge)) {
        return edge[0];
    }
    const EdgePoints reversed = Reversed(edge);
    if (Less(reversed, edge)) {
        return CubicBezierPoint(reversed, static_cast<double>(n - k) / n);
    }
    return CubicBezierPoint(edge, static_cast<double>(k) / n);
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

// Rows (constant u) run along v and have n.v segments; columns run along u and have n.u.
glm::dvec3 GridPosition(const BezierPatch& patch, int i, int j, PatchSegments n) {
    if (i == 0 || i == n.u) {
        return EdgeGridPoint(patch.Row(i == 0 ? 0 : 3), j, n.v);
    }
    if (j == 0 || j == n.v) {
        return EdgeGridPoint(patch.Column(j == 0 ? 0 : 3), i, n.u);
    }
    return patch.Position(static_cast<double>(i) / n.u, static_cast<double>(j) / n.v);
}

PatchGrid SamplePatch(const BezierPatch& patch, const glm::dvec3& centre, PatchSegments n) {
    PatchGrid grid;
    grid.flipped = FacesInward(patch, centre);
    const double orientation = grid.flipped ? -1.0 : 1.0;
    for (int i = 0; i <= n.u; ++i) {
        for (int j = 0; j <= n.v; ++j) {
            const double u = static_cast<double>(i) / n.u;
            const double v = static_cast<double>(j) / n.v;
            grid.positions.push_back(GridPosition(patch, i, j, n));
            grid.normals.push_back(orientation * glm::normalize(patch.Normal(u, v)));
        }
    }
    return grid;
}

int FindRoot(std::vector<int>& parents, int item) {
    while (parents[item] != item) {
        parents[item] = parents[parents[item]];
        item = parents[item];
    }
    return item;
}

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
    std::vector<int> parents(patches.size());
    std::iota(parents.begin(), parents.end(), 0);
    for (std::size_t a = 0; a < patches.size(); ++a) {
        for (std::size_t b = a + 1; b < patches.size(); ++b) {
            if (ShareAnEdge(patches[a], patches[b])) {
                parents[FindRoot(parents, static_cast<int>(b))] =
                    FindRoot(parents, static_cast<int>(a));
            }
        }
    }
    std::vector<int> pieces(patches.size());
    for (std::size_t p = 0; p < patches.size(); ++p) {
        pieces[p] = FindRoot(parents, static_cast<int>(p));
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

void AppendPatchTriangles(const PatchGrid& grid, std::uint32_t base, PatchSegments n,
                          std::vector<std::uint32_t>& indices) {
    const int stride = n.v + 1;
    for (int i = 0; i < n.u; ++i) {
        for (int j = 0; j < n.v; ++j) {
            const int a = i * stride + j;  // (u, v)
            const int b = a + stride;      // (u + du, v)
            const int c = b + 1;           // (u + du, v + dv)
            const int d = a + 1;           // (u, v + dv)
            AppendTriangle(grid, base, {a, b, c}, indices);
            AppendTriangle(grid, base, {a, c, d}, indices);
        }
    }
}

// The order the patches' triangles go in: first the lid, whose underside nothing outside can
// see (it lies above the gap it leaves at the rim); then the rest but the spout, whose inside
// shows only through that gap (the handle's ends and the spout's base lie inside the body); last
// the spout, whose inside shows through its tip.
enum class PatchOrder { Lid, Closed, Spout };

PatchOrder OrderOf(std::size_t patch) {
    if (patch >= kFirstLidPatch && patch < kFirstLidPatch + kLidPatchCount) {
        return PatchOrder::Lid;
    }
    if (patch >= kFirstSpoutPatch && patch < kFirstSpoutPatch + kSpoutPatchCount) {
        return PatchOrder::Spout;
    }
    return PatchOrder::Closed;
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

std::vector<PatchGrid> SampleTeapot(const std::vector<BezierPatch>& patches,
                                    const TeapotSegments& segments) {
    const glm::dvec3 centre = AxisCentre();
    std::vector<PatchGrid> grids;
    grids.reserve(patches.size());
    for (std::size_t patch = 0; patch < patches.size(); ++patch) {
        grids.push_back(SamplePatch(patches[patch], centre, segments[patch]));
    }
    return grids;
}

Mesh Triangulate(std::vector<PatchGrid> grids, const std::vector<BezierPatch>& patches,
                 const TeapotSegments& segments, const Placement& placement) {
    UnifySharedNormals(grids, ConnectedPieces(patches));
    Mesh mesh;
    mesh.vertices = ToSceneVertices(grids, placement);
    std::vector<std::uint32_t> bases(grids.size() + 1, 0);
    for (std::size_t patch = 0; patch < grids.size(); ++patch) {
        bases[patch + 1] = bases[patch] + static_cast<std::uint32_t>(grids[patch].positions.size());
    }
    for (const PatchOrder order : {PatchOrder::Lid, PatchOrder::Closed, PatchOrder::Spout}) {
        for (std::size_t patch = 0; patch < grids.size(); ++patch) {
            if (OrderOf(patch) == order) {
                AppendPatchTriangles(grids[patch], bases[patch], segments[patch], mesh.indices);
            }
        }
        if (order == PatchOrder::Lid) {
            mesh.sealedIndexCount = mesh.indices.size();
        } else if (order == PatchOrder::Closed) {
            mesh.closedIndexCount = mesh.indices.size();
        }
    }
    return mesh;
}

TeapotSegments Uniform(int n) {
    TeapotSegments segments;
    segments.fill({n, n});
    return segments;
}

// Where the default grid places the teapot: every level of detail stands there too.
const Placement& DefaultPlacement() {
    static const Placement placement =
        PlacementOf(SampleTeapot(LoadPatches(), Uniform(kDefaultTeapotSegments)));
    return placement;
}

}  // namespace

std::size_t TeapotTriangleCount(int segmentsPerPatchEdge) {
    RequireSegmentsInRange(segmentsPerPatchEdge);
    const auto n = static_cast<std::size_t>(segmentsPerPatchEdge);
    return 64 * n * n - 8 * n;
}

Mesh BuildTeapotMesh(int segmentsPerPatchEdge) {
    RequireSegmentsInRange(segmentsPerPatchEdge);
    const std::vector<BezierPatch> patches = LoadPatches();
    const TeapotSegments segments = Uniform(segmentsPerPatchEdge);
    std::vector<PatchGrid> grids = SampleTeapot(patches, segments);
    const Placement placement = PlacementOf(grids);
    return Triangulate(std::move(grids), patches, segments, placement);
}

Mesh BuildTeapotMesh(const TeapotSegments& segments) {
    for (const PatchSegments& n : segments) {
        if (n.u < 1 || n.v < 1 || n.u > kMaxTeapotSegments || n.v > kMaxTeapotSegments) {
            throw std::invalid_argument("teapot segments of a patch out of range");
        }
    }
    const std::vector<BezierPatch> patches = LoadPatches();
    return Triangulate(SampleTeapot(patches, segments), patches, segments, DefaultPlacement());
}

TeapotDirections TeapotSegmentClasses() {
    const std::span<const BezierPatch> patches = TeapotSurface();
    std::vector<int> parents(2 * patches.size());
    std::iota(parents.begin(), parents.end(), 0);
    // Rows 0 and 3 run along v (2p + 1), columns 0 and 3 along u (2p).
    constexpr std::array<int, 4> kDirectionOfEdge{1, 1, 0, 0};
    for (std::size_t a = 0; a < patches.size(); ++a) {
        for (std::size_t b = a + 1; b < patches.size(); ++b) {
            const auto edgesA = Edges(patches[a]);
            const auto edgesB = Edges(patches[b]);
            for (std::size_t ea = 0; ea < 4; ++ea) {
                for (std::size_t eb = 0; eb < 4; ++eb) {
                    if (!IsCollapsed(edgesA[ea]) &&
                        Canonical(edgesA[ea]) == Canonical(edgesB[eb])) {
                        parents[FindRoot(parents, static_cast<int>(2 * b) + kDirectionOfEdge[eb])] =
                            FindRoot(parents, static_cast<int>(2 * a) + kDirectionOfEdge[ea]);
                    }
                }
            }
        }
    }
    TeapotDirections classes{};
    for (std::size_t k = 0; k < classes.size(); ++k) {
        classes[k] = FindRoot(parents, static_cast<int>(k));
    }
    return classes;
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
        const Placement& placement = DefaultPlacement();
        return (ToSceneFrame(glm::dvec3(0.0, 0.0, lowest)).y - placement.centre.y) *
               placement.scale;
    }();
    return height;
}

std::span<const BezierPatch> TeapotSurface() {
    static const std::vector<BezierPatch> patches = LoadPatches();
    return patches;
}

}  // namespace geometry
