#include "scene/Teapot.h"

#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawList.h"
#include "scene/TeapotInside.h"

namespace scene {

// The mesh is handed over afresh every frame, so the one drawn is chosen by the view.
void TGLTeapot::CollectDrawing(DrawList& list, const DrawContext& context) {
    const glm::mat4& model = AbsoluteMatrix();
    const int level = geometry::TeapotLevelFor(TeapotToleranceInView(model, context));
    // The renderer hands a software rasteriser only the triangles that can show: the back faces
    // where the inside can, and beside the outline, which it finds from the mesh's edges.
    const std::shared_ptr<const geometry::Mesh>& mesh =
        FLevels.Level(level, SharedTeapotLevel, context.builds);
    list.AddMesh(mesh, model, Faces::FrontAndShowingBack, FLevels.DrawnEdges());
    AddTeapotInsideInView(list, *mesh, model, context);
}

}  // namespace scene
