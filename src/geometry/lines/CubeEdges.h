#pragma once

#include <glm/vec3.hpp>

#include "geometry/LineSet.h"

namespace geometry {

// The twelve edges of a cube of edge 1 centred on the origin, solid, in one colour: four along
// each axis in turn.
LineSet CubeEdges(const glm::vec3& color);

}  // namespace geometry
