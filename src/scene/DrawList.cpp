#include "scene/DrawList.h"

namespace scene {

void DrawList::Clear() {
    FLights.clear();
    FMeshes.clear();
    FLines.clear();
}

}  // namespace scene
