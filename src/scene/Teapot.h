#pragma once

#include <memory>

#include "geometry/Mesh.h"
#include "scene/BaseSceneObject.h"

namespace scene {

// The classic teapot of Bézier patches at the object's origin. All teapots share one model.
class TGLTeapot : public TGLBaseSceneObject {
  public:
    void CollectDrawing(DrawList& list, const DrawContext& context) override;

  private:
    std::shared_ptr<const geometry::Mesh> FModel;
};

}  // namespace scene
