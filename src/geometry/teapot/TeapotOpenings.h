#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/teapot/TeapotPatches.h"

namespace geometry {

inline constexpr std::size_t kMaxTeapotOpeningPoints = 32;

// A hole in one of the teapot's pieces, through which alone the piece's inside (its back faces)
// can be seen from outside it. Each is flat: a surface spanning it lies in its plane, within the
// convex hull of `hull` (kMaxTeapotOpeningPoints at most). In the frame of the meshes.
struct TeapotOpening {
    TeapotPiece piece;
    glm::dvec3 planePoint;
    glm::dvec3 outward;  // unit normal of the plane, pointing out of the piece
    std::vector<glm::dvec3> hull;
};

// The gap between lid and rim (the body's; the lid, wholly above it, cannot be seen through it),
// the spout's tip and the end where it meets the body, and the handle's two ends. The ends that
// lie inside the body are openings too: the chords of a coarse grid may bare them.
std::span<const TeapotOpening> TeapotOpenings();

// The corners of a box holding every mesh of the teapot, in the frame of the meshes.
const std::array<glm::dvec3, 8>& TeapotBoxCorners();

}  // namespace geometry
