/*
 * Runs the stepwise build to its end in one call, so there is a single implementation of the mesh
 * building.
 */
#include "geometry/text/SpaceTextMesh.h"

#include "geometry/text/SpaceTextMeshBuild.h"

namespace geometry {

Mesh BuildSpaceTextMesh(const FontFace& face, const std::vector<std::u32string>& lines,
                        float extrusion, float tolerance) {
    SpaceTextMeshBuild build(face, lines, extrusion, tolerance);
    while (!build.Step()) {
    }
    return build.Take();
}

}  // namespace geometry
