/*
 * Keeps one outline per draw key from frame to frame. Each Prepare stamps the entries its draws
 * reach with a new frame number, recomputes the stale ones, then drops those left unstamped.
 */
#include "render/OutlineTable.h"

#include <functional>

#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace render {

void OutlineTable::Prepare(const scene::DrawList& frame) {
    ++FFrame;
    FPerDraw.clear();
    for (const scene::MeshDraw& draw : frame.Meshes()) {
        FPerDraw.push_back(Find(draw, frame.View().view));
    }
    std::erase_if(FEntries, [this](const auto& item) { return item.second.frame != FFrame; });
}

const std::shared_ptr<Outline>& OutlineTable::Find(const scene::MeshDraw& draw,
                                                   const glm::mat4& view) {
    // Keys must be unique within a frame: two draws under one key would share a single outline,
    // holding the later one's vertices.
    Entry& entry = FEntries[draw.key];
    // The eye in the mesh's own space: with an identity view and a model moved by (5, 0, 0), it is
    // (-5, 0, 0).
    const glm::vec3 eye = glm::vec3(glm::inverse(view * draw.model) * glm::vec4(0, 0, 0, 1));
    if (!entry.outline || entry.mesh.lock() != draw.mesh || entry.eye != eye) {
        if (!entry.outline) {
            entry.outline = std::make_shared<Outline>();
        }
        // The edges the scene built with the mesh, where it did; else found here, once per mesh.
        geometry::MeshEdges& edges =
            draw.edges ? *draw.edges
                       : FEdges.Get(draw.mesh, [&] { return geometry::MeshEdges(*draw.mesh); });
        edges.OutlineVertices(*draw.mesh, eye, entry.outline->vertices);
        // The Outline object stays the same across refills, so only this number shows its holders
        // that the vertices changed.
        ++entry.outline->revision;
        entry.mesh = draw.mesh;
        entry.eye = eye;
    }
    entry.frame = FFrame;
    return entry.outline;
}

std::size_t OutlineTable::DrawKeyHash::operator()(const scene::DrawKey& key) const noexcept {
    return std::hash<const void*>()(key.object) ^ (key.index * 0x9e3779b97f4a7c15ULL);
}

}  // namespace render
