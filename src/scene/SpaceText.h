#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "scene/BaseSceneObject.h"
#include "scene/DetailLevels.h"
#include "scene/TextDetail.h"

namespace geometry {
class FontFace;  // how the text is made stays inside the scene library
}

namespace scene {

// The font of a solid text: its name and style choose the outlines. One em is one scene unit.
struct TGLTextFont {
    std::string Name = "Arial";
    bool Bold = false;
    bool Italic = false;
};

// Solid 3D text built from a font's outlines: the front face at z = 0, extruded toward -z by
// Extrusion; the first line's base line starts at the object's origin. Its curves are followed as
// closely as its size on screen needs (TextDetail); it holds its levels as DetailLevels do, a
// level not held yet built between frames where the view allows.
class TGLSpaceText : public TGLBaseSceneObject {
  public:
    TGLSpaceText();
    ~TGLSpaceText() override;

    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(std::vector<std::string> lines);
    const TGLTextFont& Font() const { return FFont; }
    void SetFont(const TGLTextFont& font);
    float Extrusion() const { return FExtrusion; }
    void SetExtrusion(float value);

    // The letters, lit, front faces only: they are closed solids.
    void CollectDrawing(DrawList& list, const DrawContext& context) override;

    // The level of detail the last frame's view wanted, and the level that frame drew.
    int LevelWanted() const { return FLevels.Wanted(); }
    int LevelDrawn() const { return FLevels.DrawnLevel(); }

  private:
    // The face and the box the text fills, read on first use after a change. If the font cannot
    // be had, the first call throws the reason and the text stays empty until it changes again.
    bool Prepare();
    const std::shared_ptr<const geometry::Mesh>& Level(int level, const DrawContext& context);
    void MeshChanged();

    std::vector<std::string> FLines;
    std::vector<std::u32string> FText;
    TGLTextFont FFont;
    // Kept while the font stays, so that other texts in it and the next mesh share the face.
    std::shared_ptr<const geometry::FontFace> FFace;
    float FExtrusion = 0.0f;
    bool FFailed = false;
    glm::vec3 FLow{0.0f};
    glm::vec3 FHigh{0.0f};
    DetailLevels FLevels{kTextDetailLevels, LevelOrder::FineToCoarse};
};

}  // namespace scene
