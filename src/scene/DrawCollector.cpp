#include "scene/DrawCollector.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "scene/BaseSceneObject.h"
#include "scene/Camera.h"
#include "scene/Scene.h"

namespace scene {

const DrawList* DrawCollector::Collect(TGLCamera& camera, const ViewerSize& size, bool outlines) {
    const auto projection = camera.ProjectionFor(size.width, size.height);
    if (!projection || camera.Scene() == nullptr) {
        FList.Clear();
        return nullptr;
    }
    ++FFrame;
    FList.Begin({camera.ViewMatrix(), *projection, camera.AbsolutePosition(), size.height,
                 size.pixelRatio, outlines, &FBuilds});
    CollectObject(camera.Scene()->Objects());
    ForgetUnused();
    return &FList;
}

std::vector<std::string> DrawCollector::TakeFaults() {
    return std::exchange(FFaults, {});
}

void DrawCollector::CollectObject(TGLBaseSceneObject& object) {
    const std::size_t firstDraw = FList.Meshes().size();
    try {
        object.CollectDrawing(FList, FList.View());
        if (FList.View().outlines) {
            AddOutlines(object, firstDraw);
        }
    } catch (const std::exception& e) {
        // Each distinct fault once: two texts in the same missing font make one report.
        if (std::find(FFaults.begin(), FFaults.end(), e.what()) == FFaults.end()) {
            FFaults.emplace_back(e.what());
        }
    }
    for (std::size_t i = 0; i < object.Count(); ++i) {
        CollectObject(object.Children(i));
    }
}

void DrawCollector::AddOutlines(const TGLBaseSceneObject& object, std::size_t firstDraw) {
    std::vector<MeshDraw>& draws = FList.Meshes();
    for (std::size_t k = firstDraw; k < draws.size(); ++k) {
        MeshDraw& draw = draws[k];
        OutlineEntry& entry = FOutlines[{&object, k - firstDraw}];
        const glm::vec3 eye =
            glm::vec3(glm::inverse(FList.View().view * draw.model) * glm::vec4(0, 0, 0, 1));
        if (!entry.outline || entry.mesh.lock() != draw.mesh || entry.eye != eye) {
            if (!entry.outline) {
                entry.outline = std::make_shared<Outline>();
            }
            const std::shared_ptr<geometry::MeshEdges>& edges = FEdges.Get(draw.mesh, [&] {
                return draw.edges ? draw.edges : std::make_shared<geometry::MeshEdges>(*draw.mesh);
            });
            edges->OutlineVertices(*draw.mesh, eye, entry.outline->vertices);
            ++entry.outline->revision;
            entry.mesh = draw.mesh;
            entry.eye = eye;
        }
        entry.frame = FFrame;
        draw.outline = entry.outline;
    }
}

// Outlines of draws that were not drawn this frame, and edges of meshes that have gone.
void DrawCollector::ForgetUnused() {
    std::erase_if(FOutlines, [this](const auto& item) { return item.second.frame != FFrame; });
    FEdges.ReleaseUnused();
}

std::size_t DrawCollector::DrawKeyHash::operator()(const DrawKey& key) const noexcept {
    return std::hash<const void*>()(key.object) ^ (key.index * 0x9e3779b97f4a7c15ULL);
}

}  // namespace scene
