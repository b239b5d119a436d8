#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/WeakKeyedCache.h"
#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "render/Outline.h"
#include "scene/DrawList.h"

namespace render {

// The outline of each mesh a frame draws, for the lines that smooth the solids' silhouettes:
// found while the draw list is prepared, before any GL call of the frame, and found again only
// when a draw's mesh or its eye point moves, from the mesh's edges as the scene built them with
// the mesh, or, where it did not, as the table finds them itself. Once the table is warm,
// preparing a frame allocates nothing.
class OutlineTable {
  public:
    // Finds the outline of every mesh draw of `frame`, and forgets those of draws it no longer has.
    void Prepare(const scene::DrawList& frame);
    // The outline of the frame's `index`-th mesh draw, as the last Prepare found it.
    const std::shared_ptr<const Outline>& For(std::size_t index) const { return FPerDraw[index]; }
    // Lets go of the edges of meshes that have gone.
    void ReleaseUnused() { FEdges.ReleaseUnused(); }

  private:
    const std::shared_ptr<Outline>& Find(const scene::MeshDraw& draw, const glm::mat4& view);

    // The edges of each mesh drawn with outlines that came without them, for as long as it lives.
    core::WeakKeyedCache<geometry::Mesh, geometry::MeshEdges> FEdges;

    struct DrawKeyHash {
        std::size_t operator()(const scene::DrawKey& key) const noexcept;
    };
    struct Entry {
        std::weak_ptr<const geometry::Mesh> mesh;
        glm::vec3 eye{0.0f};
        std::shared_ptr<Outline> outline;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    std::unordered_map<scene::DrawKey, Entry, DrawKeyHash> FEntries;
    std::vector<std::shared_ptr<const Outline>> FPerDraw;
    std::uint64_t FFrame = 0;
};

}  // namespace render
