#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/text/FontFace.h"

namespace rendertest {

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Where one line of solid text is, worked out from the font's own glyph outlines and advances:
// the glyphs set from `origin` along the base line (pen moving by advance width and kerning),
// em units stretched by `emSize` on x and y, the front face in the plane z = origin.z and the
// solid reaching `depth` units toward -z. Used to tell which pixels must show text.
class SolidTextModel {
  public:
    SolidTextModel(const geometry::FontFace& face, const std::u32string& text, glm::vec3 origin,
                   glm::vec2 emSize, float depth);

    // True when the point of the front face's plane (world x and y) lies inside a glyph.
    bool FrontFaceContains(glm::vec2 world) const;
    // True when the ray meets the solid anywhere between its front and back faces.
    bool Hits(const Ray& ray) const;

    // The glyphs' bounding box on the front face, in world units.
    glm::vec2 FrontMin() const;
    glm::vec2 FrontMax() const;

  private:
    struct Glyph {
        std::vector<std::vector<glm::vec2>> contours;  // em units, pen position applied
        glm::vec2 min;
        glm::vec2 max;
    };

    bool ContainsEm(glm::vec2 em) const;

    std::vector<Glyph> FGlyphs;
    glm::vec3 FOrigin;
    glm::vec2 FEmSize;
    float FDepth;
};

}  // namespace rendertest
