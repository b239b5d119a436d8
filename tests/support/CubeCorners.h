#pragma once

#include <glm/vec3.hpp>

namespace testsupport {

// Corner i of the scene's wire cube, of edge 1 around the origin: bit 0 of i picks +x, bit 1 +y,
// bit 2 +z.
constexpr glm::dvec3 CubeCorner(int index) {
    return {(index & 1) != 0 ? 0.5 : -0.5, (index & 2) != 0 ? 0.5 : -0.5,
            (index & 4) != 0 ? 0.5 : -0.5};
}

inline constexpr int kCubeCorners = 8;

// Whether corner i is on the cube's face nearest the camera as the view starts (z = +0.5). Seen
// from there, above and in front, those four are corners of the cube's outline.
constexpr bool IsNearFaceCorner(int index) {
    return (index & 4) != 0;
}

}  // namespace testsupport
