#pragma once

#include <vector>

#include "geometry/Mesh.h"
#include "geometry/text/Outline.h"

namespace geometry {

// Builds solid text from glyph outlines that are already placed where they belong: the filled
// front face at z = 0 facing +z, the same face at z = -depth facing -z, and side walls between
// them that are smooth along curves and creased at corners. Each glyph is a solid of its own, so
// neighbours that overlap through kerning or contours of one glyph that touch do no harm.
// Outlines that cannot be filled (not numbers, collapsed contours) are left out, never fatal.
class TextExtruder {
  public:
    // A depth that is not a positive number gives flat text: front and back face only.
    explicit TextExtruder(float depth);

    float Depth() const { return FDepth; }

    Mesh Extrude(const std::vector<Outline>& glyphs) const;
    // Returns false, leaving the mesh as it was, if the glyph has nothing that can be filled.
    bool AppendGlyph(const Outline& glyph, Mesh& mesh) const;

  private:
    float FDepth;
};

}  // namespace geometry
