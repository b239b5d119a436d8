/*
 * Adds one light per frame to the draw list, at the object's current world position.
 */
#include "scene/LightSource.h"

#include "scene/DrawList.h"

namespace scene {

void TGLLightSource::SetConstAttenuation(float value) {
    FConstAttenuation = value;
    StructureChanged();
}

void TGLLightSource::CollectDrawing(DrawList& list, const DrawContext&) {
    list.AddLight({AbsolutePosition(), Diffuse(), FConstAttenuation});
}

}  // namespace scene
