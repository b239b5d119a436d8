// The viewer's native window can lose its surface (re-parenting, a move to another screen), and
// the driver its context (a reset of the graphics hardware); its GL objects must be made again,
// and the picture must come back.

#include <vector>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "GlDebugOutput.h"
#include "MainWindowFixture.h"
#include "Pixels.h"
#include "ScreenGrab.h"
#include "render/GlFunctions.h"
#include "render/SurfaceFormat.h"
#include "ui/IdleLoop.h"
#include "viewer/ViewerWindow.h"

namespace apptest {
namespace {

// How much of the viewer is lit, as the screen shows it: the wire cube, the teapot and the text
// together cover a few percent of it, the black background the rest.
double LitFraction(QWindow& window) {
    const QImage image =
        testsupport::GrabScreen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    if (image.isNull() || image.width() == 0) {
        return 0.0;
    }
    const int lit = testsupport::CountIn(image, image.rect(), [](const testsupport::Rgb& color) {
        return qGray(color.r, color.g, color.b) > 64;
    });
    return static_cast<double>(lit) / (image.width() * image.height());
}

using ViewerSurfaceTest = MainWindowTest;

TEST_F(ViewerSurfaceTest, PictureComesBackAfterTheSurfaceIsRecreated) {
    viewer::ViewerWindow& window = Form().GLSceneViewer1->Window();
    Driver().IdleRounds(1);
    const double before = LitFraction(window);
    ASSERT_GT(before, 0.01) << "the first picture should show the scene";

    window.destroy();  // takes the native surface away, as re-parenting does
    window.create();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::uint64_t frames = window.FramesPresented();
    Form().GLCamera1->AdjustDistanceToTarget(1.0f);  // any change asks for a new frame
    Driver().IdleRounds(1);

    EXPECT_EQ(window.FramesPresented(), frames + 1);
    // Same scene, same camera: the lit share matches to within the edge pixels.
    EXPECT_NEAR(LitFraction(window), before, 0.2 * before);
}

// No driver here can be made to lose a context: the viewer is told it has lost its own, as a
// driver tells it after a reset. A lost context cannot be made current again, so its names must
// be abandoned, not deleted: with another context current, as here, deleting them would delete
// that context's names of the same numbers.
TEST_F(ViewerSurfaceTest, PictureComesBackInANewContextAfterTheContextIsLost) {
    viewer::ViewerWindow& window = Form().GLSceneViewer1->Window();
    std::vector<QPointer<QOpenGLContext>> contexts;
    QPointer<QOpenGLContext> lost;
    render::RendererSettings settings = testsupport::WatchedRendering();
    settings.contextWatcher = [&contexts, watch = settings.contextWatcher](QOpenGLContext& c) {
        contexts.emplace_back(&c);
        watch(c);
    };
    settings.contextLost = [&lost](const QOpenGLContext& c) { return lost.data() == &c; };
    Form().GLSceneViewer1->SetRendererSettings(settings);
    Driver().IdleRounds(1);
    ASSERT_EQ(contexts.size(), 1u);
    const double before = LitFraction(window);
    ASSERT_GT(before, 0.01) << "the first picture should show the scene";

    QOffscreenSurface surface;
    surface.setFormat(render::ViewerSurfaceFormat());
    surface.create();
    QOpenGLContext other;
    other.setFormat(render::ViewerSurfaceFormat());
    ASSERT_TRUE(other.create() && other.makeCurrent(&surface));
    auto& gl = *QOpenGLVersionFunctionsFactory::get<render::GlFunctions>(&other);
    std::vector<GLuint> names(64);
    gl.glGenBuffers(static_cast<GLsizei>(names.size()), names.data());
    for (GLuint name : names) {
        gl.glBindBuffer(GL_ARRAY_BUFFER, name);  // a buffer name is a buffer once bound
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);

    lost = contexts.front();
    const std::uint64_t frames = window.FramesPresented();
    Form().GLCamera1->AdjustDistanceToTarget(1.0f);  // any change asks for a new frame
    Driver().IdleRounds(1);

    EXPECT_TRUE(lost.isNull()) << "the lost context is let go";
    EXPECT_EQ(contexts.size(), 2u) << "a new context takes its place";
    EXPECT_EQ(window.FramesPresented(), frames + 1);
    EXPECT_NEAR(LitFraction(window), before, 0.2 * before);
    ASSERT_TRUE(other.makeCurrent(&surface));
    for (GLuint name : names) {
        EXPECT_TRUE(gl.glIsBuffer(name)) << "buffer " << name << " of another context deleted";
    }
    other.doneCurrent();
}

}  // namespace
}  // namespace apptest
