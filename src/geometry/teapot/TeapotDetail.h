#pragma once

#include "geometry/teapot/TeapotMesh.h"

namespace geometry {

// Levels of detail of the teapot, chosen by how far its triangles may stray from its surface.
// Level k keeps within TeapotLevelTolerance(k) = 2^(-k / 2) mesh units (the teapot is 1 unit
// wide), so each level needs about 1.19 times the segments of the one before along each
// direction. Past kMaxDetailSegments along a direction a patch is not refined further: that is
// reached when the teapot is some ten thousand pixels wide on screen.
inline constexpr int kTeapotDetailLevels = 40;
inline constexpr int kMaxDetailSegments = 64;

double TeapotLevelTolerance(int level);
// The coarsest level within `tolerance`, clamped to [0, kTeapotDetailLevels - 1].
int TeapotLevelFor(double tolerance);

// The fewest grid lines, per patch and per direction, for which every triangle of
// BuildTeapotMesh(grids) stays within `tolerance` mesh units of the patch it is made from and the
// surface normal turns by at most a right angle within any segment, so that every triangle faces
// the way of the normals at its corners, however coarse the level. The lines are spaced by how
// the surface bends along them, closer where it bends more; patches sharing an edge share their
// lines along it, placed for the needs of all of them.
TeapotGrids TeapotGridsWithin(double tolerance);

}  // namespace geometry
