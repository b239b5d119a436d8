#pragma once

namespace scene {

// Told of every change to a scene (so that its picture can be redrawn) and of the scene's end.
class SceneObserver {
  public:
    virtual void SceneChanged() = 0;
    // The scene is being destroyed: forget it and everything in it.
    virtual void SceneDestroyed() = 0;

  protected:
    ~SceneObserver() = default;
};

}  // namespace scene
