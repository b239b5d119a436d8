#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "scene/BaseSceneObject.h"
#include "scene/SceneObserver.h"

namespace scene {

// The scene graph: a root object whose descendants are the scene, and the observers (viewers) to
// tell when anything in it changes.
class TGLScene : public core::TComponent {
  public:
    TGLScene();
    ~TGLScene() override;

    TGLBaseSceneObject& Objects() { return *FObjects; }
    const TGLBaseSceneObject& Objects() const { return *FObjects; }

    void AddObserver(SceneObserver& observer);
    void RemoveObserver(SceneObserver& observer);
    void NotifyChange();

  private:
    std::unique_ptr<TGLBaseSceneObject> FObjects;
    std::vector<SceneObserver*> FObservers;
};

}  // namespace scene
