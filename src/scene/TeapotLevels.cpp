#include "scene/TeapotLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotMesh.h"
#include "scene/BuildScheduler.h"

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

// A level of the teapot: its grid lines, then its mesh a patch at a time.
class TeapotLevelBuild : public LevelBuild {
  public:
    TeapotLevelBuild(int level, bool withEdges) : LevelBuild(withEdges), FLevel(level) {}

  private:
    bool MeshStep() override {
        if (!FBuild) {
            FBuild.emplace(geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(FLevel)));
            return false;
        }
        return FBuild->Step();
    }
    geometry::Mesh TakeMesh() override { return FBuild->Take(); }

    int FLevel;
    std::optional<geometry::TeapotMeshBuild> FBuild;
};

// Every level of detail some teapot holds, shared by all; a level no one holds is gone.
std::weak_ptr<LevelBuild>& SharedLevel(int level) {
    static std::array<std::weak_ptr<LevelBuild>, geometry::kTeapotDetailLevels> levels;
    return levels.at(static_cast<std::size_t>(level));
}

bool Built(const LevelBuild& build) {
    return build.Ended() && !build.Failed();
}

}  // namespace

const LevelBuild& TeapotLevels::Level(int level, const DrawContext& context) {
    const int wanted = std::clamp(level, 0, geometry::kTeapotDetailLevels - 1);
    if (wanted == FLevel) {
        if (FWanted != wanted) {
            FWanted = wanted;  // back where it is drawn: the build on the way is not wanted
            LetGoOfTheRest();
        }
        return *FHeld[FDrawn].build;
    }
    if (wanted != FWanted) {
        FWanted = wanted;
        LetGoOfTheRest();
    }
    Held& entry = Hold(wanted, context.outlines);
    if (!entry.build->Ended()) {
        if (FLevel < 0 || context.builds == nullptr) {
            entry.build->Finish();  // nothing to draw meanwhile, or no one to build it later
        } else {
            context.builds->Add(entry.build);
            Held& nearest = NearestBuilt(wanted);
            if (nearest.level != FLevel) {
                Draw(nearest, context);
            }
            return *FHeld[FDrawn].build;
        }
    }
    entry.build->ThrowIfFailed();
    Draw(entry, context);
    return *FHeld[FDrawn].build;
}

void TeapotLevels::Draw(Held& entry, const DrawContext& context) {
    const bool zoomingIn = FLevel >= 0 && entry.level > FLevel;
    FBefore = FLevel;
    FLevel = entry.level;
    FDrawn = static_cast<std::size_t>(&entry - FHeld.data());
    FAhead = -1;
    const int ahead = entry.level + 1;
    if (zoomingIn && context.builds != nullptr && ahead < geometry::kTeapotDetailLevels) {
        FAhead = ahead;
    }
    LetGoOfTheRest();
    if (FAhead >= 0) {
        const Held& next = Hold(FAhead, context.outlines);
        if (!next.build->Ended()) {
            context.builds->Add(next.build, BuildScheduler::Urgency::Ahead);
        }
    }
}

TeapotLevels::Held& TeapotLevels::Hold(int level, bool withEdges) {
    const auto held = [&](const Held& entry) { return entry.build && entry.level == level; };
    auto entry = std::find_if(FHeld.begin(), FHeld.end(), held);
    if (entry == FHeld.end()) {
        // What is kept makes six at most, this one among them, so an entry is free.
        entry = std::find_if(FHeld.begin(), FHeld.end(), [](const Held& e) { return !e.build; });
        std::shared_ptr<LevelBuild> build = SharedLevel(level).lock();
        if (!build) {
            build = std::make_shared<TeapotLevelBuild>(level, withEdges);
            SharedLevel(level) = build;
        }
        *entry = {level, std::move(build)};
    }
    return *entry;
}

TeapotLevels::Held& TeapotLevels::NearestBuilt(int level) {
    Held* nearest = &FHeld[FDrawn];
    for (Held& entry : FHeld) {
        if (entry.build && Built(*entry.build) &&
            std::abs(entry.level - level) < std::abs(nearest->level - level)) {
            nearest = &entry;
        }
    }
    return *nearest;
}

void TeapotLevels::LetGoOfTheRest() {
    for (Held& entry : FHeld) {
        if (!entry.build) {
            continue;
        }
        const bool kept = Built(*entry.build) ? std::abs(entry.level - FLevel) <= 1 ||
                                                    (entry.level == FBefore && FBefore < FLevel) ||
                                                    entry.level == FWanted
                                              : entry.level == FWanted || entry.level == FAhead;
        if (!kept) {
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
