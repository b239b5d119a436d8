#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "geometry/LineSet.h"
#include "geometry/Mesh.h"

namespace scene {

// Which faces of a lit mesh show: both; only the front of a closed solid, whose inside never
// shows; or only the front of the mesh's sealed or closed part (geometry::Mesh), and both sides of
// the rest.
enum class Faces { BothSides, FrontOnly, FrontOnlyWhereSealed, FrontOnlyWhereClosed };

struct MeshDraw {
    std::shared_ptr<const geometry::Mesh> mesh;
    glm::mat4 model;  // object space to world
    Faces faces;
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

// What the objects of a scene hand the renderer for one frame: lights, lit meshes and line sets,
// each with its place in the world. Geometry is shared, not copied; the renderer keeps its own
// copy of a piece of geometry for as long as the geometry lives. Cleared and refilled every frame
// without giving up its room, so that a frame allocates nothing.
class DrawList {
  public:
    void AddLight(const LightDraw& light) { FLights.push_back(light); }
    void AddMesh(const std::shared_ptr<const geometry::Mesh>& mesh, const glm::mat4& model,
                 Faces faces) {
        FMeshes.push_back({mesh, model, faces});
    }
    void AddLines(const std::shared_ptr<const geometry::LineSet>& lines, const glm::mat4& model) {
        FLines.push_back({lines, model});
    }
    void Clear();

    const std::vector<LightDraw>& Lights() const { return FLights; }
    const std::vector<MeshDraw>& Meshes() const { return FMeshes; }
    const std::vector<LinesDraw>& Lines() const { return FLines; }

  private:
    std::vector<LightDraw> FLights;
    std::vector<MeshDraw> FMeshes;
    std::vector<LinesDraw> FLines;
};

}  // namespace scene
