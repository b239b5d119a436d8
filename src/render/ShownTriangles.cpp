#include "render/ShownTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace render {

namespace {

// A vertex this near the eye's plane, or behind it, gives its triangles no place on screen that
// could be trusted: they may face either way and reach anywhere.
constexpr float kNearW = 1e-6f;
// The rasteriser snaps corners to 1/256 of a pixel: a triangle whose area on screen is within
// this share of its perimeter (in pixels) of naught may face either way for it.
constexpr float kSnapMargin = 1.0f / 64.0f;
// A part's rectangle is widened by this many pixels on every side, for the rounding of the
// points it was made from.
constexpr float kRectMargin = 3.0f;
// The share of the view a part's rectangle must hold for the whole mesh to be drawn instead.
constexpr float kMostOfTheView = 0.75f;

}  // namespace

ShownTriangles::ShownTriangles(GlFunctions& gl, const geometry::Mesh& /*mesh*/)
    : FIndexBuffer(gl) {}

void ShownTriangles::Find(GlFunctions& gl, const geometry::Mesh& mesh,
                          const geometry::MeshEdges& edges, const glm::mat4& modelViewProjection,
                          glm::vec2 viewport, GLenum frontFace,
                          std::span<const scene::BackFaces> parts,
                          std::span<const std::uint8_t> sharp) {
    Project(mesh, modelViewProjection, viewport);
    Classify(mesh, frontFace);
    FBackShows.assign(FSides.size(), 0);
    ShowBesideTheOutline(edges);
    for (const scene::BackFaces& part : parts) {
        ShowPart(mesh, part, viewport);
    }
    Collect(mesh, sharp);
    Upload(gl);
}

