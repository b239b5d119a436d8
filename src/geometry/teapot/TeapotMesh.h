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

// Eight segments per patch edge put 32 around the body: at the teapot's size on screen (about 170
// pixels across) its outline strays from the true curve by under half a pixel, and a software
// rasteriser, which pays for every triangle, draws it twice as fast as with twelve.
inline constexpr int kDefaultTeapotSegments = 8;
// With a single segment the four corners of each spout-tip patch lie on one line, so the
// coarsest useful grid has two.
inline constexpr int kMinTeapotSegments = 2;
inline constexpr int kMaxTeapotSegments = 1000;

// Triangles made by BuildTeapotMesh(n): each of the 32 patches is an n x n grid of quads, two
// triangles each, except that the 4 lid patches meeting at the top of the knob and the 4 bottom
// patches meeting at the centre of the base have one edge collapsed to a point, where each of
// their n edge quads keeps only one triangle: 64 n^2 - 8 n (9120 for n = 12). Throws like
// BuildTeapotMesh for n out of range.
std::size_t TeapotTriangleCount(int segmentsPerPatchEdge);

// The teapot as a smooth-shaded triangle mesh in the scene frame: y up (lid on top), spout toward
// +x, handle toward -x, the axis of revolution of body and lid on the y axis, the height centred
// on the origin, exactly 1 unit wide along x.
// Triangles are counter-clockwise seen from outside and normals point outward; normals agree
// across shared patch edges. The triangles go piece by piece (TeapotPiece; pieceIndexEnds says
// where each piece ends), and the insides of the pieces show only through TeapotOpenings().
// Vertices are stored patch by patch in the order of TeapotPatchIndices(), (n + 1)^2 per patch,
// vertex i * (n + 1) + j of a patch lying at (u, v) = (i / n, j / n). Throws
// std::invalid_argument for n outside [kMinTeapotSegments, kMaxTeapotSegments]. Placed by its own
// grid, it has no normal map.
Mesh BuildTeapotMesh(int segmentsPerPatchEdge = kDefaultTeapotSegments);

// Segments of one patch along its u and its v parameter.
struct PatchSegments {
    int u = 1;
    int v = 1;
    bool operator==(const PatchSegments&) const = default;
};
using TeapotSegments = std::array<PatchSegments, kTeapotPatchCount>;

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

// Evenly spaced lines: n.u segments along u and n.v along v for each patch.
TeapotGrids UniformTeapotGrids(const TeapotSegments& segments);

// The same teapot with a grid of its own for each patch: patch p's vertices follow those of the
// patches before it, vertex i * lines.v.size() + j at (u, v) = (lines.u[i], lines.v[j]). Patches
// sharing an edge must give it the same lines (seen from either side), or the surface cracks
// there. Placed exactly as BuildTeapotMesh() places it, whatever the grids, with
// TeapotNormalMap() for its normals. Throws
// std::invalid_argument for lines that do not rise from 0 to 1 or have more than
// kMaxTeapotSegments segments.
Mesh BuildTeapotMesh(const TeapotGrids& grids);
Mesh BuildTeapotMesh(const TeapotSegments& segments);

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
// kTeapotNormalMapColumns) * kTeapotNormalMapSize, v along its rows.
inline constexpr int kTeapotNormalMapSize = 64;
inline constexpr int kTeapotNormalMapColumns = 8;
const std::shared_ptr<const NormalMap>& TeapotNormalMap();

// Mesh units per unit of the data: the meshes are the data scaled by this (and turned and moved).
double TeapotMeshScale();
// A sphere about the mesh origin holding every mesh of the teapot, in mesh units.
double TeapotBoundingRadius();
// The height (y), in mesh units, of the plane of the ring-shaped gap between the lid's edge and
// the rim: the one opening of the teapot but the spout's tip. Nothing inside shows through it to
// an eye below that plane.
double TeapotGapHeight();
// Where a point of the data (TeapotControlPoints()) lies in the frame of the meshes.
glm::dvec3 TeapotMeshPoint(const glm::dvec3& dataPoint);

}  // namespace geometry
