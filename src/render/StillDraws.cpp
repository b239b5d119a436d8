/*
 * Compares each frame's mesh draws, matched by key, with a record of the frame before and splits
 * them into still and moving. Sort reads that record (FSeen and FView) first and overwrites it
 * only once the comparison is done, so the order of its steps matters. A change in the view or in
 * the set of still draws raises FGeneration, which tells holders of a picture that theirs is out
 * of date. FindPixels then joins the projected boxes of each kind into one rectangle, and
 * StillPartStandsApart answers from those two rectangles.
 */
#include "render/StillDraws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "scene/CameraMath.h"

namespace render {

namespace {

bool SameProjection(const scene::Projection& a, const scene::Projection& b) {
    // Compared exactly, without a tolerance: even a tiny change of the projection can move pixels.
    return a.tanHalfWidth == b.tanHalfWidth && a.tanHalfHeight == b.tanHalfHeight &&
           a.nearPlane == b.nearPlane && a.farPlane == b.farPlane;
}

bool SameLights(const std::vector<scene::LightDraw>& a, const std::vector<scene::LightDraw>& b) {
    // Given both ends, std::equal also compares the lengths, so a light added or removed counts as
    // a change, as does a new order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const scene::LightDraw& p, const scene::LightDraw& q) {
                          return p.position == q.position && p.diffuse == q.diffuse &&
                                 p.constAttenuation == q.constAttenuation;
                      });
}

// Whether the two point to the same mesh: one that has gone and another made at its address
// are not the same.
bool SameMesh(const std::weak_ptr<const geometry::Mesh>& seen,
              const std::shared_ptr<const geometry::Mesh>& now) {
    // Compares the control blocks, not the addresses. The weak pointer keeps its control block
    // alive after the mesh has gone, so no new mesh can take that one over.
    return !seen.owner_before(now) && !now.owner_before(seen);
}

PixelRect WholeTarget(glm::ivec2 viewport) {
    return {0, 0, viewport.x, viewport.y};
}

}  // namespace

bool PixelRect::Meets(const PixelRect& other) const {
    // The upper edges are exclusive, so x ranges 0 to 10 and 10 to 20 touch without meeting.
    // Emptiness needs its own test: a rectangle of no width at x = 5 would pass the comparisons
    // against 0 to 10.
    return !IsEmpty() && !other.IsEmpty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 &&
           other.y0 < y1;
}

void PixelRect::Add(const PixelRect& other) {
    if (other.IsEmpty()) {
        return;
    }
    // Taking the minimum with an empty rectangle's zeros would stretch the union to the origin: 40
    // to 50 would become 0 to 50.
    if (IsEmpty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

MeshBox BoxOf(const geometry::Mesh& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    // Starts from a real vertex rather than from zero, which would pull the origin into the box.
    MeshBox box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const geometry::Vertex& v : mesh.vertices) {
        box.low = glm::min(box.low, v.position);
        box.high = glm::max(box.high, v.position);
    }
    return box;
}

PixelRect ReachedPixels(const glm::mat4& modelViewProjection, const MeshBox& box,
                        glm::ivec2 viewport, int pad) {
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());
    // The three bits of the counter choose low or high for x, y and z: corner 5, binary 101, is
    // high x, low y, high z. With all eight in front of the eye, their projections bound that of
    // the whole box.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) != 0 ? box.high.x : box.low.x,
                          (corner & 2) != 0 ? box.high.y : box.low.y,
                          (corner & 4) != 0 ? box.high.z : box.low.z);
        const glm::vec4 clip = modelViewProjection * glm::vec4(p, 1.0f);
        // At or behind the eye's plane a point has no place in the window to bound the box by.
        if (!(clip.w > 0.0f)) {
            return WholeTarget(viewport);
        }
        // From clip space to pixels: x = 1 with w = 2 gives 0.5, then 0.75 of the width, which is
        // 600 of 800.
        const glm::vec2 window = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport);
        if (!std::isfinite(window.x) || !std::isfinite(window.y)) {
            return WholeTarget(viewport);
        }
        low = glm::min(low, window);
        high = glm::max(high, window);
    }
    // Kept within the target before turning to int, so that a box far off the view overflows
    // nothing.
    const auto edge = [](float value, float limit) {
        return static_cast<int>(std::clamp(value, 0.0f, limit));
    };
    const glm::vec2 size(viewport);
    // Rounded outwards, then padded: 10.3 to 20.2 with a pad of 2 becomes 8 to 23.
    PixelRect rect{edge(std::floor(low.x) - static_cast<float>(pad), size.x),
                   edge(std::floor(low.y) - static_cast<float>(pad), size.y),
                   edge(std::ceil(high.x) + static_cast<float>(pad), size.x),
                   edge(std::ceil(high.y) + static_cast<float>(pad), size.y)};
    // A box wholly off one side has both edges clamped to the same border; it is returned as the
    // default rectangle.
    return rect.IsEmpty() ? PixelRect{} : rect;
}

