/*
 * Grows view rectangles point by point and resets the frame's lists.
 */
#include "scene/DrawList.h"

#include <glm/common.hpp>

namespace scene {

void ViewRect::Add(glm::vec2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
}

void ViewRect::Add(const ViewRect& other) {
    // An empty rectangle's infinite corners would stretch this one without bound.
    if (!other.IsEmpty()) {
        Add(other.low);
        Add(other.high);
    }
}

void DrawList::Begin(const DrawContext& view) {
    Clear();
    FView = view;
}

void DrawList::Clear() {
    FLights.clear();
    FMeshes.clear();
    FBackFaces.clear();
    FLines.clear();
}

}  // namespace scene
