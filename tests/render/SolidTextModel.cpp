/*
 * Lays a text out once, in the constructor, as closed polygons in em units with a bounding box per
 * glyph, and answers every later query from those. World points are turned back into em units and
 * tested by winding number, while a ray is reduced to a series of such point tests, one per depth
 * slice.
 */
#include "SolidTextModel.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

namespace rendertest {

namespace {

// Slices through the solid along z when casting a ray: fine enough that a ray crossing the solid
// moves far less than a pixel between two of them in this scene.
constexpr int kDepthSlices = 64;

// Nonzero winding number of a closed polygon around a point.
int WindingNumber(const std::vector<glm::vec2>& polygon, glm::vec2 point) {
    int winding = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const float side = (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
        // The half-open height test counts a vertex level with the point for one of its two edges
        // only, and skips horizontal edges.
        if (a.y <= point.y && b.y > point.y && side > 0.0f) {
            ++winding;
        } else if (a.y > point.y && b.y <= point.y && side < 0.0f) {
            --winding;
        }
    }
    return winding;
}

}  // namespace

SolidTextModel::SolidTextModel(const geometry::FontFace& face, const std::u32string& text,
                               glm::vec3 origin, glm::vec2 emSize, float depth)
    : FOrigin(origin), FEmSize(emSize), FDepth(depth) {
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) {
            // Kerning shifts the pen before the glyph is placed: after an advance of 0.6, a
            // kerning of -0.05 starts the second glyph at 0.55.
            pen += face.Kerning(text[i - 1], text[i]);
        }
        Glyph glyph;
        glyph.min = glm::vec2(std::numeric_limits<float>::max());
        glyph.max = glm::vec2(std::numeric_limits<float>::lowest());
        for (const geometry::Contour& contour : face.GlyphOutline(text[i])) {
            std::vector<glm::vec2> polygon;
            for (const geometry::ContourPoint& point : contour) {
                const glm::vec2 p = point.position + glm::vec2(pen, 0.0f);
                polygon.push_back(p);
                glyph.min = glm::min(glyph.min, p);
                glyph.max = glm::max(glyph.max, p);
            }
            glyph.contours.push_back(std::move(polygon));
        }
        // A character without contours stores no glyph, yet still advances the pen.
        if (!glyph.contours.empty()) {
            FGlyphs.push_back(std::move(glyph));
        }
        pen += face.AdvanceWidth(text[i]);
    }
}

bool SolidTextModel::ContainsEm(glm::vec2 em) const {
    for (const Glyph& glyph : FGlyphs) {
        if (em.x < glyph.min.x || em.y < glyph.min.y || em.x > glyph.max.x || em.y > glyph.max.y) {
            continue;
        }
        int winding = 0;
        for (const auto& contour : glyph.contours) {
            // Windings are summed over all contours before the test, so a hole wound against its
            // outline cancels it: 1 - 1 = 0, outside.
            winding += WindingNumber(contour, em);
        }
        if (winding != 0) {
            return true;
        }
    }
    return false;
}

bool SolidTextModel::FrontFaceContains(glm::vec2 world) const {
    return ContainsEm((world - glm::vec2(FOrigin)) / FEmSize);
}

bool SolidTextModel::Hits(const Ray& ray) const {
    // Such a ray runs parallel to the slices, and the division below needs a nonzero z.
    if (ray.direction.z == 0.0f) {
        return false;
    }
    for (int slice = 0; slice <= kDepthSlices; ++slice) {
        // Slice 0 is the front face and slice 64 the back, so 65 planes are tried.
        const float z = FOrigin.z - FDepth * static_cast<float>(slice) / kDepthSlices;
        const float t = (z - ray.origin.z) / ray.direction.z;
        // Planes at or behind the ray's origin don't count.
        if (t > 0.0f && FrontFaceContains(glm::vec2(ray.origin + t * ray.direction))) {
            return true;
        }
    }
    return false;
}

glm::vec2 SolidTextModel::FrontMin() const {
    glm::vec2 result(std::numeric_limits<float>::max());
    for (const Glyph& glyph : FGlyphs) {
        result = glm::min(result, glyph.min);
    }
    return glm::vec2(FOrigin) + result * FEmSize;
}

glm::vec2 SolidTextModel::FrontMax() const {
    glm::vec2 result(std::numeric_limits<float>::lowest());
    for (const Glyph& glyph : FGlyphs) {
        result = glm::max(result, glyph.max);
    }
    return glm::vec2(FOrigin) + result * FEmSize;
}

}  // namespace rendertest
