#include "scene/TeapotLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotMesh.h"

namespace scene {

namespace {

constexpr double kPixelTolerance = 0.5;

// The largest factor by which `model` stretches any direction, as far as its columns show it.
double LargestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

// How deep in the view the centre of the teapot's bounding sphere lies, and the sphere's radius.
struct SphereInView {
    double centreDepth;
    double radius;
};

SphereInView BoundingSphereInView(const glm::mat4& model, const DrawContext& context) {
    const glm::vec4 centre = context.view * model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return {-static_cast<double>(centre.z), geometry::TeapotBoundingRadius() * LargestScale(model)};
}

}  // namespace

const std::shared_ptr<const geometry::Mesh>& TeapotLevels::Level(int level) {
    const int kept = std::clamp(level, 0, geometry::kTeapotDetailLevels - 1);
    std::shared_ptr<const geometry::Mesh>& mesh = FLevels.at(static_cast<std::size_t>(kept));
    if (!mesh) {
        mesh = std::make_shared<const geometry::Mesh>(geometry::BuildTeapotMesh(
            geometry::TeapotSegmentsWithin(geometry::TeapotLevelTolerance(kept))));
    }
    return mesh;
}

std::shared_ptr<TeapotLevels> TeapotLevels::Shared() {
    static std::weak_ptr<TeapotLevels> shared;
    std::shared_ptr<TeapotLevels> levels = shared.lock();
    if (!levels) {
        levels = std::make_shared<TeapotLevels>();
        shared = levels;
    }
    return levels;
}

double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const double scale = LargestScale(model);
    const double tanHalfHeight = context.projection.tanHalfHeight;
    const double devicePixelsHigh =
        static_cast<double>(context.viewerHeight) * static_cast<double>(context.pixelRatio);
    if (!(scale > 0.0) || !(tanHalfHeight > 0.0) || !(devicePixelsHigh > 0.0)) {
        return kNone;
    }
    const auto [centreDepth, radius] = BoundingSphereInView(model, context);
    const double nearPlane = context.projection.nearPlane;
    if (centreDepth + radius < nearPlane) {
        return kNone;
    }
    const double depth = std::max(centreDepth - radius, nearPlane);
    const double pixelsPerMeshUnit = devicePixelsHigh / (2.0 * tanHalfHeight * depth) * scale;
    return kPixelTolerance / pixelsPerMeshUnit;
}

Faces TeapotFacesInView(const glm::mat4& model, const DrawContext& context) {
    const auto [centreDepth, radius] = BoundingSphereInView(model, context);
    if (!(centreDepth - radius > static_cast<double>(context.projection.nearPlane))) {
        return Faces::BothSides;
    }
    const glm::vec4 eye = glm::inverse(model) * glm::vec4(context.cameraPosition, 1.0f);
    return static_cast<double>(eye.y) < geometry::TeapotGapHeight() ? Faces::FrontOnlyWhereClosed
                                                                    : Faces::FrontOnlyWhereSealed;
}

}  // namespace scene
