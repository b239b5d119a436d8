// The scene clock tells its idle service whether a tick changed the scene, so that the service can
// let it pause, and wakes the service when the scene changes from outside a tick.

#include "scene/Cadencer.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "RecordingService.h"
#include "scene/Scene.h"

namespace {

using scene_test::RecordingService;

class CadencerTest : public testing::Test {
  protected:
    void SetUp() override {
        auto child = std::make_unique<scene::TGLBaseSceneObject>();
        inScene = child.get();
        scene->Objects().AddChild(std::move(child));
        cadencer.SetIdleService(&service);
        cadencer.SetScene(scene.get());
        ASSERT_NE(service.Handler, nullptr);
        service.Wakes = 0;
    }

    // One tick as the service runs it: whether it changed anything.
    bool Tick() { return service.Handler->Idle(); }

    std::unique_ptr<scene::TGLScene> scene = std::make_unique<scene::TGLScene>();
    scene::TGLBaseSceneObject* inScene = nullptr;
    scene::TGLBaseSceneObject outsideScene;
    RecordingService service;
    scene::TGLCadencer cadencer;
};

using Action = std::function<void()>;

TEST_F(CadencerTest, ATickTellsWhetherItChangedTheSceneWithoutWakingTheService) {
    const struct {
        const char* name;
        Action onProgress;
        bool changed;
    } kCases[] = {
        {"no handler", nullptr, false},
        {"a handler that changes nothing", [] {}, false},
        {"a handler that rolls an object of the scene", [this] { inScene->Roll(0.02f); }, true},
        {"a handler that scales an object of the scene",
         [this] { inScene->Scale().SetCoordinate(1, 2.0f); }, true},
        {"a handler that moves an object outside the scene",
         [this] { outsideScene.Position().SetCoordinate(0, 1.0f); }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        cadencer.OnProgress = nullptr;
        if (c.onProgress) {
            cadencer.OnProgress = [&c](core::TComponent*, double, double) { c.onProgress(); };
        }
        EXPECT_EQ(Tick(), c.changed);
        // A wake would run the next tick at once even where the change cannot be seen; the
        // tick's result alone sets the pace.
        EXPECT_EQ(service.Wakes, 0);
    }
}

TEST_F(CadencerTest, AChangeFromOutsideATickWakesTheServiceWhileTheClockIsRegistered) {
    const struct {
        const char* name;
        Action change;
        int wakes;
    } kCases[] = {
        {"a position set", [this] { inScene->Position().SetCoordinate(2, 1.0f); }, 1},
        {"an object added",
         [this] { scene->Objects().AddChild(std::make_unique<scene::TGLBaseSceneObject>()); }, 1},
        {"an object outside the scene moved",
         [this] { outsideScene.Position().SetCoordinate(2, 1.0f); }, 0},
        {"a roll after a tick whose handler threw",
         [this] {
             cadencer.OnProgress = [](core::TComponent*, double, double) {
                 throw std::runtime_error("tick failed");
             };
             EXPECT_THROW(Tick(), std::runtime_error);
             inScene->Roll(1.0f);
         },
         1},
        {"a roll with the clock disabled",
         [this] {
             cadencer.SetEnabled(false);
             inScene->Roll(1.0f);
         },
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        service.Wakes = 0;
        c.change();
        EXPECT_EQ(service.Wakes, c.wakes);
    }
}

TEST_F(CadencerTest, ClockAndSceneMayEachGoFirst) {
    {
        scene::TGLCadencer shortLived;
        shortLived.SetScene(scene.get());
    }
    inScene->Roll(1.0f);  // tells only the observers still there
    scene.reset();
    EXPECT_EQ(cadencer.Scene(), nullptr);
    EXPECT_EQ(service.Handler, nullptr) << "a clock without a scene still ticks";
}

}  // namespace
