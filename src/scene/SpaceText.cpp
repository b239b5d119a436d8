#include "scene/SpaceText.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMeshBuild.h"
#include "geometry/text/TextLayout.h"
#include "geometry/text/Utf8.h"
#include "scene/BuildScheduler.h"
#include "scene/DrawList.h"

namespace scene {

namespace {

// A level of the text's letters, a glyph at a time.
class TextLevelBuild : public LevelBuild {
  public:
    TextLevelBuild(std::shared_ptr<const geometry::FontFace> face, std::vector<std::u32string> text,
                   float extrusion, float tolerance, bool withEdges)
        : LevelBuild(withEdges),
          FFace(std::move(face)),
          FBuild(*FFace, std::move(text), extrusion, tolerance) {}

  private:
    bool MeshStep() override { return FBuild.Step(); }
    geometry::Mesh TakeMesh() override { return FBuild.Take(); }

    std::shared_ptr<const geometry::FontFace> FFace;  // kept for the build, which reads from it
    geometry::SpaceTextMeshBuild FBuild;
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
        FFace.reset();
        MeshChanged();
    }
}

void TGLSpaceText::SetExtrusion(float value) {
    FExtrusion = value;
    MeshChanged();
}

void TGLSpaceText::MeshChanged() {
    FLevels = {};
    FLevelDrawn = -1;
    FText.clear();
    FFailed = false;
    StructureChanged();
}

bool TGLSpaceText::Prepare() {
    if (FFailed) {
        return false;
    }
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

const LevelBuild& TGLSpaceText::Level(int level, const DrawContext& context) {
    std::shared_ptr<LevelBuild>& build = FLevels.at(static_cast<std::size_t>(level));
    if (!build) {
        build = std::make_shared<TextLevelBuild>(FFace, FText, FExtrusion,
                                                 TextDetailTolerance(level), context.outlines);
    }
    if (!build->Ended()) {
        if (FLevelDrawn < 0 || context.builds == nullptr) {
            build->Finish();
        } else {
            context.builds->Add(build);
        }
    }
    if (build->Failed()) {
        FFailed = true;
        build->ThrowIfFailed();
    }
    if (build->Ended()) {
        FLevelDrawn = level;
    }
    // Only the level drawn, its neighbours and the one wanted are kept: zooming through the
    // others builds each once on the way, and a build no longer wanted is dropped.
    for (int other = 0; other < kTextDetailLevels; ++other) {
        if (std::abs(other - FLevelDrawn) > 1 && other != level) {
            FLevels.at(static_cast<std::size_t>(other)).reset();
        }
    }
    FLevelDrawn = NearestBuilt(level);
    return *FLevels.at(static_cast<std::size_t>(FLevelDrawn));
}

int TGLSpaceText::NearestBuilt(int level) const {
    int nearest = FLevelDrawn;
    for (int other = FLevelDrawn - 1; other <= FLevelDrawn + 1; ++other) {
        const std::shared_ptr<LevelBuild>& held = other >= 0 && other < kTextDetailLevels
                                                      ? FLevels.at(static_cast<std::size_t>(other))
                                                      : nullptr;
        if (held && held->Ended() && !held->Failed() &&
            std::abs(other - level) < std::abs(nearest - level)) {
            nearest = other;
        }
    }
    return nearest;
}

void TGLSpaceText::CollectDrawing(DrawList& list, const DrawContext& context) {
    if (!Prepare()) {
        return;
    }
    const glm::mat4& model = AbsoluteMatrix();
    FLevelWanted = TextDetailLevelInView(model, FLow, FHigh, context);
    const LevelBuild& drawn = Level(FLevelWanted, context);
    if (!drawn.Mesh()->indices.empty()) {
        list.AddMesh(drawn.Mesh(), model, Faces::FrontOnly, drawn.Edges());
    }
}

}  // namespace scene
