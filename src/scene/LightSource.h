#pragma once

#include <glm/vec3.hpp>

#include "scene/BaseSceneObject.h"

namespace scene {

// A point light at the object's position, shining every way.
class TGLLightSource : public TGLBaseSceneObject {
  public:
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float value);

    // White light; the scene's ambient light belongs to the renderer's material.
    glm::vec3 Diffuse() const { return {1.0f, 1.0f, 1.0f}; }

    void CollectDrawing(DrawList& list, const DrawContext& context) override;

  private:
    float FConstAttenuation = 1.0f;
};

}  // namespace scene
