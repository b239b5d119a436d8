#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "scene/LevelBuild.h"

namespace scene {

class BuildScheduler;

// Which way an object's levels of detail run.
enum class LevelOrder { CoarseToFine, FineToCoarse };

// The levels of detail one object holds: the level it draws, those next to it once drawn, and the
// level it drew before when that is a coarser one, so that zooming to and fro across the edge of
// a level, or undoing a step in, builds nothing again; and the levels being built: the one wanted
// and, zooming in, the next finer one, built ahead. A coarser level costs less than the one
// drawn; finer levels left behind, levels further off and builds no longer wanted are let go,
// and their memory with them. The level wanted and the level drawn are kept apart: the one drawn
// changes only when a level is built that is nearer the wanted one.
class DetailLevels {
  public:
    // The build of a level: begun, or one that is under way or done already (shared with others).
    using Begin = std::function<std::shared_ptr<LevelBuild>(int level)>;

    DetailLevels(int count, LevelOrder order);

    // Asks for `level`, clamped to the levels there are. Builds nothing; a build under way for a
    // level no longer wanted is let go.
    void Want(int level);
    int Wanted() const { return FWanted; }
    // The level drawn: -1 before the first level is built, or after Clear().
    int DrawnLevel() const { return FDrawnLevel; }
    // Whether the level wanted is the one drawn.
    bool DrawsWanted() const { return FDrawnLevel == FWanted; }

    // Works toward drawing the level wanted, taking its build from begin(level) unless it is held.
    // With a level drawn already and `builds` to build in, a level not built yet is queued there,
    // to be built between frames, and the level built nearest the wanted one is drawn until then;
    // otherwise it is built at once and drawn. Zooming in with `builds`, the next finer level is
    // queued behind it. Lets go of the levels no longer kept; throws the failure of a build that
    // failed. Allocates nothing when the level wanted is drawn already.
    template <class BeginLevel>
    void BuildWanted(BeginLevel&& begin, BuildScheduler* builds = nullptr) {
        if (!DrawsWanted()) {
            Progress(Begin(std::forward<BeginLevel>(begin)), builds);
        }
    }

    // The mesh drawn, and its edges where they were built with it: none before the first level
    // is built, or after Clear().
    const std::shared_ptr<const geometry::Mesh>& Drawn() const;
    const std::shared_ptr<geometry::MeshEdges>& DrawnEdges() const;

    // What a frame asks for: the level wanted now, built if need be, and the mesh drawn.
    template <class BeginLevel>
    const std::shared_ptr<const geometry::Mesh>& Level(int level, BeginLevel&& begin,
                                                       BuildScheduler* builds = nullptr) {
        Want(level);
        BuildWanted(std::forward<BeginLevel>(begin), builds);
        return Drawn();
    }

    // Lets go of every level, when what they are made from has changed.
    void Clear();

  private:
    struct Held {
        int level = 0;
        std::shared_ptr<LevelBuild> build;  // none: the entry is free
    };

    void Progress(const Begin& begin, BuildScheduler* builds);
    // Draws the level of `entry`, and queues the level ahead when that was a step in.
    void Draw(Held& entry, const Begin& begin, BuildScheduler* builds);
    // The entry of `level`, its build begun when it is not held yet.
    Held& Hold(int level, const Begin& begin);
    // The entry of the built level nearest `level`: the one drawn unless another is nearer.
    Held& NearestBuilt(int level);
    // Lets go of every level but those kept, as the class describes them.
    void LetGoOfTheRest();
    // Whether level `a` is finer than level `b`.
    bool Finer(int a, int b) const;

    // The level drawn and its two neighbours, the coarser level drawn before, the one wanted and
    // the one ahead: six at most.
    static constexpr std::size_t kHeld = 6;
    int FCount;
    LevelOrder FOrder;
    std::array<Held, kHeld> FHeld;
    std::size_t FDrawn = 0;  // the entry of the level drawn
    int FDrawnLevel = -1;    // none yet
    int FBefore = -1;        // the level drawn before it; none
    int FAhead = -1;         // the level built ahead; none
    int FWanted = 0;
};

}  // namespace scene
