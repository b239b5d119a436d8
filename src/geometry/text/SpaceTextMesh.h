#pragma once

#include <string>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/text/FontFace.h"

namespace geometry {

// Solid text: the lines laid out as LayOutText does (one em to one unit, first base line through
// the origin), the front face at z = 0 and extruded `extrusion` units towards -z, its curves
// followed to within `tolerance` em. Throws FontError if a glyph cannot be read.
Mesh BuildSpaceTextMesh(const FontFace& face, const std::vector<std::u32string>& lines,
                        float extrusion, float tolerance = OutlineFlattener::kDefaultTolerance);

}  // namespace geometry
