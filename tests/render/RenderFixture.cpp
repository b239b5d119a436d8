/*
 * Keeps one offscreen renderer in a function-local static, together with the reason if making it
 * failed, and draws the fixtures' pictures through it. A test's SetUp checks for OpenGL before it
 * first asks for the renderer; the main scene's form is built only after that succeeds.
 */
#include "RenderFixture.h"

#include <exception>
#include <string>

#include "GlDebugOutput.h"
#include "OpenGlAvailability.h"
#include "scene/DummyCube.h"

namespace rendertest {

namespace {

struct SharedState {
    std::unique_ptr<offscreen::OffscreenRenderer> renderer;
    // Stays true after a failure or a release, so the renderer is made at most once and later
    // calls get null.
    bool tried = false;
    std::string failure;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace

offscreen::OffscreenRenderer* SharedRenderer() {
    SharedState& state = Shared();
    if (!state.tried) {
        // Set before the attempt, so a constructor that throws is not run again for each test.
        state.tried = true;
        try {
            state.renderer =
                std::make_unique<offscreen::OffscreenRenderer>(testsupport::WatchedRendering());
        } catch (const std::exception& error) {
            state.failure = error.what();
        }
    }
    return state.renderer.get();
}

void ReleaseSharedRenderer() {
    Shared().renderer.reset();
}

void RenderTest::SetUp() {
    MIRBO_SKIP_WITHOUT_OPENGL("Offscreen drawing");
    ASSERT_NE(SharedRenderer(), nullptr)
        << "the offscreen renderer cannot be made: " << Shared().failure;
}

QImage RenderTest::Render(scene::TGLCamera& camera, int width, int height, glm::vec3 clearColor,
                          float pixelRatio) {
    const QImage image = Renderer().Render(camera, width, height, clearColor, pixelRatio);
    // Taken after each picture, passed or not, so that one test's faults are not blamed on the
    // next.
    const std::vector<std::string> faults = Renderer().TakeFaults();
    EXPECT_TRUE(faults.empty()) << "the scene was drawn with faults, the first: "
                                << (faults.empty() ? "" : faults.front());
    return image;
}

void MainSceneTest::SetUp() {
    RenderTest::SetUp();
    // A skip or failed assertion returns only from the base SetUp, so it must be checked here.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    FForm = std::make_unique<TfMain>();
    FForm->InitializeComponent();
}

QImage MainSceneTest::RenderMain(int width, int height, glm::vec3 clearColor, float pixelRatio) {
    return Render(*FForm->GLCamera1, width, height, clearColor, pixelRatio);
}

}  // namespace rendertest
