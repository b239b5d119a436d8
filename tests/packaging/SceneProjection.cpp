#include "SceneProjection.h"

#include <cmath>

namespace packaging_test {

namespace {

struct Vector {
    double x, y, z;
};

Vector operator-(Vector a, Vector b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(Vector a, Vector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(Vector a, Vector b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector Normalized(Vector a) {
    const double length = std::sqrt(Dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

constexpr Vector kEye{0.0, 0.8, 2.0};
constexpr Vector kTarget{0.0, 0.0, 0.0};
constexpr Vector kWorldUp{0.0, 1.0, 0.0};
constexpr double kFocalLength = 50.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kLogicalDpi = 96.0;
constexpr double kCubeHalfEdge = 0.5;

double TanHalfAngle(double pixels) {
    return pixels * kMillimetresPerInch / (4.0 * kFocalLength * kLogicalDpi);
}

PixelPosition Project(Vector point, double viewWidth, double viewHeight) {
    const Vector forward = Normalized(kTarget - kEye);
    const Vector side = Normalized(Cross(forward, kWorldUp));
    const Vector up = Cross(side, forward);
    const Vector offset = point - kEye;
    const double depth = Dot(forward, offset);  // distance in front of the camera
    const double xNdc = Dot(side, offset) / (depth * TanHalfAngle(viewWidth));
    const double yNdc = Dot(up, offset) / (depth * TanHalfAngle(viewHeight));
    return {(xNdc + 1.0) / 2.0 * viewWidth, (1.0 - yNdc) / 2.0 * viewHeight};
}

}  // namespace

std::array<PixelPosition, 8> CubeCornersInView(double viewWidth, double viewHeight) {
    std::array<PixelPosition, 8> corners;
    for (int index = 0; index < 8; ++index) {
        const Vector corner{(index & 1) != 0 ? kCubeHalfEdge : -kCubeHalfEdge,
                            (index & 2) != 0 ? kCubeHalfEdge : -kCubeHalfEdge,
                            (index & 4) != 0 ? kCubeHalfEdge : -kCubeHalfEdge};
        corners[static_cast<std::size_t>(index)] = Project(corner, viewWidth, viewHeight);
    }
    return corners;
}

PixelPosition CubeCentreInView(double viewWidth, double viewHeight) {
    return Project(kTarget, viewWidth, viewHeight);
}

}  // namespace packaging_test
