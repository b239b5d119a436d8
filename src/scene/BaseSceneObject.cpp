/*
 * Keeps a tree of transforms and computes their matrices only when asked. A coordinate change
 * comes in through TransformationChanged, which marks the node's local matrix and the absolute
 * matrices of its whole subtree stale, then notifies the scene; the next AbsoluteMatrix call
 * rebuilds what it needs, up through the parents. SetScene hands the scene pointer down the tree;
 * it is null outside a scene, and then nobody is notified.
 */
#include "scene/BaseSceneObject.h"

#include "scene/Orientation.h"
#include "scene/Scene.h"

namespace scene {

TGLBaseSceneObject::TGLBaseSceneObject()
    : FPosition({0, 0, 0, 1}, [this] { TransformationChanged(); }),
      FDirection({0, 0, 1, 0}, [this] { TransformationChanged(); }),
      FUp({0, 1, 0, 0}, [this] { TransformationChanged(); }),
      FScale({1, 1, 1, 0}, [this] { TransformationChanged(); }) {}

TGLBaseSceneObject::~TGLBaseSceneObject() {
    // Children first, last added first; none of them notifies a scene on the way out.
    for (auto& child : FChildren) {
        child->FScene = nullptr;
    }
    // std::vector does not specify the order in which it destroys its elements, so they are popped
    // one by one.
    while (!FChildren.empty()) {
        FChildren.pop_back();
    }
}

void TGLBaseSceneObject::Roll(float angle) {
    FUp.SetPoint(RolledUp(FDirection.AsVector3(), FUp.AsVector3(), angle));
}

void TGLBaseSceneObject::AddChild(std::unique_ptr<TGLBaseSceneObject> child) {
    child->FParent = this;
    child->SetScene(FScene);
    // The child may have cached an absolute matrix while it had no parent.
    child->InvalidateAbsolute();
    FChildren.push_back(std::move(child));
    StructureChanged();
}

void TGLBaseSceneObject::SetScene(TGLScene* scene) {
    FScene = scene;
    for (auto& child : FChildren) {
        child->SetScene(scene);
    }
}

const glm::mat4& TGLBaseSceneObject::LocalMatrix() const {
    if (!FLocalValid) {
        FLocalMatrix = ObjectMatrix(FPosition.AsVector3(), FDirection.AsVector3(), FUp.AsVector3(),
                                    FScale.AsVector3());
        FLocalValid = true;
    }
    return FLocalMatrix;
}

const glm::mat4& TGLBaseSceneObject::AbsoluteMatrix() const {
    if (!FAbsoluteValid) {
        // The parent goes on the left: with neither rotated nor scaled, a parent at (1, 0, 0) and
        // a child at (0, 2, 0) give (1, 2, 0).
        FAbsoluteMatrix =
            FParent != nullptr ? FParent->AbsoluteMatrix() * LocalMatrix() : LocalMatrix();
        FAbsoluteValid = true;
    }
    return FAbsoluteMatrix;
}

glm::vec3 TGLBaseSceneObject::AbsolutePosition() const {
    return glm::vec3(AbsoluteMatrix()[3]);
}

void TGLBaseSceneObject::CollectDrawing(DrawList&, const DrawContext&) {}

void TGLBaseSceneObject::TransformationChanged() {
    FLocalValid = false;
    InvalidateAbsolute();
    StructureChanged();
}

void TGLBaseSceneObject::InvalidateAbsolute() {
    FAbsoluteValid = false;
    for (auto& child : FChildren) {
        child->InvalidateAbsolute();
    }
}

void TGLBaseSceneObject::StructureChanged() {
    if (FScene != nullptr) {
        FScene->NotifyChange();
    }
}

}  // namespace scene
