#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Component.h"
#include "scene/BaseSceneObject.h"

namespace scene {

// The scene graph: a root object whose descendants are the scene, the scene's time, and the
// viewers to tell when anything in it changes.
class TGLScene : public core::TComponent {
  public:
    using ChangeListener = std::function<void()>;

    TGLScene();
    ~TGLScene() override;

    TGLBaseSceneObject& Objects() { return *FObjects; }
    const TGLBaseSceneObject& Objects() const { return *FObjects; }

    double CurrentTime() const { return FCurrentTime; }
    void SetCurrentTime(double time) { FCurrentTime = time; }

    // Returns a token for RemoveChangeListener.
    int AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(int token);
    void NotifyChange();

  private:
    std::unique_ptr<TGLBaseSceneObject> FObjects;
    double FCurrentTime = 0.0;
    std::vector<std::pair<int, ChangeListener>> FListeners;
    int FNextToken = 1;
};

}  // namespace scene
