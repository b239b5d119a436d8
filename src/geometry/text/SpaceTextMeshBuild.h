#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/text/FontFace.h"
#include "geometry/text/TextExtruder.h"
#include "geometry/text/TextLayout.h"

namespace geometry {

// Builds the mesh of BuildSpaceTextMesh a glyph at a time: the first Step() lays out the text,
// each further one reads a glyph's outline (once for each character) and adds its solid. The mesh
// is the one BuildSpaceTextMesh gives, bit for bit. Step() throws FontError if a glyph cannot be
// read. The face must outlive the build.
class SpaceTextMeshBuild {
  public:
    SpaceTextMeshBuild(const FontFace& face, std::vector<std::u32string> lines, float extrusion,
                       float tolerance);

    // Does the next piece; true once the mesh is complete.
    bool Step();
    // The mesh, once Step() has said it is complete.
    Mesh Take() { return std::move(FMesh); }

  private:
    const FontFace& FFace;
    std::vector<std::u32string> FLines;
    float FTolerance;
    TextExtruder FExtruder;
    bool FLaidOut = false;
    std::vector<PlacedGlyph> FGlyphs;
    std::size_t FNext = 0;
    std::map<char32_t, Outline> FOutlines;  // each character is read from the font once
    Mesh FMesh;
};

}  // namespace geometry
