#include "scene/TeapotLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// The C library keeps large freed blocks in its heap, resident, for the next allocation; a level
// let go is up to megabytes that zooming will not ask for again soon, so they go back to the
// system at once.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

const std::shared_ptr<const geometry::Mesh>& TeapotLevels::Level(int level) {
    const int wanted = std::clamp(level, 0, geometry::kTeapotDetailLevels - 1);
    if (wanted != FLevel) {
        ChangeTo(wanted);
    } else if (FReturnMemoryAgain) {
        FReturnMemoryAgain = false;
        ReturnFreedMemory();
    }
    return FHeld[kCurrent];
}

void TeapotLevels::ChangeTo(int level) {
    std::array<std::shared_ptr<const geometry::Mesh>, kHeld> held;
    for (int slot = 0; slot < kHeld; ++slot) {
        const int before = slot + level - FLevel;  // the same level's slot until now
        if (before >= 0 && before < kHeld) {
            held[slot] = std::move(FHeld[before]);
        }
    }
    if (!held[kCurrent]) {
        held[kCurrent] = SharedGeometry(SharedLevel(level), [level] {
            return geometry::BuildTeapotMesh(
                geometry::TeapotSegmentsWithin(geometry::TeapotLevelTolerance(level)));
        });
    }
    // What is left here is let go; a mesh no one else holds is freed with it. Its memory goes back
    // to the system now, and once more at the next request: the renderer lets go of the mesh's GPU
    // copy, and of what drawing the new level took, only at the end of the frame that asked.
    const bool frees = std::any_of(FHeld.begin(), FHeld.end(),
                                   [](const auto& mesh) { return mesh && mesh.use_count() == 1; });
    FHeld = std::move(held);
    FLevel = level;
    if (frees) {
        ReturnFreedMemory();
    }
    FReturnMemoryAgain = frees;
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
