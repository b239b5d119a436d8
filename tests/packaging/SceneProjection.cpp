/*
 * Projects the eight corners and the centre of a cube around the origin to view pixels, each
 * through a projection made anew from the fixed eye, target and focal length and the caller's view
 * size.
 */
#include "SceneProjection.h"

#include "ExpectedProjection.h"

namespace packaging_test {

namespace {

constexpr glm::dvec3 kEye{0.0, 0.8, 2.0};
constexpr glm::dvec3 kTarget{0.0, 0.0, 0.0};
constexpr double kFocalLength = 50.0;
constexpr double kCubeHalfEdge = 0.5;

PixelPosition Project(const glm::dvec3& point, double viewWidth, double viewHeight) {
    const glm::dvec2 pixel =
        testsupport::ExpectedProjection(kEye, kTarget, kFocalLength, viewWidth, viewHeight)
            .ToPixel(point);
    return {pixel.x, pixel.y};
}

}  // namespace

std::array<PixelPosition, 8> CubeCornersInView(double viewWidth, double viewHeight) {
    std::array<PixelPosition, 8> corners;
    for (int index = 0; index < 8; ++index) {
        // Index 5, binary 101, gives (0.5, -0.5, 0.5).
        const glm::dvec3 corner{(index & 1) != 0 ? kCubeHalfEdge : -kCubeHalfEdge,
                                (index & 2) != 0 ? kCubeHalfEdge : -kCubeHalfEdge,
                                (index & 4) != 0 ? kCubeHalfEdge : -kCubeHalfEdge};
        corners[static_cast<std::size_t>(index)] = Project(corner, viewWidth, viewHeight);
    }
    return corners;
}

PixelPosition CubeCentreInView(double viewWidth, double viewHeight) {
    // The camera's target is also the cube's centre, so moving kTarget alone would part the two.
    return Project(kTarget, viewWidth, viewHeight);
}

}  // namespace packaging_test
