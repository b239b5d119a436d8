#include "scene/SpaceText.h"

#include "geometry/text/FontFace.h"
#include "geometry/text/SpaceTextMesh.h"
#include "geometry/text/Utf8.h"
#include "scene/SceneVisitor.h"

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
        MeshChanged();
    }
}

void TGLSpaceText::SetExtrusion(float value) {
    FExtrusion = value;
    MeshChanged();
}

void TGLSpaceText::MeshChanged() {
    FMesh.reset();
    ++FMeshVersion;
    StructureChanged();
}

const geometry::Mesh& TGLSpaceText::Mesh() {
    if (!FMesh) {
        FMesh.emplace();  // stays empty if building fails
        std::vector<std::u32string> lines;
        for (const std::string& line : FLines) {
            lines.push_back(geometry::Utf8ToUtf32(line));
        }
        const geometry::FontFace face(FFont.Name, geometry::FontStyle{FFont.Bold, FFont.Italic});
        *FMesh = geometry::BuildSpaceTextMesh(face, lines, FExtrusion);
    }
    return *FMesh;
}

void TGLSpaceText::Accept(SceneVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace scene
