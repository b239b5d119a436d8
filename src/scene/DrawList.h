#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "scene/DrawContext.h"

namespace scene {

// Which faces of a lit mesh show: both; only the front of a closed solid, whose inside never
// shows; or only the front of the mesh's sealed or closed part (geometry::Mesh), and both sides of
// the rest.
enum class Faces { BothSides, FrontOnly, FrontOnlyWhereSealed, FrontOnlyWhereClosed };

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
        FMeshes.push_back({mesh, model, faces, {}, edges});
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

  private:
    DrawContext FView;
    std::vector<LightDraw> FLights;
    std::vector<MeshDraw> FMeshes;
    std::vector<LinesDraw> FLines;
};

}  // namespace scene
