#include "scene/LightSource.h"

#include "scene/SceneVisitor.h"

namespace scene {

void TGLLightSource::SetConstAttenuation(float value) {
    FConstAttenuation = value;
    StructureChanged();
}

void TGLLightSource::SetSpotCutOff(float value) {
    FSpotCutOff = value;
    StructureChanged();
}

void TGLLightSource::Accept(SceneVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace scene
