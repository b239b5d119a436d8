/*
 * Opens a font file with FreeType and answers metric questions by dividing font units by the em
 * size. The constructor acquires a library and a face that live as long as the object. Advance,
 * LeftSideBearing and Box first call Load, which fills the face's single glyph slot, and then read
 * that slot.
 */
#include "FreeTypeReference.h"

#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

namespace text_test {

// Defined here so that the header needs no FreeType include.
struct FreeTypeReference::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FreeTypeReference::FreeTypeReference(const std::string& filePath) : handles_(new Handles) {
    // The second call runs only if the library initialised. The destructor does not run for a
    // constructor that throws, so the handles are released here.
    if (FT_Init_FreeType(&handles_->library) != 0 ||
        FT_New_Face(handles_->library, filePath.c_str(), 0, &handles_->face) != 0) {
        FT_Done_FreeType(handles_->library);
        delete handles_;
        throw std::runtime_error("cannot open " + filePath);
    }
}

FreeTypeReference::~FreeTypeReference() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    FT_Done_Face(handles_->face);
    FT_Done_FreeType(handles_->library);
    delete handles_;
}

int FreeTypeReference::UnitsPerEm() const {
    return handles_->face->units_per_EM;
}

double FreeTypeReference::LineSpacing() const {
    return static_cast<double>(handles_->face->height) / UnitsPerEm();
}

bool FreeTypeReference::IsBold() const {
    return (handles_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool FreeTypeReference::IsItalic() const {
    return (handles_->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

// The loaded glyph stays valid until the next Load overwrites the slot. FT_LOAD_NO_SCALE keeps
// font units, so no pixel size has to be set. A character the font lacks maps to index 0, the
// missing-glyph shape, and is measured as that.
void FreeTypeReference::Load(char32_t character) const {
    const FT_UInt index = FT_Get_Char_Index(handles_->face, character);
    if (FT_Load_Glyph(handles_->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
        throw std::runtime_error("cannot load glyph");
    }
}

double FreeTypeReference::Advance(char32_t character) const {
    Load(character);
    return static_cast<double>(handles_->face->glyph->metrics.horiAdvance) / UnitsPerEm();
}

double FreeTypeReference::Kerning(char32_t left, char32_t right) const {
    FT_Vector kerning{0, 0};
    FT_Get_Kerning(handles_->face, FT_Get_Char_Index(handles_->face, left),
                   FT_Get_Char_Index(handles_->face, right), FT_KERNING_UNSCALED, &kerning);
    return static_cast<double>(kerning.x) / UnitsPerEm();
}

double FreeTypeReference::LeftSideBearing(char32_t character) const {
    Load(character);
    return static_cast<double>(handles_->face->glyph->metrics.horiBearingX) / UnitsPerEm();
}

GlyphBox FreeTypeReference::Box(char32_t character) const {
    Load(character);
    FT_BBox box;
    FT_Outline_Get_BBox(&handles_->face->glyph->outline, &box);
    const double em = UnitsPerEm();
    return {box.xMin / em, box.yMin / em, box.xMax / em, box.yMax / em};
}

}  // namespace text_test
