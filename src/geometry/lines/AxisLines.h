#pragma once

#include "geometry/LineSet.h"

namespace geometry {

// Three dotted axes through the origin, one unit each way: X red, Y green, Z blue, the negative
// halves at half brightness. Each half runs from the origin outward.
LineSet AxisLines();

}  // namespace geometry
