/*
 * Resolves a family name and style to a font file and face index through Fontconfig. LocateFont
 * builds a request pattern, lets the configuration rewrite it, and notes which family names count
 * as a real answer. It then walks the sorted candidates and returns the first scalable one that
 * carries such a name. Without that filter a request for an absent family would quietly yield a
 * fallback face.
 */
#include "geometry/text/FontLocator.h"

#include <memory>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace geometry {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
// Destroying the set also releases its patterns, so pointers taken from it are valid only while
// the set lives.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* AsFc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

[[noreturn]] void ThrowNotFound(const std::string& family, const std::string& detail) {
    throw FontError("Font \"" + family + "\": no scalable outline face found" + detail);
}

PatternPtr MakeRequest(const std::string& family, FontStyle style) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) {
        ThrowNotFound(family, " (out of memory)");
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // This only ranks candidates, as do weight and slant; the sorted list can still hold bitmap
    // fonts, hence the later IsScalable check.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

// After configuration substitution the requested family and the families that alias rules put
// in its place (metric-compatible clones and the like) are bound strongly; the generic defaults
// that every request gets appended are bound weakly.
std::vector<std::string> StronglyBoundFamilies(const FcPattern* pattern) {
    // The names are copied because the strings belong to the pattern, which LocateFont goes on to
    // modify.
    std::vector<std::string> families;
    FcValue value;
    FcValueBinding binding;
    for (int id = 0;
         FcPatternGetWithBinding(pattern, FC_FAMILY, id, &value, &binding) == FcResultMatch; ++id) {
        if (binding != FcValueBindingWeak && value.type == FcTypeString) {
            families.emplace_back(reinterpret_cast<const char*>(value.u.s));
        }
    }
    return families;
}

// A font that does not state the property counts as not scalable.
bool IsScalable(const FcPattern* font) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

// A font may list several family names, such as localised ones, so each is compared, ignoring
// case.
bool HasFamilyAmong(const FcPattern* font, const std::vector<std::string>& families) {
    FcChar8* name = nullptr;
    for (int id = 0; FcPatternGetString(font, FC_FAMILY, id, &name) == FcResultMatch; ++id) {
        for (const std::string& family : families) {
            if (FcStrCmpIgnoreCase(name, AsFc(family)) == 0) {
                return true;
            }
        }
    }
    return false;
}

std::string StringOf(const FcPattern* font, const char* object) {
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, object, 0, &text) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(text);
}

// If the property is missing, the result stays 0, the first face in the file.
int IntegerOf(const FcPattern* font, const char* object) {
    int number = 0;
    FcPatternGetInteger(font, object, 0, &number);
    return number;
}

}  // namespace

FontLocation LocateFont(std::string_view familyView, FontStyle style) {
    const std::string family(familyView);
    if (!FcInit()) {
        ThrowNotFound(family, " (the font configuration cannot be loaded)");
    }
    PatternPtr request = MakeRequest(family, style);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    // Read after the substitution, so that families brought in by alias rules are accepted too.
    const std::vector<std::string> acceptable = StronglyBoundFamilies(request.get());
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    // The FcFalse turns trimming off: trimming drops fonts that add no new characters to those
    // before them, which could remove the wanted family.
    FontSetPtr candidates(FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result));
    if (!candidates || candidates->nfont == 0) {
        ThrowNotFound(family, " (no fonts are installed)");
    }
    for (int i = 0; i < candidates->nfont; ++i) {
        const FcPattern* font = candidates->fonts[i];
        if (IsScalable(font) && HasFamilyAmong(font, acceptable)) {
            return {StringOf(font, FC_FILE), IntegerOf(font, FC_INDEX), StringOf(font, FC_FAMILY)};
        }
    }
    // The list is known not to be empty here, so its first entry can be named as the nearest
    // match.
    ThrowNotFound(family, " (the nearest installed family is \"" +
                              StringOf(candidates->fonts[0], FC_FAMILY) + "\")");
}

}  // namespace geometry
