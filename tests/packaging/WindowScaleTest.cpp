#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include "ExternalProgram.h"
#include "PictureChecks.h"

namespace packaging_test {
namespace {

constexpr int kViewWidth = 576;
constexpr int kViewHeight = 426;
constexpr int kClientWidth = 576;
constexpr int kClientHeight = 467;
constexpr int kCornerRadius = 2;  // device pixels
constexpr int kWindowWaitMs = 20000;
constexpr int kFrameWaitMs = 20000;
constexpr unsigned long kPollIntervalMs = 200;

const QString kTitlePattern = QStringLiteral("^MIRBO Didoveza 20 Juni 2012, Halvbrek$");

QString FindWindow() {
    const ProgramResult result =
        RunProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", kTitlePattern}, {},
                   kWindowWaitMs);
    return result.finished && result.exitCode == 0 ? result.output.section(u'\n', 0, 0).trimmed()
                                                   : QString();
}

// X, Y, WIDTH and HEIGHT of a window in screen pixels.
QMap<QString, int> WindowGeometry(const QString& window) {
    const ProgramResult result = RunProgram("xdotool", {"getwindowgeometry", "--shell", window});
    QMap<QString, int> geometry;
    for (const QString& line : result.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList pair = line.split(u'=');
        if (pair.size() == 2) {
            geometry.insert(pair[0], pair[1].toInt());
        }
    }
    return geometry;
}

QImage CaptureScreen(const QTemporaryDir& directory) {
    const QString path = directory.filePath("screen.png");
    const ProgramResult result = RunProgram("import", {"-window", "root", path});
    return result.finished && result.exitCode == 0 ? QImage(path) : QImage();
}

// The program itself, started with a scale factor: its window grows by the factor in screen
// pixels, and its 3D view shows the same picture at the factor times the positions.
TEST(WindowScaleTest, ScaleFactorEnlargesTheWindowAndKeepsTheView) {
    const struct { int scale; } kCases[] = {{1}, {2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("QT_SCALE_FACTOR=" + std::to_string(c.scale));
        RunningProgram viewer(ViewerProgram(), {"QT_SCALE_FACTOR=" + QString::number(c.scale)});
        ASSERT_TRUE(viewer.IsRunning());
        const QString window = FindWindow();
        ASSERT_FALSE(window.isEmpty()) << "no window titled " << kTitlePattern.toStdString() << "\n"
                                       << viewer.Output().toStdString();
        const QMap<QString, int> geometry = WindowGeometry(window);
        EXPECT_EQ(geometry.value("WIDTH"), kClientWidth * c.scale);
        EXPECT_EQ(geometry.value("HEIGHT"), kClientHeight * c.scale);

        // The first frame arrives some time after the window shows; wait for it, then check.
        const QTemporaryDir directory;
        ASSERT_TRUE(directory.isValid());
        const QRect view(geometry.value("X"), geometry.value("Y"), kViewWidth * c.scale,
                         kViewHeight * c.scale);
        QString misses = "no picture of the screen";
        const QDeadlineTimer deadline(kFrameWaitMs);
        while (!misses.isEmpty() && !deadline.hasExpired()) {
            const QImage screen = CaptureScreen(directory);
            if (!screen.isNull()) {
                misses = CubeCornerMisses(screen.copy(view), kViewWidth, kViewHeight, c.scale,
                                          kCornerRadius);
            }
            if (!misses.isEmpty()) {
                QThread::msleep(kPollIntervalMs);
            }
        }
        EXPECT_TRUE(misses.isEmpty()) << misses.toStdString() << viewer.Output().toStdString();
        EXPECT_TRUE(viewer.IsRunning()) << viewer.Output().toStdString();
    }
}

}  // namespace
}  // namespace packaging_test
