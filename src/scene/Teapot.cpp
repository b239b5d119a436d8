#include "scene/Teapot.h"

#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawList.h"
#include "scene/TeapotInside.h"

namespace scene {

// The mesh is handed over afresh every frame, so the one drawn is chosen by the view.
void TGLTeapot::CollectDrawing(DrawList& list, const DrawContext& context) {
    const glm::mat4& model = AbsoluteMatrix();
    const int level = geometry::TeapotLevelFor(TeapotToleranceInView(model, context));
    // Culling spares a software renderer half the triangles; their back faces are drawn again
    // only where the inside can show, found beside the outline from the mesh's edges.
    const std::shared_ptr<const geometry::Mesh>& mesh = FLevels.Level(
        level, [&](int wanted) { return SharedTeapotLevel(wanted, true); }, context.builds);
    list.AddMesh(mesh, model, Faces::FrontAndShowingBack, FLevels.DrawnEdges());
    AddTeapotInsideInView(list, *mesh, model, context);
}

}  // namespace scene
