#pragma once

#include <array>
#include <memory>

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"
#include "scene/LevelBuild.h"

namespace scene {

// The levels of detail one teapot holds: the level it draws, those next to it once drawn, the
// level it drew before when that is a coarser one, so that zooming to and fro across the edge of
// a level, or undoing a step in (a Scale Up), builds nothing again, and the levels being built: the
// one the view wants and, zooming in, the next finer one, built ahead. A coarser level costs less
// than the one drawn; finer levels left behind, levels further off and builds no longer wanted
// are let go, and their memory with them. Teapots share every level any of them holds: a level
// is built once for as long as some teapot (or anyone else) keeps its mesh.
class TeapotLevels {
  public:
    // The level `level`, clamped to the levels there are, with its edges where the view wants
    // outlines. Where the view has a scheduler for builds and a level is held already, a level
    // not held yet is built there between frames, and until it is, the nearest level held is
    // drawn; otherwise it is built at once. Builds and lets go of levels only when the level
    // differs from the one asked for before; allocates nothing otherwise.
    const LevelBuild& Level(int level, const DrawContext& context);
    // The level last asked for, clamped, and the level handed back for it.
    int Wanted() const { return FWanted; }
    int Drawn() const { return FLevel; }

  private:
    struct Held {
        int level = 0;
        std::shared_ptr<LevelBuild> build;  // none: the entry is free
    };

    // The entry of `level`, taken from the teapots' shared levels or begun where none has it.
    Held& Hold(int level, bool withEdges);
    void Draw(Held& entry, const DrawContext& context);
    // The built level nearest `level`.
    Held& NearestBuilt(int level);
    // Lets go of every level but those kept, as the class describes them.
    void LetGoOfTheRest();

    // The level drawn and its two neighbours, the coarser level drawn before, the one wanted and
    // the one ahead: six at most.
    static constexpr std::size_t kHeld = 6;
    std::array<Held, kHeld> FHeld;
    std::size_t FDrawn = 0;  // the entry of the level drawn
    int FLevel = -1;         // the level drawn; none yet
    int FBefore = -1;        // the one drawn before it
    int FWanted = -1;        // the level the view wants, drawn or being built
    int FAhead = -1;         // the level built ahead; none
};

// How far, in mesh units, a teapot placed by `model` may stray from its surface for the
// distance on screen to stay within half a device pixel in the view of `context`, taken at the
// point of its bounding sphere nearest the eye. Infinite when the teapot lies wholly behind the
// eye, or nothing is seen through the view.
double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context);

// Which faces of the teapot placed by `model` can show in the view of `context`: with the whole
// teapot beyond the near plane (which would cut it open), the lid's front only, and with the eye
// also below the plane of the gap between lid and rim (nothing shows through it), the front only
// of all but the spout.
Faces TeapotFacesInView(const glm::mat4& model, const DrawContext& context);

}  // namespace scene
