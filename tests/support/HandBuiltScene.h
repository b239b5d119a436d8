#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/Scene.h"

namespace testsupport {

// A small scene put together by hand: objects are added under the root, and the camera looks at
// the origin (an invisible cube) from where it is put.
class HandBuiltScene {
  public:
    explicit HandBuiltScene(glm::vec3 cameraPosition) {
        auto& target = Add<scene::TGLDummyCube>();
        FCamera = &Add<scene::TGLCamera>(cameraPosition);
        FCamera->SetTargetObject(&target);
    }

    template <class T>
    T& Add(glm::vec3 position = glm::vec3(0.0f)) {
        auto object = std::make_unique<T>();
        T& result = *object;
        result.Position().SetPoint(position);
        FScene.Objects().AddChild(std::move(object));
        return result;
    }
    scene::TGLCamera& Camera() { return *FCamera; }

  private:
    scene::TGLScene FScene;
    scene::TGLCamera* FCamera = nullptr;
};

}  // namespace testsupport
