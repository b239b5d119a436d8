// A level of detail not held yet is built between frames, a bounded piece at each step of the
// build scheduler, while the frames draw the nearest level held; the finished level is the one a
// build done at once gives, bit for bit, edges and all. Zooming in, the next finer level is built
// ahead; a level no longer wanted is dropped; the first level, with nothing to draw meanwhile, is
// built at once, and so is every level where no scheduler is left to build it.

#include <chrono>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "RecordingService.h"
#include "geometry/MeshEdges.h"
#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "scene/BuildScheduler.h"
#include "scene/TeapotLevels.h"

namespace scene {
namespace {

using namespace std::chrono_literals;

constexpr int kFirst = 18;  // the level of the designed view

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The level as a build done at once gives it.
void ExpectBuiltAtOnce(const LevelBuild& drawn, int level) {
    const geometry::Mesh expected = geometry::BuildTeapotMesh(
        geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level)));
    ASSERT_NE(drawn.Mesh(), nullptr);
    const geometry::Mesh& mesh = *drawn.Mesh();
    EXPECT_TRUE(SameBytes(mesh.vertices, expected.vertices)) << "level " << level;
    EXPECT_EQ(mesh.indices, expected.indices) << "level " << level;
    EXPECT_TRUE(SameBytes(mesh.normalMapPoints, expected.normalMapPoints));
    EXPECT_EQ(mesh.sealedIndexCount, expected.sealedIndexCount);
    EXPECT_EQ(mesh.closedIndexCount, expected.closedIndexCount);
    EXPECT_EQ(mesh.normalMap, expected.normalMap);
    ASSERT_NE(drawn.Edges(), nullptr);
    const geometry::MeshEdges edges(expected);
    ASSERT_EQ(drawn.Edges()->Edges().size(), edges.Edges().size());
    EXPECT_TRUE(std::equal(edges.Edges().begin(), edges.Edges().end(),
                           drawn.Edges()->Edges().begin(), [](const auto& a, const auto& b) {
                               return a.from == b.from && a.to == b.to && a.face == b.face &&
                                      a.other == b.other && a.otherFrom == b.otherFrom &&
                                      a.otherTo == b.otherTo && a.concave == b.concave;
                           }));
}

// A scheduler that does one piece a round, and the frames' view with outlines.
class LevelBuildsTest : public testing::Test {
  protected:
    LevelBuildsTest() {
        builds->SetIdleService(&service);
        builds->OnBuilt = [this] { ++built; };
        view.outlines = true;
        view.builds = builds.get();
    }

    // Rounds until the scheduler has nothing left; how many.
    int RunRounds() {
        int rounds = 0;
        while (service.Handler->Idle()) {
            ++rounds;
        }
        return rounds;
    }

    scene_test::RecordingService service;
    std::unique_ptr<BuildScheduler> builds = std::make_unique<BuildScheduler>(0us);
    DrawContext view;
    int built = 0;
    TeapotLevels levels;
};

TEST_F(LevelBuildsTest, TheFirstLevelIsBuiltAtOnceAndALaterOneAPieceARoundWhileTheFirstIsDrawn) {
    const LevelBuild& first = levels.Level(kFirst, view);
    ExpectBuiltAtOnce(first, kFirst);
    EXPECT_FALSE(builds->Pending());

    constexpr int kWanted = kFirst + 4;
    EXPECT_EQ(&levels.Level(kWanted, view), &first) << "drawn until the wanted one is built";
    int rounds = 0;
    for (;;) {
        ASSERT_TRUE(service.Handler->Idle());
        ++rounds;
        if (built != 0) {
            break;
        }
        EXPECT_EQ(&levels.Level(kWanted, view), &first) << "round " << rounds;
    }
    // One round for the grid, one for each patch sampled, one placing the vertices, one for each
    // patch's triangles, then the edges' pieces: at least that many rounds of one piece each.
    EXPECT_GE(rounds, 2 + 2 * geometry::kTeapotPatchCount);
    ExpectBuiltAtOnce(levels.Level(kWanted, view), kWanted);
}

TEST_F(LevelBuildsTest, ALevelOvertakenByANewerWishIsDroppedAndNeverDrawn) {
    const LevelBuild& first = levels.Level(kFirst, view);
    levels.Level(kFirst - 6, view);  // zooming out: nothing is built ahead
    for (int round = 0; round < 5; ++round) {
        service.Handler->Idle();
    }
    EXPECT_EQ(&levels.Level(kFirst - 3, view), &first);
    RunRounds();
    EXPECT_EQ(built, 1) << "only the newer wish was finished";
    const LevelBuild& newer = levels.Level(kFirst - 3, view);
    EXPECT_NE(&newer, &first);
    ExpectBuiltAtOnce(newer, kFirst - 3);
    EXPECT_EQ(&levels.Level(kFirst - 6, view), &newer) << "the level overtaken was not built";
}

TEST_F(LevelBuildsTest, ZoomingInTheNextFinerLevelIsBuiltAheadAndDrawnWithoutWaiting) {
    levels.Level(kFirst, view);
    levels.Level(kFirst + 1, view);
    RunRounds();
    const LevelBuild& wanted = levels.Level(kFirst + 1, view);
    ExpectBuiltAtOnce(wanted, kFirst + 1);
    EXPECT_GT(RunRounds(), 0) << "drawing it, the next finer level is built ahead";
    EXPECT_EQ(built, 1) << "the level ahead shows nothing new when it is done";
    const LevelBuild& ahead = levels.Level(kFirst + 2, view);
    ExpectBuiltAtOnce(ahead, kFirst + 2);
    EXPECT_TRUE(builds->Pending()) << "drawing that one, the one after it is built ahead";
    EXPECT_GT(RunRounds(), 0);
    EXPECT_EQ(built, 1);
}

TEST_F(LevelBuildsTest, WithTheViewerClosedMidBuildTheLevelIsBuiltByTheNextOneOrAtOnce) {
    const LevelBuild& first = levels.Level(kFirst, view);
    levels.Level(kFirst - 4, view);
    service.Handler->Idle();
    builds.reset();  // the window closes
    EXPECT_EQ(service.Handler, nullptr);
    view.builds = nullptr;  // a picture drawn offscreen, with no rounds to come
    const LevelBuild& atOnce = levels.Level(kFirst - 4, view);
    EXPECT_NE(&atOnce, &first);
    ExpectBuiltAtOnce(atOnce, kFirst - 4);
}

}  // namespace
}  // namespace scene
