/*
 * Each step does one unit of work, the layout or the glyph at FNext, so a caller can pause between
 * steps.
 */
#include "geometry/text/SpaceTextMeshBuild.h"

#include <utility>

namespace geometry {

SpaceTextMeshBuild::SpaceTextMeshBuild(const FontFace& face, std::vector<std::u32string> lines,
                                       float extrusion, float tolerance)
    : FFace(face), FLines(std::move(lines)), FTolerance(tolerance), FExtruder(extrusion) {}

bool SpaceTextMeshBuild::Step() {
    if (!FLaidOut) {
        FGlyphs = LayOutText(FFace, FLines).glyphs;
        FLaidOut = true;
    } else if (FNext < FGlyphs.size()) {
        const PlacedGlyph& glyph = FGlyphs[FNext];
        // An entry already there is left alone: in "noon" the second o and n reuse outlines read
        // before.
        auto [entry, isNew] = FOutlines.try_emplace(glyph.character);
        if (isNew) {
            entry->second = FFace.GlyphOutline(glyph.character, FTolerance);
        }
        if (!entry->second.empty()) {
            FExtruder.AppendGlyph(Translated(entry->second, glyph.origin), FMesh);
        }
        ++FNext;
    }
    // Text without glyphs is complete after the first call; three glyphs take four.
    return FLaidOut && FNext == FGlyphs.size();
}

}  // namespace geometry
