/*
 * Empties the per-frame vectors; clearing them keeps their capacity.
 */
#include "scene/DrawList.h"

namespace scene {

void DrawList::Begin(const DrawContext& view) {
    Clear();
    FView = view;
}

void DrawList::Clear() {
    FLights.clear();
    FMeshes.clear();
    FLines.clear();
}

}  // namespace scene
