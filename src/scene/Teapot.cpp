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
    // only where the inside can show.
    const std::shared_ptr<const geometry::Mesh>& mesh = FLevels.Level(level);
    list.AddMesh(mesh, model, Faces::FrontAndShowingBack);
    AddTeapotInsideInView(list, *mesh, model, context);
}

}  // namespace scene
