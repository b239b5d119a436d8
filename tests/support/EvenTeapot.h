#pragma once

#include <vector>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotMesh.h"

namespace geometry {

// The teapot on even grids, `segments` segments along each direction of every patch: a mesh whose
// vertex i * (segments + 1) + j of each patch lies at (u, v) = (i, j) / segments, for the tests
// that count on a regular grid. The even grid of 8 segments is the one that places every grid.
inline Mesh EvenTeapotMesh(int segments) {
    std::vector<double> lines;
    for (int k = 0; k <= segments; ++k) {
        lines.push_back(OnTeapotParameterGrid(static_cast<double>(k) / segments));
    }
    TeapotGrids grids;
    grids.fill({lines, lines});
    return BuildTeapotMesh(grids);
}

}  // namespace geometry
