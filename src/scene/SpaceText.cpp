#include "scene/SpaceText.h"

#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMesh.h"
#include "geometry/text/Utf8.h"
#include "scene/DrawList.h"

namespace scene {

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
    FMesh.reset();
    StructureChanged();
}

const std::shared_ptr<const geometry::Mesh>& TGLSpaceText::Model() {
    if (!FMesh) {
        std::vector<std::u32string> lines;
        for (const std::string& line : FLines) {
            lines.push_back(geometry::Utf8ToUtf32(line));
        }
        try {
            if (!FFace) {
                FFace = geometry::SharedFontFace(FFont.Name,
                                                 geometry::FontStyle{FFont.Bold, FFont.Italic});
            }
            FMesh = std::make_shared<const geometry::Mesh>(
                geometry::BuildSpaceTextMesh(*FFace, lines, FExtrusion));
        } catch (...) {
            FMesh = std::make_shared<const geometry::Mesh>();
            throw;
        }
    }
    return FMesh;
}

void TGLSpaceText::CollectDrawing(DrawList& list, const DrawContext&) {
    const std::shared_ptr<const geometry::Mesh>& mesh = Model();
    if (!mesh->indices.empty()) {
        list.AddMesh(mesh, AbsoluteMatrix(), Faces::FrontOnly);
    }
}

}  // namespace scene