// A draw that stays put settles over three frames: moving in the first, as its key is unknown;
// still in the second, which raises the generation; still again in the third, which leaves the
// generation alone. A changed view makes every draw moving for that frame.
void StillDraws::Sort(const scene::DrawList& frame, glm::ivec2 viewport, glm::vec3 clearColor) {
    const bool sameView = SameView(frame, viewport, clearColor);
    bool changed = !sameView;
    FAll.clear();
    FStill.clear();
    FMoving.clear();
    FSeenNow.clear();
    std::size_t stillBothTimes = 0;
    const std::vector<scene::MeshDraw>& draws = frame.Meshes();
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const scene::MeshDraw& draw = draws[k];
        bool stillBefore = false;
        const bool still = WasStillBefore(draw, stillBefore) && sameView;
        // One that has come to stand still: the picture of the still draws is not that of before.
        changed = changed || (still && !stillBefore);
        stillBothTimes += still && stillBefore ? 1 : 0;
        FAll.push_back(k);
        (still ? FStill : FMoving).push_back(k);
        FSeenNow.push_back({draw.key, draw.mesh, draw.model, draw.faces, still});
    }
    // One still before that moves now or has gone.
    const auto stillBefore =
        std::count_if(FSeen.begin(), FSeen.end(), [](const Seen& seen) { return seen.still; });
    // Catches what the loop cannot see, a still draw missing from this frame: with five still
    // before and four still both times, the picture is out of date.
    changed = changed || static_cast<std::size_t>(stillBefore) != stillBothTimes;
    if (changed) {
        ++FGeneration;
    }
    // Swapped rather than copied, so both vectors keep their storage for the next frame.
    std::swap(FSeen, FSeenNow);
    RememberView(frame, viewport, clearColor);
    FindPixels(frame, viewport);
}

bool StillDraws::StillPartStandsApart() const {
    // Moving draws that are all off the target leave an empty rectangle, which meets nothing, so
    // the still part then stands apart.
    return !FStillPixels.IsEmpty() && !FMoving.empty() && !FStillPixels.Meets(FMovingPixels);
}

bool StillDraws::SameView(const scene::DrawList& frame, glm::ivec2 viewport,
                          glm::vec3 clearColor) const {
    const scene::DrawContext& view = frame.View();
    return viewport == FView.viewport && clearColor == FView.clearColor &&
           view.view == FView.view && SameProjection(view.projection, FView.projection) &&
           view.pixelRatio == FView.pixelRatio && SameLights(frame.Lights(), FView.lights);
}

void StillDraws::RememberView(const scene::DrawList& frame, glm::ivec2 viewport,
                              glm::vec3 clearColor) {
    const scene::DrawContext& view = frame.View();
    FView.clearColor = clearColor;
    FView.view = view.view;
    FView.projection = view.projection;
    FView.pixelRatio = view.pixelRatio;
    FView.viewport = viewport;
    FView.lights.assign(frame.Lights().begin(), frame.Lights().end());
}

// The result tells whether the draw is unchanged since the last frame, `stillBefore` whether it
// was classed as still in that frame. For an unknown key `stillBefore` is left as the caller set
// it.
bool StillDraws::WasStillBefore(const scene::MeshDraw& draw, bool& stillBefore) const {
    const auto seen =
        std::find_if(FSeen.begin(), FSeen.end(), [&](const Seen& s) { return s.key == draw.key; });
    if (seen == FSeen.end()) {
        return false;
    }
    stillBefore = seen->still;
    return SameMesh(seen->mesh, draw.mesh) && seen->model == draw.model &&
           seen->faces == draw.faces;
}

void StillDraws::FindPixels(const scene::DrawList& frame, glm::ivec2 viewport) {
    FStillPixels = {};
    FMovingPixels = {};
    // With one kind only there is nothing to keep apart, so both rectangles stay empty and no box
    // is projected.
    if (FStill.empty() || FMoving.empty()) {
        return;
    }
    const glm::mat4 viewProjection =
        scene::ProjectionMatrix(frame.View().projection) * frame.View().view;
    const std::vector<scene::MeshDraw>& draws = frame.Meshes();
    const auto reach = [&](std::size_t k) {
        const scene::MeshDraw& draw = draws[k];
        // The box is in the mesh's own space, so it holds whatever the draw's model matrix, which
        // is applied afterwards.
        const MeshBox& box = FBoxes.Get(draw.mesh, [&] { return BoxOf(*draw.mesh); });
        return ReachedPixels(viewProjection * draw.model, box, viewport, kOutlineReach);
    };
    for (std::size_t k : FStill) {
        FStillPixels.Add(reach(k));
    }
    for (std::size_t k : FMoving) {
        FMovingPixels.Add(reach(k));
    }
}

}  // namespace render
