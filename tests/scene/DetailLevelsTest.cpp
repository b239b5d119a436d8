// An object's levels of detail: whichever way its levels run, it keeps the coarser level it drew
// before and lets a finer one go, keeps the neighbours of the level drawn, and draws the level it
// has until the one it wants is built.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/Mesh.h"
#include "scene/DetailLevels.h"
#include "scene/LevelBuild.h"

namespace scene {
namespace {

constexpr int kLevels = 10;

// A level whose mesh is there at its first step.
class EmptyLevel : public LevelBuild {
  public:
    EmptyLevel() : LevelBuild(false) {}

  private:
    bool MeshStep() override { return true; }
    geometry::Mesh TakeMesh() override { return {}; }
};

// Begins a build for each level asked for and counts the builds.
struct CountingBuild {
    int* builds;
    std::shared_ptr<LevelBuild> operator()(int /*level*/) const {
        ++*builds;
        return std::make_shared<EmptyLevel>();
    }
};

TEST(DetailLevels, TheCoarserLevelDrawnBeforeIsKeptAndAFinerOneLetGoEitherWayRound) {
    const struct {
        LevelOrder order;
        int coarse;
        int fine;
    } kCases[] = {{LevelOrder::CoarseToFine, 2, 7}, {LevelOrder::FineToCoarse, 7, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.order == LevelOrder::CoarseToFine ? "coarse to fine" : "fine to coarse");
        int builds = 0;
        DetailLevels levels(kLevels, c.order);
        const std::weak_ptr<const geometry::Mesh> coarse =
            levels.Level(c.coarse, CountingBuild{&builds});
        std::weak_ptr<const geometry::Mesh> fine = levels.Level(c.fine, CountingBuild{&builds});
        EXPECT_FALSE(coarse.expired()) << "the coarser level drawn before was let go";
        EXPECT_EQ(levels.Level(c.coarse, CountingBuild{&builds}), coarse.lock());
        EXPECT_EQ(builds, 2);
        EXPECT_TRUE(fine.expired()) << "the finer level left behind is still held";
        // The neighbours of the level drawn stay, whichever way the step went.
        const std::weak_ptr<const geometry::Mesh> next =
            levels.Level(c.coarse + 1, CountingBuild{&builds});
        levels.Level(c.coarse, CountingBuild{&builds});
        EXPECT_EQ(levels.Level(c.coarse + 1, CountingBuild{&builds}), next.lock());
        EXPECT_EQ(builds, 3);
    }
}

TEST(DetailLevels, TheLevelHeldIsDrawnUntilTheWantedOneIsBuilt) {
    int builds = 0;
    DetailLevels levels(kLevels, LevelOrder::CoarseToFine);
    EXPECT_EQ(levels.Drawn(), nullptr);
    const std::shared_ptr<const geometry::Mesh> first = levels.Level(3, CountingBuild{&builds});
    levels.Want(kLevels + 5);
    EXPECT_EQ(levels.Wanted(), kLevels - 1) << "clamped to the levels there are";
    EXPECT_FALSE(levels.DrawsWanted());
    EXPECT_EQ(levels.Drawn(), first);
    EXPECT_EQ(builds, 1);
    levels.BuildWanted(CountingBuild{&builds});
    EXPECT_TRUE(levels.DrawsWanted());
    EXPECT_NE(levels.Drawn(), first);
    EXPECT_EQ(builds, 2);
    levels.Clear();
    EXPECT_EQ(levels.Drawn(), nullptr);
    levels.BuildWanted(CountingBuild{&builds});
    EXPECT_EQ(builds, 3) << "a level let go by Clear() is built again";
}

}  // namespace
}  // namespace scene
