#pragma once

#include <memory>

#include "geometry/Mesh.h"
#include "scene/BaseSceneObject.h"
#include "scene/TeapotLevels.h"

namespace scene {

// The classic teapot of Bézier patches at the object's origin, tessellated as finely as its size
// on screen needs. All teapots share one set of levels of detail; each draws its own level.
class TGLTeapot : public TGLBaseSceneObject {
  public:
    void CollectDrawing(DrawList& list, const DrawContext& context) override;

  private:
    std::shared_ptr<TeapotLevels> FLevels;
};

}  // namespace scene
