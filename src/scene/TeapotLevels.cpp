#include "scene/TeapotLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotMesh.h"
#include "scene/SharedGeometry.h"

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

// Every level of detail some teapot holds, shared by all; a level no one holds is gone.
std::weak_ptr<const geometry::Mesh>& SharedLevel(int level) {
    static std::array<std::weak_ptr<const geometry::Mesh>, geometry::kTeapotDetailLevels> levels;
    return levels.at(static_cast<std::size_t>(level));
}

geometry::Mesh BuildLevel(int level) {
    return geometry::BuildTeapotMesh(
        geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level)));
}

}  // namespace

const std::shared_ptr<const geometry::Mesh>& TeapotLevels::Level(int level) {
    const int wanted = std::clamp(level, 0, geometry::kTeapotDetailLevels - 1);
    if (wanted != FLevel) {
        ChangeTo(wanted);
    }
    return FHeld[FDrawn].mesh;
}

void TeapotLevels::ChangeTo(int level) {
    LetGoOfAllBut(level);
    const auto held = [&](const Held& entry) { return entry.mesh && entry.level == level; };
    auto entry = std::find_if(FHeld.begin(), FHeld.end(), held);
    if (entry == FHeld.end()) {
        // At most the two neighbours and the level before are left, so an entry is free.
        entry = std::find_if(FHeld.begin(), FHeld.end(), [](const Held& e) { return !e.mesh; });
        *entry = {level, SharedGeometry(SharedLevel(level), [level] { return BuildLevel(level); })};
    }
    FDrawn = static_cast<std::size_t>(entry - FHeld.begin());
    FLevel = level;
}

void TeapotLevels::LetGoOfAllBut(int level) {
    const bool beforeIsCoarser = FLevel < level;
    for (Held& entry : FHeld) {
        const bool kept =
            std::abs(entry.level - level) <= 1 || (entry.level == FLevel && beforeIsCoarser);
        if (entry.mesh && !kept) {
            entry = {};
        }
    }
}

double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const auto [centreDepth, radius] = BoundingSphereInView(model, context);
    const double nearPlane = context.projection.nearPlane;
    if (centreDepth + radius < nearPlane) {
        return kNone;
    }
    const double depth = std::max(centreDepth - radius, nearPlane);
    const double pixelsPerMeshUnit = DevicePixelsPerUnit(context, depth) * LargestScale(model);
    return pixelsPerMeshUnit > 0.0 ? kPixelTolerance / pixelsPerMeshUnit : kNone;
}

}  // namespace scene
