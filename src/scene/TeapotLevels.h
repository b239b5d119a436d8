#pragma once

#include <array>
#include <memory>

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"

namespace scene {

// The levels of detail one teapot holds: the level it draws, and those next to it that it drew
// before, so that zooming to and fro across the edge of a level builds nothing again; levels
// further off are let go, and their memory with them. Teapots share every level any of them
// holds: a level is built once for as long as some teapot (or anyone else) keeps its mesh.
class TeapotLevels {
  public:
    // The mesh of `level`, clamped to the levels there are. Builds and lets go of levels only
    // when the level differs from the one asked for before; allocates nothing otherwise.
    const std::shared_ptr<const geometry::Mesh>& Level(int level);

  private:
    void ChangeTo(int level);

    // Levels FLevel - 1, FLevel and FLevel + 1; the neighbours only while they have been drawn.
    static constexpr int kHeld = 3;
    static constexpr int kCurrent = 1;
    std::array<std::shared_ptr<const geometry::Mesh>, kHeld> FHeld;
    bool FReturnMemoryAgain = false;  // at the next request, after levels were let go
    int FLevel = -kHeld;              // so far from every level that none of its neighbours is held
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
