/*
 * Lays out the lines, fetches an outline for each distinct character, moves a copy to every
 * glyph's origin and extrudes them all into one mesh.
 */
#include "geometry/text/SpaceTextMesh.h"

#include <map>

#include "geometry/text/TextExtruder.h"
#include "geometry/text/TextLayout.h"

namespace geometry {

Mesh BuildSpaceTextMesh(const FontFace& face, const std::vector<std::u32string>& lines,
                        float extrusion, float tolerance) {
    std::map<char32_t, Outline> outlines;  // each character is read from the font once
    std::vector<Outline> placed;
    for (const PlacedGlyph& glyph : LayOutText(face, lines).glyphs) {
        // Empty outlines are cached too, so a character without contours is not read again.
        auto [entry, isNew] = outlines.try_emplace(glyph.character);
        if (isNew) {
            entry->second = face.GlyphOutline(glyph.character, tolerance);
        }
        if (!entry->second.empty()) {
            // Translated takes its outline by value, so the cached one stays at the origin for
            // reuse.
            placed.push_back(Translated(entry->second, glyph.origin));
        }
    }
    return TextExtruder(extrusion).Extrude(placed);
}

}  // namespace geometry
