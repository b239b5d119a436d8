#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace geometry {

using Triangle2 = std::array<std::uint32_t, 3>;

// A filled plane region as triangles: the points of the contours in order, then any points the
// tessellator added where contours cross, and triangles as indices into them.
struct Triangulation {
    std::vector<glm::dvec2> points;
    std::vector<Triangle2> triangles;
};

// Closed polygons in the plane; the last point of each connects back to its first.
using Polygons = std::vector<std::vector<glm::vec2>>;

// Fills the polygons by the nonzero winding rule. Nothing if the tessellator fails or gives
// anything but separate triangles.
std::optional<Triangulation> TessellateNonZero(const Polygons& polygons);

}  // namespace geometry
