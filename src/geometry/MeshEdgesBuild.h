#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"

namespace geometry {

// Finds the edges of a mesh a bounded piece at a time, each Step() one of: welding the vertices,
// the sides of up to kFacesPerStep triangles, ordering the sides, pairing up to kFacesPerStep
// triangles' worth of sides. What it finds is what MeshEdges(mesh) finds. The mesh must stay as
// it is until Take().
class MeshEdgesBuild {
  public:
    static constexpr std::size_t kFacesPerStep = 16384;

    explicit MeshEdgesBuild(const Mesh& mesh);

    // Does the next piece; true once the edges are complete.
    bool Step();
    // The edges, once Step() has said they are complete.
    MeshEdges Take();

  private:
    friend class MeshEdges;
    static MeshEdges::Parts AtOnce(const Mesh& mesh);

    // A triangle's side, keyed by the welded ends so that both triangles along an edge share it.
    struct Side {
        std::uint32_t low;  // the welded ends, the lower first
        std::uint32_t high;
        std::uint32_t from;
        std::uint32_t to;
        std::uint32_t face;
        std::uint32_t opposite;  // the triangle's third corner
    };
    enum class Phase { Weld, Sides, Order, Pair, Done };

    void Weld();
    void AddSides();
    void OrderSides();
    void PairSides();

    const Mesh& FMesh;
    Phase FPhase = Phase::Weld;
    std::size_t FNext = 0;  // the next face or side of the phase
    std::vector<std::uint32_t> FWelded;
    std::vector<Side> FSides;
    MeshEdges::Parts FParts;
};

}  // namespace geometry
