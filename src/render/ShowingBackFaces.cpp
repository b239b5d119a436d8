#include "render/ShowingBackFaces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace render {

namespace {

// A vertex this near the eye's plane, or behind it, gives its triangles no place on screen that
// could be trusted: they may face either way and reach anywhere.
constexpr float kNearW = 1e-6f;
// The rasteriser snaps corners to 1/256 of a pixel: a triangle whose area on screen is within
// this share of its perimeter (in pixels) of naught may face either way for it.
constexpr float kSnapMargin = 1.0f / 64.0f;

}  // namespace

ShowingBackFaces::ShowingBackFaces(GlFunctions& gl, const geometry::Mesh& /*mesh*/)
    : FIndexBuffer(gl) {}

void ShowingBackFaces::Find(GlFunctions& gl, const geometry::Mesh& mesh,
                            const geometry::MeshEdges& edges, const glm::mat4& modelViewProjection,
                            glm::vec2 viewport, GLenum frontFace,
                            std::span<const scene::BackFaces> parts,
                            std::span<const PixelRect> rects) {
    Project(mesh, modelViewProjection, viewport);
    Classify(mesh, frontFace);
    FIndices.clear();
    FRanges.clear();
    AddOutline(mesh, edges);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        AddPart(mesh, parts[k], rects[k]);
    }
    Upload(gl);
}

void ShowingBackFaces::Project(const geometry::Mesh& mesh, const glm::mat4& modelViewProjection,
                               glm::vec2 viewport) {
    FScreen.resize(mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const glm::vec4 clip = modelViewProjection * glm::vec4(mesh.vertices[v].position, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        FScreen[v] = glm::vec3((ndc + 1.0f) * 0.5f * viewport, clip.w);
    }
}

void ShowingBackFaces::Classify(const geometry::Mesh& mesh, GLenum frontFace) {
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

// Whether the triangle may reach into the rectangle, a pixel beyond its corners on screen.
bool ShowingBackFaces::Reaches(const geometry::Mesh& mesh, std::size_t triangle,
                               const PixelRect& rect) const {
    if (FSides[triangle] == Side::Unplaced) {
        return true;
    }
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (std::size_t k = 0; k < 3; ++k) {
        const glm::vec2 p(FScreen[mesh.indices[3 * triangle + k]]);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return high.x + 1.0f >= static_cast<float>(rect.x) &&
           low.x - 1.0f <= static_cast<float>(rect.x + rect.width) &&
           high.y + 1.0f >= static_cast<float>(rect.y) &&
           low.y - 1.0f <= static_cast<float>(rect.y + rect.height);
}

void ShowingBackFaces::AddOutline(const geometry::Mesh& mesh, const geometry::MeshEdges& edges) {
    const auto add = [&](std::uint32_t face) {
        if (FSides[face] != Side::Front) {
            Add(mesh, face);
        }
    };
    // A border's triangle has no front face beside it to lose to.
    for (const geometry::MeshEdges::Edge& edge : edges.Edges()) {
        if (edge.other == geometry::MeshEdges::kNoFace) {
            continue;
        }
        const Side side = FSides[edge.face];
        // Unless both face the same way for certain, the outline may run along the edge.
        const bool certain = side == Side::Front || side == Side::Back;
        if (!certain || side != FSides[edge.other]) {
            add(edge.face);
            add(edge.other);
        }
    }
    Close();
}

void ShowingBackFaces::AddPart(const geometry::Mesh& mesh, const scene::BackFaces& part,
                               const PixelRect& rect) {
    const std::size_t first = part.firstIndex / 3;
    const std::size_t end = std::min(mesh.TriangleCount(), first + part.indexCount / 3);
    for (std::size_t t = first; t < end; ++t) {
        if (FSides[t] != Side::Front && Reaches(mesh, t, rect)) {
            Add(mesh, t);
        }
    }
    Close();
}

void ShowingBackFaces::Add(const geometry::Mesh& mesh, std::size_t triangle) {
    const auto corners = mesh.indices.begin() + 3 * static_cast<std::ptrdiff_t>(triangle);
    FIndices.insert(FIndices.end(), corners, corners + 3);
}

// Ends the range of the triangles added since the last.
void ShowingBackFaces::Close() {
    const GLsizei first = FRanges.empty() ? 0 : FRanges.back().first + FRanges.back().count;
    FRanges.push_back({first, static_cast<GLsizei>(FIndices.size()) - first});
}

void ShowingBackFaces::Upload(GlFunctions& gl) {
    const auto bytes = [](std::size_t count) {
        return static_cast<GLsizeiptr>(count * sizeof(std::uint32_t));
    };
    // Through the array buffer's target: binding an index buffer would change the bound vertex
    // array's.
    gl.glBindBuffer(GL_ARRAY_BUFFER, FIndexBuffer.Name());
    // Orphaned every frame: the last frame's draws may still be reading the old storage.
    FCapacity = std::max(FCapacity, FIndices.capacity());
    gl.glBufferData(GL_ARRAY_BUFFER, bytes(FCapacity), nullptr, GL_STREAM_DRAW);
    if (!FIndices.empty()) {
        gl.glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(FIndices.size()), FIndices.data());
    }
}

}  // namespace render
