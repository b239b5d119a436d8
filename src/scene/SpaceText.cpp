/*
 * Turns lines of text into a solid mesh at the detail the view needs. Drawing goes through
 * Prepare, which loads the face, decodes the lines and computes their box; the box and the view
 * then pick a level, and FLevels supplies its mesh through a TextLevelBuild. The setters only drop
 * what was made, so the work waits for the next drawing. A filled FText marks the text as
 * prepared, and FFailed stops further tries until a change clears it.
 */
#include "scene/SpaceText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMeshBuild.h"
#include "geometry/text/TextLayout.h"
#include "geometry/text/Utf8.h"
#include "scene/DrawList.h"

namespace scene {

namespace {

// A level of the text's letters, a glyph at a time.
class TextLevelBuild : public LevelBuild {
  public:
    // FFace is declared before FBuild and so is initialised first: FBuild needs *FFace, and the
    // parameter has already been moved from.
    TextLevelBuild(std::shared_ptr<const geometry::FontFace> face, std::vector<std::u32string> text,
                   float extrusion, float tolerance, bool withEdges)
        : LevelBuild(withEdges),
          FFace(std::move(face)),
          FBuild(std::in_place, *FFace, std::move(text), extrusion, tolerance) {}

  private:
    bool MeshStep() override { return FBuild->Step(); }
    geometry::Mesh TakeMesh() override {
        geometry::Mesh mesh = FBuild->Take();
        FBuild.reset();  // the glyphs' outlines it was made from
        return mesh;
    }

    std::shared_ptr<const geometry::FontFace> FFace;  // kept for the build, which reads from it
    std::optional<geometry::SpaceTextMeshBuild> FBuild;
};

}  // namespace

TGLSpaceText::TGLSpaceText() = default;
TGLSpaceText::~TGLSpaceText() = default;

void TGLSpaceText::SetLines(std::vector<std::string> lines) {
    FLines = std::move(lines);
    MeshChanged();
}

void TGLSpaceText::SetFont(const TGLTextFont& font) {
    const bool outlinesChange =
        font.Name != FFont.Name || font.Bold != FFont.Bold || font.Italic != FFont.Italic;
    FFont = font;
    if (outlinesChange) {
        // Only a new name or style drops the face; setting an equal font keeps the levels, and a
        // failure too.
        FFace.reset();
        MeshChanged();
    }
}

void TGLSpaceText::SetExtrusion(float value) {
    FExtrusion = value;
    MeshChanged();
}

void TGLSpaceText::MeshChanged() {
    FLevels.Clear();
    FText.clear();
    FFailed = false;
    StructureChanged();
}

bool TGLSpaceText::Prepare() {
    if (FFailed) {
        return false;
    }
    // Already laid out, or no lines at all, in which case the font is never asked for.
    if (!FText.empty() || FLines.empty()) {
        return !FText.empty();
    }
    try {
        if (!FFace) {
            FFace =
                geometry::SharedFontFace(FFont.Name, geometry::FontStyle{FFont.Bold, FFont.Italic});
        }
        std::vector<std::u32string> text;
        for (const std::string& line : FLines) {
            text.push_back(geometry::Utf8ToUtf32(line));
        }
        // The box the glyphs may fill: each line's pen travel, from the first line's ascender
        // to the last one's descender, a little beyond for glyphs that overhang.
        const geometry::TextLayout layout = geometry::LayOutText(*FFace, text);
        const float width = layout.lineWidths.empty() ? 0.0f
                                                      : *std::max_element(layout.lineWidths.begin(),
                                                                          layout.lineWidths.end());
        const float lines = static_cast<float>(text.size());
        const float margin = 0.25f;
        // For two lines with descender -0.2 and line spacing 1.2, the lowest y is -0.2 - 1.2 -
        // 0.25 = -1.65. The depth reaches both ways, so the box holds whatever the extrusion's
        // sign.
        FLow = {-margin, FFace->Descender() - (lines - 1.0f) * FFace->LineSpacing() - margin,
                -std::abs(FExtrusion)};
        FHigh = {width + margin, FFace->Ascender() + margin, std::abs(FExtrusion)};
        FText = std::move(text);
    } catch (...) {
        FFailed = true;
        throw;
    }
    return true;
}

const std::shared_ptr<const geometry::Mesh>& TGLSpaceText::Level(int level,
                                                                 const DrawContext& context) {
    const auto begin = [this, &context](int wanted) -> std::shared_ptr<LevelBuild> {
        // The build gets its own copy of the text; FText must stay filled for later levels and as
        // the mark that Prepare is done.
        return std::make_shared<TextLevelBuild>(FFace, FText, FExtrusion,
                                                TextDetailTolerance(wanted), context.edges);
    };
    try {
        return FLevels.Level(level, begin, context.builds);
    } catch (...) {
        // From the next frame on Prepare returns false, so the same failure is not thrown at every
        // drawing.
        FFailed = true;
        throw;
    }
}

void TGLSpaceText::CollectDrawing(DrawList& list, const DrawContext& context) {
    if (!Prepare()) {
        return;
    }
    const glm::mat4& model = AbsoluteMatrix();
    const std::shared_ptr<const geometry::Mesh>& mesh =
        Level(TextDetailLevelInView(model, FLow, FHigh, context), context);
    if (!mesh->indices.empty()) {
        list.AddMesh(mesh, model, Faces::FrontOnly, FLevels.DrawnEdges());
    }
}

}  // namespace scene
