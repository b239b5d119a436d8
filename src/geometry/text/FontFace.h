#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geometry/text/FontError.h"
#include "geometry/text/Outline.h"
#include "geometry/text/OutlineFlattener.h"

namespace geometry {

struct FontStyle {
    bool bold = false;
    bool italic = false;
};

// A scalable outline font face found through the system's font configuration. All metrics and
// outlines are in em units: one em is 1.0. Reading glyphs goes through the face's single glyph
// slot, so one FontFace must not be used from several threads at once.
class FontFace {
  public:
    // Throws FontError if no scalable face of the family (or of a family the configuration names
    // as its substitute, like a metric-compatible clone) is installed, or it cannot be opened.
    explicit FontFace(std::string_view family, FontStyle style = {});
    ~FontFace();
    FontFace(FontFace&&) noexcept;
    FontFace& operator=(FontFace&&) noexcept;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& RequestedFamily() const;
    // The family of the face actually opened, e.g. a metric-compatible substitute.
    const std::string& FamilyName() const;
    const std::string& FilePath() const;

    int UnitsPerEm() const;
    // Distance between the base lines of consecutive lines of text.
    float LineSpacing() const;
    float Ascender() const;
    // Negative: below the base line.
    float Descender() const;

    // The glyph's contours relative to its origin on the base line, its curves followed to
    // within `tolerance` em. Characters the face lacks get its missing-glyph shape. Throws
    // FontError if the glyph cannot be read.
    Outline GlyphOutline(char32_t character,
                         float tolerance = OutlineFlattener::kDefaultTolerance) const;
    float AdvanceWidth(char32_t character) const;
    // Pair adjustment between two neighbouring characters, 0 where the face has none.
    float Kerning(char32_t left, char32_t right) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

// The face of the family and style, looked up and opened once and shared for as long as anyone
// holds it: texts in the same font read their glyphs from one face. Throws as FontFace does; a
// failure is not remembered, so the next call looks again.
std::shared_ptr<const FontFace> SharedFontFace(std::string_view family, FontStyle style = {});

}  // namespace geometry
