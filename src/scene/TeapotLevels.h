#pragma once

#include <array>
#include <memory>

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"

namespace scene {

// The levels of detail one teapot holds: the level it draws, those next to it once drawn, and the
// level it drew before when that is a coarser one, so that zooming to and fro across the edge of
// a level, or undoing a step in (a Scale Up), builds nothing again. A coarser level costs less
// than the one drawn; finer levels left behind, and levels further off, are let go, and their
// memory with them. Teapots share every level any of them holds: a level is built once for as
// long as some teapot (or anyone else) keeps its mesh.
class TeapotLevels {
  public:
    // The mesh of `level`, clamped to the levels there are. Builds and lets go of levels only
    // when the level differs from the one asked for before; allocates nothing otherwise.
    const std::shared_ptr<const geometry::Mesh>& Level(int level);

  private:
    struct Held {
        int level = 0;
        std::shared_ptr<const geometry::Mesh> mesh;  // none: the entry is free
    };

    void ChangeTo(int level);
    // Lets go of every level but `level`, its neighbours and the one drawn until now if coarser.
    void LetGoOfAllBut(int level);

    // The level drawn and its two neighbours, and the coarser level drawn before when it is none
    // of those: four at most.
    static constexpr std::size_t kHeld = 4;
    std::array<Held, kHeld> FHeld;
    std::size_t FDrawn = 0;  // the entry of the level drawn
    int FLevel = -1;         // none yet
};

// How far, in mesh units, a teapot placed by `model` may stray from its surface for the
// distance on screen to stay within half a device pixel in the view of `context`, taken at the
// point of its bounding sphere nearest the eye. Infinite when the teapot lies wholly behind the
// eye, or nothing is seen through the view.
double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context);

}  // namespace scene
