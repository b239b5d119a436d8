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
#include "scene/DetailLevels.h"
#include "scene/TeapotLevels.h"

namespace scene {
namespace {

using namespace std::chrono_literals;

constexpr int kFirst = 18;  // the level of the designed view

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The level drawn as a build done at once gives it.
void ExpectBuiltAtOnce(const DetailLevels& drawn, int level) {
    const geometry::Mesh expected = geometry::BuildTeapotMesh(
        geometry::TeapotGridsWithin(geometry::TeapotLevelTolerance(level)));
    EXPECT_EQ(drawn.DrawnLevel(), level);
    ASSERT_NE(drawn.Drawn(), nullptr);
    const geometry::Mesh& mesh = *drawn.Drawn();
    EXPECT_TRUE(SameBytes(mesh.vertices, expected.vertices)) << "level " << level;
    EXPECT_EQ(mesh.indices, expected.indices) << "level " << level;
    EXPECT_TRUE(SameBytes(mesh.normalMapPoints, expected.normalMapPoints));
    EXPECT_EQ(mesh.pieceIndexEnds, expected.pieceIndexEnds);
    EXPECT_EQ(mesh.normalMap, expected.normalMap);
    ASSERT_NE(drawn.DrawnEdges(), nullptr);
    const geometry::MeshEdges edges(expected);
    ASSERT_EQ(drawn.DrawnEdges()->Edges().size(), edges.Edges().size());
    EXPECT_TRUE(std::equal(edges.Edges().begin(), edges.Edges().end(),
                           drawn.DrawnEdges()->Edges().begin(), [](const auto& a, const auto& b) {
                               return a.from == b.from && a.to == b.to && a.face == b.face &&
                                      a.other == b.other && a.otherFrom == b.otherFrom &&
                                      a.otherTo == b.otherTo && a.concave == b.concave;
                           }));
}

// A scheduler that does one piece a round, and a teapot's levels built with their edges.
class LevelBuildsTest : public testing::Test {
  protected:
    LevelBuildsTest() {
        builds->SetIdleService(&service);
        builds->OnBuilt = [this] { ++built; };
    }

    // The mesh a frame that wants `level` draws.
    std::shared_ptr<const geometry::Mesh> Level(int level) {
        return levels.Level(level, SharedTeapotLevel, builds.get());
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
    int built = 0;
    DetailLevels levels{geometry::kTeapotDetailLevels, LevelOrder::CoarseToFine};
};

TEST_F(LevelBuildsTest, TheFirstLevelIsBuiltAtOnceAndALaterOneAPieceARoundWhileTheFirstIsDrawn) {
    const std::shared_ptr<const geometry::Mesh> first = Level(kFirst);
    ExpectBuiltAtOnce(levels, kFirst);
    EXPECT_FALSE(builds->Pending());

    constexpr int kWanted = kFirst + 4;
    EXPECT_EQ(Level(kWanted), first) << "drawn until the wanted one is built";
    EXPECT_EQ(levels.Wanted(), kWanted);
    EXPECT_EQ(levels.DrawnLevel(), kFirst);
    int rounds = 0;
    for (;;) {
        ASSERT_TRUE(service.Handler->Idle());
        ++rounds;
        if (built != 0) {
            break;
        }
        EXPECT_EQ(Level(kWanted), first) << "round " << rounds;
    }
    // One round for the grid, one for each patch sampled, one placing the vertices, one for each
    // patch's triangles, then the edges' pieces: at least that many rounds of one piece each.
    EXPECT_GE(rounds, 2 + 2 * geometry::kTeapotPatchCount);
    Level(kWanted);
    ExpectBuiltAtOnce(levels, kWanted);
}

TEST_F(LevelBuildsTest, AFineLevelWhoseSortsMergeOverManyRoundsIsTheOneBuiltAtOnce) {
    constexpr int kFine = 27;  // more sides than one piece sorts
    Level(kFirst);
    Level(kFine);
    EXPECT_GT(RunRounds(), 2 + 2 * geometry::kTeapotPatchCount);
    Level(kFine);
    ExpectBuiltAtOnce(levels, kFine);
}

TEST_F(LevelBuildsTest, ALevelOvertakenByANewerWishIsDroppedAndNeverDrawn) {
    const std::shared_ptr<const geometry::Mesh> first = Level(kFirst);
    Level(kFirst - 6);  // zooming out: nothing is built ahead
    for (int round = 0; round < 5; ++round) {
        service.Handler->Idle();
    }
    EXPECT_EQ(Level(kFirst - 3), first);
    RunRounds();
    EXPECT_EQ(built, 1) << "only the newer wish was finished";
    const std::shared_ptr<const geometry::Mesh> newer = Level(kFirst - 3);
    EXPECT_NE(newer, first);
    ExpectBuiltAtOnce(levels, kFirst - 3);
    EXPECT_EQ(Level(kFirst - 6), newer) << "the level overtaken was not built";
}

TEST_F(LevelBuildsTest, ZoomingInTheNextFinerLevelIsBuiltAheadAndDrawnWithoutWaiting) {
    Level(kFirst);
    Level(kFirst + 1);
    RunRounds();
    Level(kFirst + 1);
    ExpectBuiltAtOnce(levels, kFirst + 1);
    EXPECT_GT(RunRounds(), 0) << "drawing it, the next finer level is built ahead";
    EXPECT_EQ(built, 1) << "the level ahead shows nothing new when it is done";
    Level(kFirst + 2);
    ExpectBuiltAtOnce(levels, kFirst + 2);
    EXPECT_TRUE(builds->Pending()) << "drawing that one, the one after it is built ahead";
    EXPECT_GT(RunRounds(), 0);
    EXPECT_EQ(built, 1);
}

TEST_F(LevelBuildsTest, WithTheViewerClosedMidBuildTheLevelIsBuiltByTheNextOneOrAtOnce) {
    const std::shared_ptr<const geometry::Mesh> first = Level(kFirst);
    Level(kFirst - 4);
    service.Handler->Idle();
    builds.reset();  // the window closes: a picture drawn offscreen, with no rounds to come
    EXPECT_EQ(service.Handler, nullptr);
    EXPECT_NE(Level(kFirst - 4), first);
    ExpectBuiltAtOnce(levels, kFirst - 4);
}

}  // namespace
}  // namespace scene
