// The viewer's native window can lose its surface (re-parenting, a move to another screen); its
// GL objects must be made again for the new surface, and the picture must come back.

#include <QImage>
#include <QTest>
#include <QWindow>

#include "MainWindowFixture.h"
#include "Pixels.h"
#include "ScreenGrab.h"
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

}  // namespace
}  // namespace apptest
