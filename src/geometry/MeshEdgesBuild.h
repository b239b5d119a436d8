#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "geometry/StableSortSteps.h"

namespace geometry {

// Finds the edges of a mesh a bounded piece at a time, each Step() one of: listing, sorting (a
// run or a stretch of a merge) or numbering up to 4 * facesPerStep vertices to weld them, the
// sides of up to facesPerStep triangles, sorting up to 4 * facesPerStep sides, pairing up to
// facesPerStep triangles' worth of sides. What it finds is what MeshEdges(mesh) finds, whatever
// facesPerStep. The mesh must stay as it is until Take().
class MeshEdgesBuild {
  public:
    static constexpr std::size_t kFacesPerStep = 16384;

    explicit MeshEdgesBuild(const Mesh& mesh, std::size_t facesPerStep = kFacesPerStep);
    // The sorts in progress hold on to the build's own lists.
    MeshEdgesBuild(const MeshEdgesBuild&) = delete;
    MeshEdgesBuild& operator=(const MeshEdgesBuild&) = delete;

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
    // By their welded ends; sides of one edge in the order their triangles come.
    struct SideBefore {
        bool operator()(const Side& a, const Side& b) const {
            return a.low != b.low ? a.low < b.low : a.high < b.high;
        }
    };
    struct Point {
        glm::vec3 position;
        std::uint32_t index;
    };
    struct PointBefore {
        bool operator()(const Point& a, const Point& b) const;
    };
    enum class Phase { ListPoints, SortPoints, Weld, Sides, OrderSides, Pair, Done };

    void ListPoints();
    void Weld();
    void AddSides();
    void PairSides();

    const Mesh& FMesh;
    std::size_t FFacesPerStep;
    Phase FPhase = Phase::ListPoints;
    std::size_t FNext = 0;  // the next vertex, face or side of the phase
    std::vector<Point> FPoints;
    std::optional<StableSortSteps<Point, PointBefore>> FPointSort;
    std::uint32_t FWeldId = 0;
    std::vector<std::uint32_t> FWelded;
    std::vector<Side> FSides;
    std::optional<StableSortSteps<Side, SideBefore>> FSideSort;
    MeshEdges::Parts FParts;
};

}  // namespace geometry
