#pragma once

#include <memory>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/BaseSceneObject.h"
#include "scene/DetailLevels.h"
#include "scene/TeapotLevels.h"

namespace scene {

// The classic teapot of Bézier patches at the object's origin, tessellated as finely as its size
// on screen needs. Each teapot holds the level it draws and its neighbours; teapots drawing the
// same level share its mesh. A level not held yet is built between frames where the view allows.
class TGLTeapot : public TGLBaseSceneObject {
  public:
    void CollectDrawing(DrawList& list, const DrawContext& context) override;

    // The level of detail the last frame's view wanted, and the level that frame drew.
    int LevelWanted() const { return FLevels.Wanted(); }
    int LevelDrawn() const { return FLevels.DrawnLevel(); }

  private:
    DetailLevels FLevels{geometry::kTeapotDetailLevels, LevelOrder::CoarseToFine};
};

}  // namespace scene
