#pragma once

#include <memory>
#include <optional>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "geometry/MeshEdgesBuild.h"
#include "scene/PendingBuild.h"

namespace scene {

// A level of detail of an object's mesh, built in pieces: the mesh's, then, where edges are
// wanted, those of its edges (a step of their own, so that whoever draws from the edges has them
// with the mesh). Both are there once the build has ended without a failure.
class LevelBuild : public PendingBuild {
  public:
    explicit LevelBuild(bool withEdges) : FWithEdges(withEdges) {}

    const std::shared_ptr<const geometry::Mesh>& Mesh() const { return FMesh; }
    // None where edges were not wanted.
    const std::shared_ptr<geometry::MeshEdges>& Edges() const { return FEdges; }

  protected:
    // The mesh's next piece; true once it was the last, when TakeMesh() gives the mesh.
    virtual bool MeshStep() = 0;
    virtual geometry::Mesh TakeMesh() = 0;

  private:
    bool Step() final;

    bool FWithEdges;
    std::shared_ptr<const geometry::Mesh> FMesh;
    std::optional<geometry::MeshEdgesBuild> FEdgesBuild;
    std::shared_ptr<geometry::MeshEdges> FEdges;
};

}  // namespace scene
