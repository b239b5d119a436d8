#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Mesh.h"

namespace geometry {

// Across a triangle whose corners' normals differ by more than this, the surface turns so fast
// that a band of it lit or dark may be narrower than a pixel: there a renderer shades each pixel
// from more than one point of the surface.
inline constexpr double kSharpTurnDegrees = 35.0;

// Whether the surface turns sharply across each triangle of `mesh`: by more than
// kSharpTurnDegrees between the normals at two of its corners. One per triangle.
std::vector<std::uint8_t> SharplyTurning(const Mesh& mesh);

// The mesh's indices in the order a renderer draws them, with the triangles `sharp` marks after
// the others, each kind in the mesh's own order; `plainCount` is told where the sharp ones start.
std::vector<std::uint32_t> PlainThenSharp(const Mesh& mesh, const std::vector<std::uint8_t>& sharp,
                                          std::size_t& plainCount);

}  // namespace geometry