void ShownTriangles::Project(const geometry::Mesh& mesh, const glm::mat4& modelViewProjection,
                             glm::vec2 viewport) {
    FScreen.resize(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const glm::vec4 clip = modelViewProjection * glm::vec4(mesh.vertices[v].position, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        FScreen[v] = glm::vec3((ndc + 1.0f) * 0.5f * viewport, clip.w);
    }
}

void ShownTriangles::Classify(const geometry::Mesh& mesh, GLenum frontFace) {
    const std::size_t triangles = mesh.TriangleCount();
    FSides.resize(triangles);
    const float towardsFront = frontFace == GL_CCW ? 1.0f : -1.0f;
    const auto across = [](glm::vec2 d) { return std::abs(d.x) + std::abs(d.y); };
    for (std::size_t t = 0; t < triangles; ++t) {
        const glm::vec3& a = FScreen[mesh.indices[3 * t]];
        const glm::vec3& b = FScreen[mesh.indices[3 * t + 1]];
        const glm::vec3& c = FScreen[mesh.indices[3 * t + 2]];
        if (!(std::min({a.z, b.z, c.z}) > kNearW)) {
            FSides[t] = Side::Unplaced;
            continue;
        }
        const glm::vec2 ab = glm::vec2(b) - glm::vec2(a);
        const glm::vec2 ac = glm::vec2(c) - glm::vec2(a);
        const float area = towardsFront * (ab.x * ac.y - ab.y * ac.x);
        const float margin = kSnapMargin * (across(ab) + across(ac) + across(ac - ab));
        FSides[t] = area > margin ? Side::Front : area < -margin ? Side::Back : Side::EdgeOn;
    }
}

void ShownTriangles::ShowBesideTheOutline(const geometry::MeshEdges& edges) {
    // A border's triangle has no front face beside it to lose to.
    for (const geometry::MeshEdges::Edge& edge : edges.Edges()) {
        if (edge.other == geometry::MeshEdges::kNoFace) {
            continue;
        }
        const Side side = FSides[edge.face];
        // Unless both face the same way for certain, the outline may run along the edge.
        const bool certain = side == Side::Front || side == Side::Back;
        if (!certain || side != FSides[edge.other]) {
            FBackShows[edge.face] = 1;
            FBackShows[edge.other] = 1;
        }
    }
}

void ShownTriangles::ShowPart(const geometry::Mesh& mesh, const scene::BackFaces& part,
                              glm::vec2 viewport) {
    if (part.within.IsEmpty()) {
        return;
    }
    const glm::vec2 low = (part.within.low + 1.0f) * 0.5f * viewport - kRectMargin;
    const glm::vec2 high = (part.within.high + 1.0f) * 0.5f * viewport + kRectMargin;
    const std::size_t first = part.firstIndex / 3;
    const std::size_t end = std::min(FSides.size(), first + part.indexCount / 3);
    // Only a triangle certainly facing away is left out: the others are drawn anyway.
    for (std::size_t t = first; t < end; ++t) {
        if (FSides[t] == Side::Back && Reaches(mesh, t, low, high)) {
            FBackShows[t] = 1;
        }
    }
}

// Whether the triangle's box on screen meets the rectangle from `low` to `high`.
bool ShownTriangles::Reaches(const geometry::Mesh& mesh, std::size_t triangle, glm::vec2 low,
                             glm::vec2 high) const {
    glm::vec2 boxLow(std::numeric_limits<float>::max());
    glm::vec2 boxHigh(std::numeric_limits<float>::lowest());
    for (std::size_t k = 0; k < 3; ++k) {
        const glm::vec2 p(FScreen[mesh.indices[3 * triangle + k]]);
        boxLow = glm::min(boxLow, p);
        boxHigh = glm::max(boxHigh, p);
    }
    return boxHigh.x >= low.x && boxLow.x <= high.x && boxHigh.y >= low.y && boxLow.y <= high.y;
}

// Every triangle not certainly facing away, and those facing away that may show, in the order
// the mesh's GPU copy holds them: those `sharp` marks after the others (see GpuMesh).
void ShownTriangles::Collect(const geometry::Mesh& mesh, std::span<const std::uint8_t> sharp) {
    FIndices.clear();
    const auto collect = [&](std::uint8_t kind) {
        for (std::size_t t = 0; t < FSides.size(); ++t) {
            const std::uint8_t kindOfT = sharp.empty() ? 0 : sharp[t];
            if (kindOfT == kind && (FSides[t] != Side::Back || FBackShows[t] != 0)) {
                const auto corners = mesh.indices.begin() + 3 * static_cast<std::ptrdiff_t>(t);
                FIndices.insert(FIndices.end(), corners, corners + 3);
            }
        }
    };
    collect(0);
    FPlainCount = FIndices.size();
    if (!sharp.empty()) {
        collect(1);
    }
}

void ShownTriangles::Upload(GlFunctions& gl) {
    const auto bytes = [](std::size_t count) {
        return static_cast<GLsizeiptr>(count * sizeof(std::uint32_t));
    };
    // Through the array buffer's target: binding an index buffer would change the bound vertex
    // array's.
    gl.glBindBuffer(GL_ARRAY_BUFFER, FIndexBuffer.Name());
    // Orphaned every frame: the last frame's draw may still be reading the old storage.
    FCapacity = std::max(FCapacity, FIndices.capacity());
    gl.glBufferData(GL_ARRAY_BUFFER, bytes(FCapacity), nullptr, GL_STREAM_DRAW);
    if (!FIndices.empty()) {
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(FIndices.size()), FIndices.data());
    }
}

bool BackShowsAlmostEverywhere(const geometry::Mesh& mesh,
                               std::span<const scene::BackFaces> parts) {
    std::size_t covered = 0;
    for (const scene::BackFaces& part : parts) {
        const glm::vec2 low = glm::max(part.within.low, glm::vec2(-1.0f));
        const glm::vec2 high = glm::min(part.within.high, glm::vec2(1.0f));
        const glm::vec2 size = glm::max(high - low, glm::vec2(0.0f));
        // The view spans 2 x 2 in normalised device coordinates.
        if (part.within.IsEmpty() || size.x * size.y < kMostOfTheView * 4.0f ||
            part.firstIndex != covered) {
            return false;
        }
        covered += part.indexCount;
    }
    return covered == mesh.indices.size();
}

}  // namespace render
