#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "geometry/text/FontFace.h"

namespace geometry {

struct PlacedGlyph {
    char32_t character;
    glm::vec2 origin;  // pen position on the base line, in em
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    // Pen travel of each line: the sum of its advance widths and kerning.
    std::vector<float> lineWidths;
};

// Sets lines of text with the face's metrics, one em to one unit. The first base line starts at
// the origin and each further one lies one line spacing lower; glyphs keep the side bearings the
// font gives them. Characters without a shape, like spaces, are placed too: they only advance.
TextLayout LayOutText(const FontFace& face, const std::vector<std::u32string>& lines);

}  // namespace geometry
