#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/teapot/BezierPatch.h"
#include "geometry/teapot/TeapotPatches.h"

namespace geometry {

// The most segments a patch's grid may have along either of its directions.
inline constexpr int kMaxTeapotSegments = 1000;

// Where the grid lines of one patch cross each of its parameters: rising from 0 to 1. Parameters
// are kept to multiples of 2^-24, at which 1 - t is exact, so that patches running along a shared
// edge in opposite directions can put the very same vertices on it.
struct PatchLines {
    std::vector<double> u{0.0, 1.0};
    std::vector<double> v{0.0, 1.0};
    bool operator==(const PatchLines&) const = default;
};
using TeapotGrids = std::array<PatchLines, kTeapotPatchCount>;

// The multiple of 2^-24 nearest to t.
double OnTeapotParameterGrid(double t);

// The teapot as a smooth-shaded triangle mesh in the scene frame, with a grid of its own for each
// patch: y up (lid on top), spout toward +x, handle toward -x, the axis of revolution of body and
// lid on the y axis. Whatever the grids, it is placed as the grid of 8 even segments per patch
// edge would be placed on its own: that grid's height centred on the origin, exactly 1 unit wide
// along x; so every grid puts the surface at the same place.
// Triangles are counter-clockwise seen from outside and normals point outward; normals agree
// across shared patch edges, and TeapotNormalMap() holds them for every pixel. The triangles go
// piece by piece (TeapotPiece; pieceIndexEnds says where each piece ends), and the insides of the
// pieces show only through TeapotOpenings(). Patch p's vertices follow those of the patches
// before it (in the order of TeapotPatchIndices()), vertex i * lines.v.size() + j at (u, v) =
// (lines.u[i], lines.v[j]). Patches sharing an edge must give it the same lines (seen from either
// side), or the surface cracks there. Throws std::invalid_argument for lines that do not rise
// from 0 to 1 or have more than kMaxTeapotSegments segments.
Mesh BuildTeapotMesh(const TeapotGrids& grids);

// Builds BuildTeapotMesh(grids) a bounded piece at a time: each Step() samples one patch, or
// sorts (a run or a stretch of a merge) or averages the normals of up to borderVerticesPerStep
// of the vertices on the patches' borders (the normals along shared edges made one), or places
// one patch's vertices, or adds one patch's triangles. The mesh is the one BuildTeapotMesh(grids)
// gives, bit for bit, whatever borderVerticesPerStep. The constructor throws as
// BuildTeapotMesh(grids) does.
class TeapotMeshBuild {
  public:
    static constexpr std::size_t kBorderVerticesPerStep = 65536;

    explicit TeapotMeshBuild(const TeapotGrids& grids,
                             std::size_t borderVerticesPerStep = kBorderVerticesPerStep);
    ~TeapotMeshBuild();
    TeapotMeshBuild(TeapotMeshBuild&&) noexcept;
    TeapotMeshBuild& operator=(TeapotMeshBuild&&) noexcept;

    // Does the next piece; true once the mesh is complete.
    bool Step();
    // The mesh, once Step() has said it is complete.
    Mesh Take();

  private:
    struct State;
    std::unique_ptr<State> FState;
};

// The teapot's patches, in the data frame, in the order of TeapotPatchIndices().
std::span<const BezierPatch> TeapotSurface();

// One int for each direction of each patch: entry 2p for patch p's u direction, 2p + 1 for its v.
using TeapotDirections = std::array<int, 2 * static_cast<std::size_t>(kTeapotPatchCount)>;

// The directions that must share their grid lines because patches share an edge along them:
// equal labels for such directions, and for each direction whether it runs against the one its
// label was first given to (where two patches run along a shared edge in opposite directions).
struct TeapotDirectionClasses {
    TeapotDirections label{};
    std::array<bool, 2 * static_cast<std::size_t>(kTeapotPatchCount)> reversed{};
};
const TeapotDirectionClasses& TeapotSegmentClasses();

// The teapot's outward unit normals in the frame of its meshes, sampled over each patch on a grid
// of kTeapotNormalMapSize x kTeapotNormalMapSize points, sample (i, j) at (u, v) = (i, j) /
// (kTeapotNormalMapSize - 1): fine enough that interpolating between samples strays from the
// surface's normal by far less than shading shows. Patch p's grid is the square of texels from
// column (p % kTeapotNormalMapColumns) * kTeapotNormalMapSize and row (p /
// kTeapotNormalMapColumns) * kTeapotNormalMapSize, v along its rows. The map is one object for
// every level; its texels are worked out anew each time they are asked for.
inline constexpr int kTeapotNormalMapSize = 64;
inline constexpr int kTeapotNormalMapColumns = 8;
const std::shared_ptr<const NormalMap>& TeapotNormalMap();

// Mesh units per unit of the data: the meshes are the data scaled by this (and turned and moved).
double TeapotMeshScale();
// A sphere about the mesh origin holding every mesh of the teapot, in mesh units.
double TeapotBoundingRadius();
// Where a point of the data (TeapotControlPoints()) lies in the frame of the meshes.
glm::dvec3 TeapotMeshPoint(const glm::dvec3& dataPoint);

}  // namespace geometry
