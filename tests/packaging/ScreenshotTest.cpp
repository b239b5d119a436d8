#include <ostream>

#include <gtest/gtest.h>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

#include "ChildProcess.h"
#include "DesignedWindow.h"
#include "ExternalProgram.h"
#include "PictureChecks.h"

// Sizes in failure messages as width x height.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace packaging_test {
namespace {

// The README's picture is the program's whole window as it shows now, the 3D view and the panel
// below it: taken again as scripts/update-screenshot.sh takes it, on this test's own display, it
// matches the committed one.
TEST(CommittedScreenshotTest, MatchesTheWindowAsShownNow) {
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath("screenshot.png");
    const testsupport::ProgramRun run =
        testsupport::RunProgram(GrabWindowProgram(), {ViewerProgram(), path}, SoftwareGl());
    ASSERT_TRUE(run.Succeeded()) << "grab_window failed: " << run.Describe();
    const QImage fresh(path);
    ASSERT_EQ(fresh.size(),
              QSize(testsupport::Designed().clientWidth, testsupport::Designed().clientHeight))
        << "the picture is not the window's client area";

    const QImage committed(CommittedScreenshot());
    const std::string regenerate =
        "Take it again with scripts/update-screenshot.sh and commit docs/screenshot.png.";
    ASSERT_FALSE(committed.isNull()) << "docs/screenshot.png cannot be read. " << regenerate;
    ASSERT_EQ(committed.size(), fresh.size())
        << "docs/screenshot.png has another size than the window. " << regenerate;

    // Another Mesa version may place antialiased edges a little differently, and another font
    // version the captions' pixels, so a few pixels along edges may change a lot while the picture
    // as a whole stays the same; a changed scene, view, shading or panel moves far more.
    constexpr int kChannelLimit = 32;
    const ImageDifference difference = Compare(fresh, committed, kChannelLimit);
    EXPECT_TRUE(difference.meanAbsolute < 2.0 && difference.fractionBeyondLimit < 0.01)
        << "docs/screenshot.png no longer shows the window as the program shows it: mean "
           "difference "
        << QString::number(difference.meanAbsolute, 'f', 2).toStdString()
        << "/255 per channel (limit 2), "
        << QString::number(difference.fractionBeyondLimit * 100.0, 'f', 2).toStdString()
        << "% of pixels differ by more than " << kChannelLimit << "/255 (limit 1%). " << regenerate;
}

}  // namespace
}  // namespace packaging_test
