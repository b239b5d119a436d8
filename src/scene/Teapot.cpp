#include "scene/Teapot.h"

#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawList.h"

namespace scene {

// The mesh is handed over afresh every frame, so the one drawn is chosen by the view.
void TGLTeapot::CollectDrawing(DrawList& list, const DrawContext& context) {
    const glm::mat4& model = AbsoluteMatrix();
    const int level = geometry::TeapotLevelFor(TeapotToleranceInView(model, context));
    // Culling spares a software renderer half the triangles where no back face can show.
    const std::shared_ptr<const geometry::Mesh>& mesh = FLevels.Level(
        level, [&](int wanted) { return SharedTeapotLevel(wanted, context.edges); },
        context.builds);
    list.AddMesh(mesh, model, TeapotFacesInView(model, context), FLevels.DrawnEdges());
}

}  // namespace scene
