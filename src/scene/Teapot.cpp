#include "scene/Teapot.h"

#include "geometry/teapot/TeapotMesh.h"
#include "scene/DrawList.h"
#include "scene/SharedGeometry.h"

namespace scene {

// The mesh is handed over afresh every frame, so the one drawn may be chosen by the view.
void TGLTeapot::CollectDrawing(DrawList& list, const DrawContext&) {
    if (!FModel) {
        // Every teapot draws the same model.
        static std::weak_ptr<const geometry::Mesh> shared;
        FModel = SharedGeometry(shared, [] { return geometry::BuildTeapotMesh(); });
    }
    list.AddMesh(FModel, AbsoluteMatrix(), Faces::BothSides);
}

}  // namespace scene
