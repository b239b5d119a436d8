#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "scene/BaseSceneObject.h"
#include "scene/SceneObserver.h"

namespace scene {

// The scene graph: a root object whose descendants are the scene, the scene's time, and the
// observers (viewers) to tell when anything in it changes.
class TGLScene : public core::TComponent {
  public:
    TGLScene();
    ~TGLScene() override;

    TGLBaseSceneObject& Objects() { return *FObjects; }
    const TGLBaseSceneObject& Objects() const { return *FObjects; }

    double CurrentTime() const { return FCurrentTime; }
    void SetCurrentTime(double time) { FCurrentTime = time; }

    void AddObserver(SceneObserver& observer);
    void RemoveObserver(SceneObserver& observer);
    void NotifyChange();

  private:
    std::unique_ptr<TGLBaseSceneObject> FObjects;
    double FCurrentTime = 0.0;
    std::vector<SceneObserver*> FObservers;
};

}  // namespace scene
