/*
 * Fills one draw list per frame by walking the scene's object tree from its root, parents before
 * children. Each object appends its draws, which are keyed to it before its children add theirs.
 * Faults gather across frames until TakeFaults empties them.
 */
#include "scene/DrawCollector.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "scene/BaseSceneObject.h"
#include "scene/Camera.h"
#include "scene/Scene.h"

namespace scene {

const DrawList* DrawCollector::Collect(TGLCamera& camera, const ViewerSize& size) {
    const auto projection = camera.ProjectionFor(size.width, size.height);
    if (!projection || camera.Scene() == nullptr) {
        FList.Clear();
        return nullptr;
    }
    FList.Begin({camera.ViewMatrix(), *projection, camera.AbsolutePosition(), size.height,
                 size.pixelRatio, FEdgesWanted, FBuilds});
    CollectObject(camera.Scene()->Objects());
    return &FList;
}

std::vector<std::string> DrawCollector::TakeFaults() {
    return std::exchange(FFaults, {});
}

void DrawCollector::CollectObject(TGLBaseSceneObject& object) {
    // Draws from this index on belong to this object, including those added before a throw.
    const std::size_t firstDraw = FList.Meshes().size();
    try {
        object.CollectDrawing(FList, FList.View());
    } catch (const std::exception& e) {
        // Each distinct fault once: two texts in the same missing font make one report.
        if (std::find(FFaults.begin(), FFaults.end(), e.what()) == FFaults.end()) {
            FFaults.emplace_back(e.what());
        }
    }
    // Has to precede the children, or their meshes would get this object's key. A fault above does
    // not stop the children being collected.
    MarkDraws(object, firstDraw);
    for (std::size_t i = 0; i < object.Count(); ++i) {
        CollectObject(object.Children(i));
    }
}

// The n-th mesh an object hands over is one draw.
void DrawCollector::MarkDraws(const TGLBaseSceneObject& object, std::size_t firstDraw) {
    std::vector<MeshDraw>& draws = FList.Meshes();
    for (std::size_t k = firstDraw; k < draws.size(); ++k) {
        // If 5 meshes were listed before, those at 5 and 6 get 0 and 1.
        draws[k].key = {&object, k - firstDraw};
    }
}

}  // namespace scene
