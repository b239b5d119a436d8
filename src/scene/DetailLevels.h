#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "geometry/Mesh.h"

namespace scene {

// Which way an object's levels of detail run.
enum class LevelOrder { CoarseToFine, FineToCoarse };

// The levels of detail one object holds: the level it draws, those next to it once drawn, and the
// level it drew before when that is a coarser one, so that zooming to and fro across the edge of
// a level, or undoing a step in, builds nothing again. A coarser level costs less than the one
// drawn; finer levels left behind, and levels further off, are let go, and their memory with
// them. The level wanted and the level drawn are kept apart: the one drawn changes only when the
// wanted one is built.
class DetailLevels {
  public:
    DetailLevels(int count, LevelOrder order);

    // Asks for `level`, clamped to the levels there are. Builds nothing.
    void Want(int level);
    int Wanted() const { return FWanted; }
    // The level drawn: -1 before the first level is built, or after Clear().
    int DrawnLevel() const { return FDrawnLevel; }
    // Whether the level wanted is the one drawn.
    bool DrawsWanted() const { return FDrawnLevel == FWanted; }

    // Makes the level wanted the one drawn: builds it with build(level), a shared pointer to its
    // mesh, unless it is held already, and lets go of the levels no longer kept. Allocates
    // nothing when the level wanted is drawn already.
    template <class Build>
    void BuildWanted(Build build) {
        if (DrawsWanted()) {
            return;
        }
        LetGoOfAllBut(FWanted);
        Held& entry = EntryFor(FWanted);
        if (!entry.mesh) {
            entry = {FWanted, build(FWanted)};
        }
        FDrawn = static_cast<std::size_t>(&entry - FHeld.data());
        FDrawnLevel = FWanted;
    }

    // The mesh drawn: none before the first level is built, or after Clear().
    const std::shared_ptr<const geometry::Mesh>& Drawn() const { return FHeld[FDrawn].mesh; }

    // What a frame asks for: the level wanted now, built if need be, and drawn.
    template <class Build>
    const std::shared_ptr<const geometry::Mesh>& Level(int level, Build build) {
        Want(level);
        BuildWanted(build);
        return Drawn();
    }

    // Lets go of every level, when what they are made from has changed.
    void Clear();

  private:
    struct Held {
        int level = 0;
        std::shared_ptr<const geometry::Mesh> mesh;  // none: the entry is free
    };

    // Lets go of every level but `level`, its neighbours and the one drawn until now if coarser.
    void LetGoOfAllBut(int level);
    // The entry holding `level`, or else a free one.
    Held& EntryFor(int level);

    // The level drawn and its two neighbours, and the coarser level drawn before when it is none
    // of those: four at most.
    static constexpr std::size_t kHeld = 4;
    int FCount;
    LevelOrder FOrder;
    std::array<Held, kHeld> FHeld;
    std::size_t FDrawn = 0;  // the entry of the level drawn
    int FDrawnLevel = -1;    // none yet
    int FWanted = 0;
};

}  // namespace scene
