#include "scene/DummyCube.h"

#include "scene/SceneVisitor.h"

namespace scene {

void TGLDummyCube::SetCubeSize(float value) {
    FCubeSize = value;
    StructureChanged();
}

void TGLDummyCube::SetShowAxes(bool value) {
    FShowAxes = value;
    StructureChanged();
}

void TGLDummyCube::SetVisibleAtRunTime(bool value) {
    FVisibleAtRunTime = value;
    StructureChanged();
}

void TGLDummyCube::Accept(SceneVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace scene
