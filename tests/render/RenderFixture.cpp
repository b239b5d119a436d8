#include "RenderFixture.h"

#include <exception>
#include <string>

#include <QOffscreenSurface>

#include "OpenGlAvailability.h"
#include "render/SurfaceFormat.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Teapot.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace rendertest {

namespace {

struct SharedState {
    std::unique_ptr<render::OffscreenRenderer> renderer;
    bool tried = false;
    std::string failure;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

// The GL driver keeps some memory for good when the first surface is made (what it read from its
// configuration file) and when it first draws. At exit it is unloaded, and the leak checker, no
// longer seeing its pointers, would report that memory. Doing those first times with leak
// checking paused keeps the driver out of the reports; the renderer's own allocations, and every
// test's, are still checked.
class DriverAllocations {
  public:
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

void MakeTheFirstSurface() {
    const DriverAllocations driver;
    QOffscreenSurface surface;
    surface.setFormat(render::ViewerSurfaceFormat());
    surface.create();
}

void DrawEveryKindOfObjectOnce(render::OffscreenRenderer& renderer) {
    const DriverAllocations driver;
    HandBuiltScene scene(glm::vec3(0.0f, 0.8f, 2.0f));
    auto& cube = scene.Add<scene::TGLDummyCube>();
    cube.SetVisibleAtRunTime(true);
    cube.SetShowAxes(true);
    scene.Add<scene::TGLLightSource>(glm::vec3(0.0f, 5.0f, 2.0f));
    scene.Add<scene::TGLTeapot>();
    renderer.Render(scene.Camera(), 16, 16);
}

}  // namespace

render::OffscreenRenderer* SharedRenderer() {
    SharedState& state = Shared();
    if (!state.tried) {
        state.tried = true;
        MakeTheFirstSurface();
        try {
            state.renderer = std::make_unique<render::OffscreenRenderer>();
            DrawEveryKindOfObjectOnce(*state.renderer);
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
    const std::vector<std::string> faults = Renderer().TakeFaults();
    EXPECT_TRUE(faults.empty()) << "the scene was drawn with faults, the first: "
                                << (faults.empty() ? "" : faults.front());
    return image;
}

void MainSceneTest::SetUp() {
    RenderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    FForm = std::make_unique<TfMain>();
    FForm->InitializeComponent();
}

QImage MainSceneTest::RenderMain(int width, int height, glm::vec3 clearColor, float pixelRatio) {
    return Render(*FForm->GLCamera1, width, height, clearColor, pixelRatio);
}

HandBuiltScene::HandBuiltScene(glm::vec3 cameraPosition) {
    // An invisible target at the origin for the camera to look at.
    auto& target = Add<scene::TGLDummyCube>();
    FCamera = &Add<scene::TGLCamera>(cameraPosition);
    FCamera->SetTargetObject(&target);
}

}  // namespace rendertest
