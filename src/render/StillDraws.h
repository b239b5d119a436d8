#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/WeakKeyedCache.h"
#include "geometry/Mesh.h"
#include "scene/DrawList.h"

namespace render {

// A rectangle of a target's device pixels, from (x0, y0) up to but not including (x1, y1), in
// OpenGL's window coordinates (counted from the bottom left).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    // Whether the two share a pixel.
    bool Meets(const PixelRect& other) const;
    void Add(const PixelRect& other);
    bool operator==(const PixelRect&) const = default;
};

// The box a mesh's vertices lie in, in its own space.
struct MeshBox {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
};
MeshBox BoxOf(const geometry::Mesh& mesh);

// The device pixels of a `viewport`-sized target that a box, carried to clip space by
// `modelViewProjection`, can reach, with `pad` pixels more on every side, within the target: the
// whole target where a corner of the box lies at or behind the eye's plane, which the box's
// projection cannot bound.
PixelRect ReachedPixels(const glm::mat4& modelViewProjection, const MeshBox& box,
                        glm::ivec2 viewport, int pad);

// Sorts a frame's mesh draws into those drawn just as in the frame before, in the same view, light
// and target, and the others, and says where on the target each kind can reach. A picture of the
// still draws, made once, then shows them in later frames for as long as they stay still: kept
// while Generation() stays the same. Once warm, sorting allocates nothing.
class StillDraws {
  public:
    // Sorts the draws of `frame`, to be drawn into a target of `viewport` device pixels cleared to
    // `clearColor`.
    void Sort(const scene::DrawList& frame, glm::ivec2 viewport, glm::vec3 clearColor);

    // Indices into the frame's mesh draws.
    const std::vector<std::size_t>& All() const { return FAll; }
    const std::vector<std::size_t>& Still() const { return FStill; }
    const std::vector<std::size_t>& Moving() const { return FMoving; }
    // Where the still draws can reach, outlines included; empty unless there are both kinds.
    const PixelRect& StillPixels() const { return FStillPixels; }
    // Whether the still draws can be shown from a picture of them: there are both kinds, and no
    // pixel either can reach is reached by the other, so that drawing the moving draws over the
    // picture gives the frame drawn whole.
    bool StillPartStandsApart() const;
    // Changes whenever the still draws are not those of the frame before, or are seen otherwise.
    std::uint64_t Generation() const { return FGeneration; }

    // Lets go of what it worked out from meshes that have gone.
    void ReleaseUnused() { FBoxes.ReleaseUnused(); }

  private:
    // Pixels beyond a mesh's projected box that its outline's smoothing may reach.
    static constexpr int kOutlineReach = 2;

    struct Seen {
        scene::DrawKey key;
        std::weak_ptr<const geometry::Mesh> mesh;
        glm::mat4 model{1.0f};
        scene::Faces faces = scene::Faces::BothSides;
        bool still = false;
    };
    struct ViewSeen {
        glm::mat4 view{1.0f};
        scene::Projection projection{};
        float pixelRatio = 0.0f;
        glm::ivec2 viewport{0};
        glm::vec3 clearColor{0.0f};
        std::vector<scene::LightDraw> lights;
    };

    bool SameView(const scene::DrawList& frame, glm::ivec2 viewport, glm::vec3 clearColor) const;
    void RememberView(const scene::DrawList& frame, glm::ivec2 viewport, glm::vec3 clearColor);
    bool WasStillBefore(const scene::MeshDraw& draw, bool& stillBefore) const;
    void FindPixels(const scene::DrawList& frame, glm::ivec2 viewport);

    ViewSeen FView;
    std::vector<Seen> FSeen;
    std::vector<Seen> FSeenNow;
    std::vector<std::size_t> FAll;
    std::vector<std::size_t> FStill;
    std::vector<std::size_t> FMoving;
    PixelRect FStillPixels;
    PixelRect FMovingPixels;
    std::uint64_t FGeneration = 0;
    core::WeakKeyedCache<geometry::Mesh, MeshBox> FBoxes;
};

}  // namespace render
