#include "scene/Scene.h"

#include <algorithm>

namespace scene {

TGLScene::TGLScene() : FObjects(std::make_unique<TGLBaseSceneObject>()) {
    FObjects->SetScene(this);
}

TGLScene::~TGLScene() {
    FListeners.clear();
    FObjects.reset();
}

int TGLScene::AddChangeListener(ChangeListener listener) {
    FListeners.emplace_back(FNextToken, std::move(listener));
    return FNextToken++;
}

void TGLScene::RemoveChangeListener(int token) {
    std::erase_if(FListeners, [token](const auto& entry) { return entry.first == token; });
}

void TGLScene::NotifyChange() {
    for (const auto& [token, listener] : FListeners) {
        listener();
    }
}

}  // namespace scene
