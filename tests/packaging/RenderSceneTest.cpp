/*
 * Runs the scene renderer as a child process, loads the picture it wrote and checks that the
 * cube's corners appear where the camera should put them. The rendering tests vary the pixel ratio
 * and the output size while the expected view stays the same; the last test passes bad arguments
 * and expects a refusal. Each test writes to a temporary directory of its own, which goes away at
 * the end of the test.
 */
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

#include "ChildProcess.h"
#include "DesignedWindow.h"
#include "ExternalProgram.h"
#include "PictureChecks.h"

namespace packaging_test {
namespace {

using testsupport::RunProgram;

const int kViewWidth = testsupport::Designed().viewerWidth;
const int kViewHeight = testsupport::Designed().viewerHeight;
constexpr int kCornerRadius = 2;  // device pixels

// Renders the scene with the program that makes the icons, with Mesa's software rasteriser as
// the build does.
QImage RenderScene(const QTemporaryDir& directory, const QString& name, int width, int height,
                   const QStringList& options = {}) {
    const QString path = directory.filePath(name);
    const testsupport::ProgramRun run = RunProgram(
        RenderSceneProgram(),
        QStringList{path, QString::number(width), QString::number(height)} + options, SoftwareGl());
    // ASSERT_TRUE cannot be used in a function that returns a value. If no picture can be loaded
    // the returned image is null with size 0 x 0, and the callers' size checks stop the test.
    EXPECT_TRUE(run.Succeeded()) << "render_scene failed: " << run.Describe();
    return QImage(path);
}

TEST(HighDensityRenderTest, DoubledPixelRatioShowsTheSameViewAtTwiceThePositions) {
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const struct {
        const char* name;
        QStringList options;
        double ratio;
    } kCases[] = {
        {"ratio1.png", {}, 1.0},
        {"ratio2.png", {"--pixel-ratio", "2"}, 2.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage image = RenderScene(directory, c.name, kViewWidth, kViewHeight, c.options);
        // The pixel ratio multiplies the image, not the view: a view 426 high at ratio 2 gives 852
        // rows. The size must be right before positions in the picture mean anything.
        ASSERT_EQ(image.width(), static_cast<int>(kViewWidth * c.ratio));
        ASSERT_EQ(image.height(), static_cast<int>(kViewHeight * c.ratio));
        const QString misses =
            CubeCornerMisses(image, kViewWidth, kViewHeight, c.ratio, kCornerRadius);
        EXPECT_TRUE(misses.isEmpty()) << misses.toStdString();
    }
}

TEST(IconRenderTest, SquareImageOfTheRequestedSizeShowsTheCube) {
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The icons are the centre square of the view: a 426 x 426 view drawn at 256 x 256 pixels.
    const int kView = kViewHeight;
    constexpr int kSize = 256;
    const QImage icon =
        RenderScene(directory, "icon.png", kView, kView, {"--size", QString::number(kSize)});
    ASSERT_EQ(icon.size(), QSize(kSize, kSize));
    // The view shrinks by 256 / 426, about 0.6, so its centre at 213 lands on pixel 128. The cast
    // matters, as integer division would give 0. The probe 8 logical pixels beyond a corner is
    // then about 4.8 device pixels away, still more than the radius of 2.
    const QString misses =
        CubeCornerMisses(icon, kView, kView, static_cast<double>(kSize) / kView, kCornerRadius);
    EXPECT_TRUE(misses.isEmpty()) << misses.toStdString();
}

TEST(RenderSceneArgumentsTest, RejectsMalformedArguments) {
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath("unused.png");
    const struct {
        const char* why;
        QStringList arguments;
    } kCases[] = {
        {"no size", {path}},
        {"zero width", {path, "0", "426"}},
        {"not a number", {path, "576", "tall"}},
        {"negative ratio", {path, "576", "426", "--pixel-ratio", "-2"}},
        {"unknown option", {path, "576", "426", "--zoom", "2"}},
        {"option without value", {path, "576", "426", "--size"}},
    };
    constexpr int kUsageError = 2;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        // Runs without SoftwareGl(), since a refused call has nothing to draw.
        const testsupport::ProgramRun run = RunProgram(RenderSceneProgram(), c.arguments);
        EXPECT_TRUE(run.finished);
        // Expecting this one code tells a refusal apart from a failure of another kind, which a
        // mere check for non-zero would accept.
        EXPECT_EQ(run.exitCode, kUsageError) << run.Describe();
        // The usage text may come on either stream, so both are searched together.
        EXPECT_NE((run.output + run.errors).find("usage:"), std::string::npos) << run.Describe();
    }
}

}  // namespace
}  // namespace packaging_test
