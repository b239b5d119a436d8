#pragma once

#include <string>

namespace text_test {

struct GlyphBox {
    double xMin, yMin, xMax, yMax;
};

// Reads a font file with FreeType directly, in em units, to check the text code against.
class FreeTypeReference {
  public:
    explicit FreeTypeReference(const std::string& filePath);
    ~FreeTypeReference();
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    int UnitsPerEm() const;
    double LineSpacing() const;
    bool IsBold() const;
    bool IsItalic() const;
    double Advance(char32_t character) const;
    double Kerning(char32_t left, char32_t right) const;
    double LeftSideBearing(char32_t character) const;
    // Exact extent of the glyph's curves.
    GlyphBox Box(char32_t character) const;

  private:
    void Load(char32_t character) const;

    struct Handles;
    Handles* handles_;
};

}  // namespace text_test
