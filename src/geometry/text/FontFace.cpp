/*
 * Reads glyph outlines and metrics from an installed font through FreeType and converts them from
 * font units to em. The constructor has LocateFont() pick a file, then starts a FreeType library
 * and opens the face in it; both live in Impl for as long as the object does. For an outline, the
 * glyph is loaded into the face's slot and FreeType walks its contours, calling four callbacks
 * that pass scaled points to an OutlineFlattener. SharedFontFace() hands out one face per family
 * and style while somebody holds it.
 */
#include "geometry/text/FontFace.h"

#include <cstdio>
#include <map>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "geometry/text/FontLocator.h"
#include "geometry/text/OutlineFlattener.h"

namespace geometry {

namespace {

// Outlines in font units, exactly as designed.
constexpr FT_Int32 kUnscaledLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// FT_Error_String() returns null when FreeType was built without its error texts, so the bare
// number is the fallback.
std::string Describe(FT_Error error) {
    if (const char* text = FT_Error_String(error)) {
        return text;
    }
    return "FreeType error " + std::to_string(error);
}

std::string CodePoint(char32_t character) {
    char text[16];
    // Pads to at least four hex digits: 'A' gives U+0041, while 0x1F600 keeps its five. Even eight
    // digits fit the buffer, taking 11 characters with the terminator.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

// Passed to the callbacks as FreeType's user pointer. The scale is one over the units per em, so
// with 2048 units a coordinate of 1024 becomes 0.5.
struct DecomposeTarget {
    OutlineFlattener flattener;
    float scale;

    glm::vec2 ToEm(const FT_Vector* point) const {
        return {static_cast<float>(point->x) * scale, static_cast<float>(point->y) * scale};
    }
};

DecomposeTarget& TargetOf(void* user) {
    return *static_cast<DecomposeTarget*>(user);
}

// Returning 0 tells FreeType to go on, here and in the three callbacks below; any other value
// would end the walk and become the result of FT_Outline_Decompose().
int OnMoveTo(const FT_Vector* to, void* user) {
    DecomposeTarget& target = TargetOf(user);
    target.flattener.MoveTo(target.ToEm(to));
    return 0;
}

int OnLineTo(const FT_Vector* to, void* user) {
    DecomposeTarget& target = TargetOf(user);
    target.flattener.LineTo(target.ToEm(to));
    return 0;
}

// FreeType passes no start point: the curve begins where the previous segment ended.
int OnConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    DecomposeTarget& target = TargetOf(user);
    target.flattener.ConicTo(target.ToEm(control), target.ToEm(to));
    return 0;
}

int OnCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
              void* user) {
    DecomposeTarget& target = TargetOf(user);
    target.flattener.CubicTo(target.ToEm(control1), target.ToEm(control2), target.ToEm(to));
    return 0;
}

}  // namespace

struct FontFace::Impl {
    std::string requestedFamily;
    FontLocation location;
    // Members are destroyed in reverse order, so the face is closed before its library. The other
    // way round, FT_Done_FreeType() would already have destroyed the face that FT_Done_Face() is
    // then given.
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw FontError("Font \"" + requestedFamily + "\": " + reason);
    }

    // Both operands become float first, as an integer division would cut 1536 / 2048 to 0 instead
    // of 0.75. The constructor has ruled out a zero divisor.
    float ToEm(FT_Pos units) const {
        return static_cast<float>(units) / static_cast<float>(face->units_per_EM);
    }

    // A character the face lacks gives index 0, the missing glyph, not an error, so it is loaded
    // and measured like any other.
    FT_UInt GlyphIndex(char32_t character) const {
        return FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(character));
    }

    // Overwrites the face's glyph slot, so the result must be read before the next load.
    void LoadGlyph(char32_t character) const {
        if (const FT_Error error =
                FT_Load_Glyph(face.get(), GlyphIndex(character), kUnscaledLoad)) {
            Fail("glyph " + CodePoint(character) + " cannot be read: " + Describe(error));
        }
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            Fail("glyph " + CodePoint(character) + " cannot be read: it has no outline");
        }
    }
};

