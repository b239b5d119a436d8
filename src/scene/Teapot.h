#pragma once

#include "scene/BaseSceneObject.h"

namespace scene {

// The classic teapot of Bézier patches at the object's origin. All teapots share one model.
class TGLTeapot : public TGLBaseSceneObject {
  public:
    void Accept(SceneVisitor& visitor) override;
};

}  // namespace scene
