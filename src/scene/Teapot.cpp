#include "scene/Teapot.h"

#include "geometry/teapot/TeapotMesh.h"
#include "scene/DrawList.h"

namespace scene {

namespace {

// The model every teapot draws: built when the first teapot is drawn, gone with the last one.
std::shared_ptr<const geometry::Mesh> SharedModel() {
    static std::weak_ptr<const geometry::Mesh> shared;
    std::shared_ptr<const geometry::Mesh> model = shared.lock();
    if (!model) {
        model = std::make_shared<const geometry::Mesh>(geometry::BuildTeapotMesh());
        shared = model;
    }
    return model;
}

}  // namespace

// The mesh is handed over afresh every frame, so the one drawn may be chosen by the view.
void TGLTeapot::CollectDrawing(DrawList& list, const DrawContext&) {
    if (!FModel) {
        FModel = SharedModel();
    }
    list.AddMesh(FModel, AbsoluteMatrix(), Faces::BothSides);
}

}  // namespace scene
