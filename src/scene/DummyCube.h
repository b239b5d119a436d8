#pragma once

#include <glm/vec3.hpp>

#include "scene/BaseSceneObject.h"

namespace scene {

// An invisible grouping node that can show itself as a wire cube of edge CubeSize, with its three
// axes drawn through its origin.
class TGLDummyCube : public TGLBaseSceneObject {
  public:
    float CubeSize() const { return FCubeSize; }
    void SetCubeSize(float value);
    bool ShowAxes() const { return FShowAxes; }
    void SetShowAxes(bool value);
    bool VisibleAtRunTime() const { return FVisibleAtRunTime; }
    void SetVisibleAtRunTime(bool value);
    glm::vec3 EdgeColor() const { return {1.0f, 1.0f, 1.0f}; }

    void Accept(SceneVisitor& visitor) override;

  private:
    float FCubeSize = 1.0f;
    bool FShowAxes = false;
    bool FVisibleAtRunTime = false;
};

}  // namespace scene
