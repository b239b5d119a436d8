#include "scene/TeapotInside.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotOpenings.h"
#include "geometry/teapot/TeapotPatches.h"

namespace scene {

namespace {

// An eye this close to an opening's plane, in mesh units, is taken to be on the side it faces:
// beyond what rounding could move it.
constexpr double kPlaneMargin = 1e-6;

// Points in the eye's frame: x right, y up, depth along the line of sight.
struct ViewPoint {
    glm::dvec3 p;
    double Depth() const { return -p.z; }
};

ViewPoint InView(const glm::dmat4& modelView, const glm::dvec3& meshPoint) {
    return {glm::dvec3(modelView * glm::dvec4(meshPoint, 1.0))};
}

glm::vec2 Projected(const glm::dvec3& p, const Projection& projection) {
    const double depth = -p.z;
    return {static_cast<float>(p.x / (depth * projection.tanHalfWidth)),
            static_cast<float>(p.y / (depth * projection.tanHalfHeight))};
}

// Where two points on either side of the near plane meet it.
glm::dvec3 OnTheNearPlane(const ViewPoint& a, const ViewPoint& b, double nearPlane) {
    const double t = (nearPlane - a.Depth()) / (b.Depth() - a.Depth());
    return a.p + t * (b.p - a.p);
}

// The projection of the part of the points' convex hull beyond the near plane: the points beyond
// it and where the segments between them and the points before it cross it.
ViewRect HullBeyondTheNearPlane(std::span<const ViewPoint> points, const Projection& projection) {
    ViewRect rect;
    const double nearPlane = projection.nearPlane;
    for (const ViewPoint& a : points) {
        if (a.Depth() < nearPlane) {
            continue;
        }
        rect.Add(Projected(a.p, projection));
        for (const ViewPoint& b : points) {
            if (b.Depth() < nearPlane) {
                rect.Add(Projected(OnTheNearPlane(a, b, nearPlane), projection));
            }
        }
    }
    return rect;
}

// The projection of where the near plane cuts the teapot's box: empty unless it does.
ViewRect NearPlaneCut(const glm::dmat4& modelView, const Projection& projection) {
    std::array<ViewPoint, 8> corners{};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        corners[k] = InView(modelView, geometry::TeapotBoxCorners()[k]);
    }
    const double nearPlane = projection.nearPlane;
    ViewRect rect;
    for (const ViewPoint& a : corners) {
        for (const ViewPoint& b : corners) {
            if (a.Depth() >= nearPlane && b.Depth() < nearPlane) {
                rect.Add(Projected(OnTheNearPlane(a, b, nearPlane), projection));
            }
        }
    }
    return rect;
}

ViewRect SeenThrough(const geometry::TeapotOpening& opening, const glm::dvec3& eye,
                     const glm::dmat4& modelView, const Projection& projection) {
    if (glm::dot(eye - opening.planePoint, opening.outward) < -kPlaneMargin) {
        return {};  // every line of sight crosses it from inside the piece to outside
    }
    std::array<ViewPoint, geometry::kMaxTeapotOpeningPoints> points{};
    const std::size_t count = std::min(points.size(), opening.hull.size());
    for (std::size_t k = 0; k < count; ++k) {
        points[k] = InView(modelView, opening.hull[k]);
    }
    return HullBeyondTheNearPlane(std::span(points).first(count), projection);
}

}  // namespace

void AddTeapotInsideInView(DrawList& list, const geometry::Mesh& mesh, const glm::mat4& model,
                           const DrawContext& context) {
    const glm::dmat4 modelView = glm::dmat4(context.view) * glm::dmat4(model);
    const glm::dvec3 eye = glm::dvec3(glm::inverse(modelView) * glm::dvec4(0.0, 0.0, 0.0, 1.0));
    const ViewRect cut = NearPlaneCut(modelView, context.projection);
    std::size_t first = 0;
    for (std::size_t piece = 0; piece < mesh.pieceIndexEnds.size(); ++piece) {
        ViewRect within = cut;
        for (const geometry::TeapotOpening& opening : geometry::TeapotOpenings()) {
            if (opening.piece == static_cast<geometry::TeapotPiece>(piece)) {
                within.Add(SeenThrough(opening, eye, modelView, context.projection));
            }
        }
        const std::size_t end = mesh.pieceIndexEnds[piece];
        if (!within.IsEmpty() && end > first) {
            list.AddBackFaces({first, end - first, within});
        }
        first = end;
    }
}

}  // namespace scene
