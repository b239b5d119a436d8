/*
 * Owns the root of the object tree and tells observers, each held once, of every NotifyChange call
 * and of the scene's end.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <utility>

namespace scene {

TGLScene::TGLScene() : FObjects(std::make_unique<TGLBaseSceneObject>()) {
    FObjects->SetScene(this);
}

TGLScene::~TGLScene() {
    // Taking the list away first lets an observer call RemoveObserver from SceneDestroyed without
    // disturbing this loop.
    const std::vector<SceneObserver*> observers = std::exchange(FObservers, {});
    for (SceneObserver* observer : observers) {
        observer->SceneDestroyed();
    }
    FObjects.reset();
}

void TGLScene::AddObserver(SceneObserver& observer) {
    if (std::find(FObservers.begin(), FObservers.end(), &observer) == FObservers.end()) {
        FObservers.push_back(&observer);
    }
}

void TGLScene::RemoveObserver(SceneObserver& observer) {
    std::erase(FObservers, &observer);
}

void TGLScene::NotifyChange() {
    for (SceneObserver* observer : FObservers) {
        observer->SceneChanged();
    }
}

}  // namespace scene
