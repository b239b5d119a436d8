#pragma once

#include <array>

namespace packaging_test {

struct PixelPosition {
    double x = 0.0;  // from the left edge
    double y = 0.0;  // from the top edge
};

// Where the eight corners of the unit wire cube at the origin appear in the main window's 3D
// view of the given logical size, in logical pixels: camera at (0, 0.8, 2) looking at the origin
// with up (0, 1, 0), focal length 50, so that tan(half view angle) = pixels * 25.4 / (4 * 50 * 96)
// along each axis of the view. Corner i lies at +0.5 along x if bit 0 of i is set, else at -0.5;
// likewise y with bit 1 and z with bit 2.
std::array<PixelPosition, 8> CubeCornersInView(double viewWidth, double viewHeight);

// Whether corner i of CubeCornersInView is on the cube's face nearest the camera (z = +0.5). Seen
// from the camera above and in front, those four are corners of the cube's outline.
constexpr bool IsNearFaceCorner(int index) {
    return (index & 4) != 0;
}

// Where the centre of the cube (the origin) appears, in logical pixels.
PixelPosition CubeCentreInView(double viewWidth, double viewHeight);

}  // namespace packaging_test
