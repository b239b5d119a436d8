#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "CubeCorners.h"
#include "ExpectedProjection.h"
#include "SolidTextModel.h"

// What the main window's scene holds and where, as its form description states it, for working
// out independently of the renderer where things must appear.

namespace rendertest {

// An axis-aligned box in world space.
struct Box {
    glm::vec3 min;
    glm::vec3 max;
};

// The teapot's bounding box, from its mesh (at the origin, unscaled, as in the scene).
Box TeapotBounds();
// True when the segment between two points passes through the teapot's mesh (at the origin).
bool TeapotHides(glm::vec3 eye, glm::vec3 point);

// The teapot's triangles projected into a view (all of them lie in front of the camera), sorted
// into cells of the view for quick look-up.
class ProjectedTeapot {
  public:
    explicit ProjectedTeapot(const testsupport::ExpectedProjection& view);
    // True when the position in the viewer lies in a projected triangle.
    bool Covers(glm::vec2 pixel) const;

  private:
    struct Triangle {
        glm::vec2 a, b, c;
    };
    std::vector<Triangle> FTriangles;
    std::vector<std::vector<std::size_t>> FCells;
    int FColumns;
    int FRows;
};

// "MIRBO" and "DEZA 20/6 2012" as solids, set in the font the scene names.
const SolidTextModel& TitleText();
const SolidTextModel& SubtitleText();
// True when the ray through the position in the viewer meets either line of text.
bool TextCovers(const testsupport::ExpectedProjection& view, glm::vec2 pixel);

// The least distance in pixels from a position to anything drawn as a line: the cube's twelve
// projected edges and the three axes, which reach across the whole view through the origin.
float DistanceToLines(const testsupport::ExpectedProjection& view, glm::vec2 pixel);

}  // namespace rendertest
