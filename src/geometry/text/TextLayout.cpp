/*
 * Moves a pen along each line: it is shifted by the kerning with the previous character, the glyph
 * is recorded there, then the advance is added. An empty line still gets a width, 0.
 */
#include "geometry/text/TextLayout.h"

namespace geometry {

TextLayout LayOutText(const FontFace& face, const std::vector<std::u32string>& lines) {
    TextLayout layout;
    const float lineSpacing = face.LineSpacing();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        glm::vec2 pen(0.0f, -static_cast<float>(line) * lineSpacing);
        const std::u32string& text = lines[line];
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0) {
                pen.x += face.Kerning(text[i - 1], text[i]);
            }
            layout.glyphs.push_back({text[i], pen});
            pen.x += face.AdvanceWidth(text[i]);
        }
        layout.lineWidths.push_back(pen.x);
    }
    return layout;
}

}  // namespace geometry
