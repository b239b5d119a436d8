#include "scene/TeapotLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotMesh.h"

namespace scene {

namespace {

// The largest factor by which `model` stretches any direction, as far as its columns show it.
double LargestScale(const glm::mat4& model) {
    // Each column is the image of a unit axis, so its length is the stretch along that axis.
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
    // The view looks along negative z; turning the sign makes depth grow away from the eye.
    return {-static_cast<double>(centre.z), geometry::TeapotBoundingRadius() * LargestScale(model)};
}

// A level of the teapot: its grid lines, then its mesh a patch at a time.
class TeapotLevelBuild : public LevelBuild {
  public:
    explicit TeapotLevelBuild(int level) : LevelBuild(true), FLevel(level) {}

  private:
    bool MeshStep() override {
        if (!FBuild) {
            FBuild.emplace(geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(FLevel)));
            return false;
        }
        return FBuild->Step();
    }
    geometry::Mesh TakeMesh() override {
        geometry::Mesh mesh = FBuild->Take();
        FBuild.reset();  // the samples it was made from, which outweigh it
        return mesh;
    }

    int FLevel;
    std::optional<geometry::TeapotMeshBuild> FBuild;
};

// Every level of detail some teapot holds, shared by all; a level no one holds is gone.
std::weak_ptr<LevelBuild>& SharedLevel(int level) {
    static std::array<std::weak_ptr<LevelBuild>, geometry::kTeapotDetailLevels> levels;
    return levels.at(static_cast<std::size_t>(level));
}

}  // namespace

std::shared_ptr<LevelBuild> SharedTeapotLevel(int level) {
    std::shared_ptr<LevelBuild> build = SharedLevel(level).lock();
    if (!build) {
        build = std::make_shared<TeapotLevelBuild>(level);
        SharedLevel(level) = build;
    }
    return build;
}

double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const auto [centreDepth, radius] = BoundingSphereInView(model, context);
    const double nearPlane = context.projection.nearPlane;
    if (centreDepth + radius < nearPlane) {
        return kNone;
    }
    // A sphere of radius 2 centred at depth 10 is measured at depth 8; one reaching past the near
    // plane is measured at that plane.
    const double depth = std::max(centreDepth - radius, nearPlane);
    const double pixelsPerMeshUnit = DevicePixelsPerUnit(context, depth) * LargestScale(model);
    // At 200 pixels per mesh unit the tolerance is 0.5 / 200 = 0.0025. A scale of zero gives
    // infinity instead of a division by zero.
    return pixelsPerMeshUnit > 0.0 ? kPixelTolerance / pixelsPerMeshUnit : kNone;
}

}  // namespace scene
