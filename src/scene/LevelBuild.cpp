/*
 * Runs a level's build stepwise, mesh first, then any edges.
 */
#include "scene/LevelBuild.h"

namespace scene {

bool LevelBuild::Step() {
    if (!FMesh) {
        if (MeshStep()) {
            FMesh = std::make_shared<const geometry::Mesh>(TakeMesh());
            if (FWithEdges) {
                FEdgesBuild.emplace(*FMesh);
            }
        }
        // Without edges the last mesh piece ends the build; otherwise FEdgesBuild keeps it going.
        return FMesh && !FEdgesBuild;
    }
    if (FEdgesBuild->Step()) {
        FEdges = std::make_shared<geometry::MeshEdges>(FEdgesBuild->Take());
        FEdgesBuild.reset();
        return true;
    }
    return false;
}

}  // namespace scene
