#include "scene/Teapot.h"

#include "scene/SceneVisitor.h"

namespace scene {

void TGLTeapot::Accept(SceneVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace scene
