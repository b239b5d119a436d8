#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/WeakKeyedCache.h"
#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "scene/BuildScheduler.h"
#include "scene/DrawList.h"

namespace scene {

class TGLBaseSceneObject;
class TGLCamera;

// A viewer's size in logical (96 dpi) pixels, and how many device pixels make one.
struct ViewerSize {
    float width = 0.0f;
    float height = 0.0f;
    float pixelRatio = 1.0f;
};

// Prepares each frame of a camera's view as a draw list: asks every object of the scene what it
// shows, which builds whatever a change made stale (a text's letters, a teapot level the view now
// needs), and finds the solids' outlines where they are wanted. All of it happens before any GL
// call of the frame, which then only draws the list. A fault met on the way (a font that cannot
// be had) leaves that object out and is kept, each distinct fault once, for the caller to report
// after the frame.
class DrawCollector {
  public:
    // The frame of `camera`'s scene for a viewer of that size; none when nothing can be drawn
    // (no scene, or a viewer without area). Valid until the next call or Release().
    const DrawList* Collect(TGLCamera& camera, const ViewerSize& size, bool outlines);

    std::vector<std::string> TakeFaults();
    // Where the frames' builds wait for the idle rounds between frames.
    BuildScheduler& Builds() { return FBuilds; }
    const BuildScheduler& Builds() const { return FBuilds; }
    // Lets go of the last frame's geometry once it is drawn.
    void Release() { FList.Clear(); }

  private:
    void CollectObject(TGLBaseSceneObject& object);
    void AddOutlines(const TGLBaseSceneObject& object, std::size_t firstDraw);
    void ForgetUnused();

    DrawList FList;
    std::vector<std::string> FFaults;
    BuildScheduler FBuilds;

    // The edges of each mesh drawn with outlines, for as long as it lives.
    core::WeakKeyedCache<geometry::Mesh, std::shared_ptr<geometry::MeshEdges>> FEdges;

    // Each draw's outline, found again only when the draw's mesh or its eye point moves: the
    // n-th mesh an object hands over is one draw.
    struct DrawKey {
        const TGLBaseSceneObject* object;
        std::size_t index;
        bool operator==(const DrawKey&) const = default;
    };
    struct DrawKeyHash {
        std::size_t operator()(const DrawKey& key) const noexcept;
    };
    struct OutlineEntry {
        std::weak_ptr<const geometry::Mesh> mesh;
        glm::vec3 eye{0.0f};
        std::shared_ptr<Outline> outline;
        std::uint64_t frame = 0;  // the last frame that drew it
    };
    std::unordered_map<DrawKey, OutlineEntry, DrawKeyHash> FOutlines;
    std::uint64_t FFrame = 0;
};

}  // namespace scene