FontFace::FontFace(std::string_view family, FontStyle style) : FImpl(std::make_unique<Impl>()) {
    // Set before anything can call Fail(), whose message quotes it.
    FImpl->requestedFamily = family;
    FImpl->location = LocateFont(family, style);

    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        FImpl->Fail("FreeType cannot start: " + Describe(error));
    }
    // Ownership passes to Impl before the next step that can fail, so a throw from there on still
    // releases the library; the face below is handled alike.
    FImpl->library.reset(library);

    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, FImpl->location.filePath.c_str(),
                                           FImpl->location.faceIndex, &face)) {
        FImpl->Fail("cannot open \"" + FImpl->location.filePath + "\": " + Describe(error));
    }
    FImpl->face.reset(face);
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FImpl->Fail("no scalable outline face found");
    }
}

// Defaulted here and not in the header because destroying the unique_ptr needs the complete Impl.
// A moved-from face has no Impl left, so it may only be destroyed or assigned to.
FontFace::~FontFace() = default;
FontFace::FontFace(FontFace&&) noexcept = default;
FontFace& FontFace::operator=(FontFace&&) noexcept = default;

const std::string& FontFace::RequestedFamily() const {
    return FImpl->requestedFamily;
}
const std::string& FontFace::FamilyName() const {
    return FImpl->location.family;
}
const std::string& FontFace::FilePath() const {
    return FImpl->location.filePath;
}

int FontFace::UnitsPerEm() const {
    return FImpl->face->units_per_EM;
}
float FontFace::LineSpacing() const {
    return FImpl->ToEm(FImpl->face->height);
}
float FontFace::Ascender() const {
    return FImpl->ToEm(FImpl->face->ascender);
}
float FontFace::Descender() const {
    return FImpl->ToEm(FImpl->face->descender);
}

Outline FontFace::GlyphOutline(char32_t character, float tolerance) const {
    FImpl->LoadGlyph(character);
    DecomposeTarget target{OutlineFlattener(tolerance), 1.0f / static_cast<float>(UnitsPerEm())};
    // The two zeros are the shift and delta FreeType would apply to coordinates; the points arrive
    // in plain font units and ToEm() does all the scaling.
    const FT_Outline_Funcs callbacks{OnMoveTo, OnLineTo, OnConicTo, OnCubicTo, 0, 0};
    if (const FT_Error error =
            FT_Outline_Decompose(&FImpl->face->glyph->outline, &callbacks, &target)) {
        FImpl->Fail("glyph " + CodePoint(character) + " cannot be read: " + Describe(error));
    }
    return target.flattener.Finish();
}

// With kUnscaledLoad the advance comes in font units, as ToEm() expects; a scaled load would give
// 16.16 fixed-point pixels.
float FontFace::AdvanceWidth(char32_t character) const {
    FT_Fixed advance = 0;
    if (const FT_Error error = FT_Get_Advance(FImpl->face.get(), FImpl->GlyphIndex(character),
                                              kUnscaledLoad, &advance)) {
        FImpl->Fail("glyph " + CodePoint(character) + " cannot be read: " + Describe(error));
    }
    return FImpl->ToEm(advance);
}

// An error counts as no kerning instead of throwing, unlike in the other glyph queries.
// FT_KERNING_UNSCALED keeps font units, so -100 in a face of 1000 units per em gives -0.1.
float FontFace::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(FImpl->face)) {
        return 0.0f;
    }
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(FImpl->face.get(), FImpl->GlyphIndex(left), FImpl->GlyphIndex(right),
                       FT_KERNING_UNSCALED, &kerning) != 0) {
        return 0.0f;
    }
    return FImpl->ToEm(kerning.x);
}

std::shared_ptr<const FontFace> SharedFontFace(std::string_view family, FontStyle style) {
    // Only faces that someone still holds are kept, so the registry frees what it is not asked
    // for; its few entries are the families and styles of the texts shown.
    static std::map<std::tuple<std::string, bool, bool>, std::weak_ptr<const FontFace>> open;
    // A new key gets an empty weak_ptr, whose lock() is null just like that of an expired one, so
    // both cases open the face below. The entry is assigned only after the constructor has
    // succeeded.
    std::weak_ptr<const FontFace>& entry = open[{std::string(family), style.bold, style.italic}];
    std::shared_ptr<const FontFace> face = entry.lock();
    if (!face) {
        face = std::make_shared<const FontFace>(family, style);
        entry = face;
    }
    return face;
}

}  // namespace geometry
