#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "scene/DrawContext.h"

namespace scene {

// Which faces of a lit mesh are drawn: both; the front only, of a closed solid; or the front, and
// the back where it may show: within the rectangles of the parts listed for the mesh (BackFaces),
// and beside the outline, where a back face can pass the depth test by the rounding of depth alone
// as it does in a drawing of both sides.
enum class Faces { BothSides, FrontOnly, FrontAndShowingBack };

// A rectangle of the view in normalised device coordinates, from -1 to 1 across and up.
struct ViewRect {
    glm::vec2 low{std::numeric_limits<float>::infinity()};
    glm::vec2 high{-std::numeric_limits<float>::infinity()};  // none: empty

    bool IsEmpty() const { return !(low.x <= high.x && low.y <= high.y); }
    void Add(glm::vec2 p);
    void Add(const ViewRect& other);
};

// Indices of a mesh drawn FrontAndShowingBack, from firstIndex on, whose triangles' back faces
// may show within the rectangle, and nowhere else but beside the outline.
struct BackFaces {
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    ViewRect within;
};

// Which object handed a draw over, and its place among the meshes that object hands over: the
// same draw from frame to frame, for what the renderer works out per draw and keeps.
struct DrawKey {
    const void* object = nullptr;
    std::size_t index = 0;
    bool operator==(const DrawKey&) const = default;
};

struct MeshDraw {
    std::shared_ptr<const geometry::Mesh> mesh;
    glm::mat4 model;  // object space to world
    Faces faces;
    DrawKey key;
    std::shared_ptr<geometry::MeshEdges> edges;  // the mesh's, where they were built with it
    // Its entries in the list's BackFacesOf().
    std::size_t firstBackFaces = 0;
    std::size_t backFacesCount = 0;
};

struct LinesDraw {
    std::shared_ptr<const geometry::LineSet> lines;
    glm::mat4 model;
};

struct LightDraw {
    glm::vec3 position;  // in the world
    glm::vec3 diffuse;
    float constAttenuation;
};

// Everything one frame draws, as plain data: the view, lights, lit meshes and line sets, each
// with its place in the world. Geometry is shared, not copied; the renderer keeps its own copy of
// a piece of geometry for as long as the geometry lives. Cleared and refilled every frame without
// giving up its room, so that a frame allocates nothing.
class DrawList {
  public:
    void Begin(const DrawContext& view);
    void AddLight(const LightDraw& light) { FLights.push_back(light); }
    void AddMesh(const std::shared_ptr<const geometry::Mesh>& mesh, const glm::mat4& model,
                 Faces faces, const std::shared_ptr<geometry::MeshEdges>& edges = nullptr) {
        FMeshes.push_back({mesh, model, faces, {}, edges, FBackFaces.size(), 0});
    }
    // Adds a part whose back faces may show to the mesh added last.
    void AddBackFaces(const BackFaces& part) {
        FBackFaces.push_back(part);
        ++FMeshes.back().backFacesCount;
    }
    void AddLines(const std::shared_ptr<const geometry::LineSet>& lines, const glm::mat4& model) {
        FLines.push_back({lines, model});
    }
    // Lets go of all the geometry it holds.
    void Clear();

    const DrawContext& View() const { return FView; }
    const std::vector<LightDraw>& Lights() const { return FLights; }
    const std::vector<MeshDraw>& Meshes() const { return FMeshes; }
    std::vector<MeshDraw>& Meshes() { return FMeshes; }
    const std::vector<LinesDraw>& Lines() const { return FLines; }
    std::span<const BackFaces> BackFacesOf(const MeshDraw& draw) const {
        return std::span(FBackFaces).subspan(draw.firstBackFaces, draw.backFacesCount);
    }

  private:
    DrawContext FView;
    std::vector<LightDraw> FLights;
    std::vector<MeshDraw> FMeshes;
    std::vector<BackFaces> FBackFaces;
    std::vector<LinesDraw> FLines;
};

}  // namespace scene
