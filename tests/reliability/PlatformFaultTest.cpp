// Faults of the platform: each is reported once through the default exception report, in words a
// user can act on, and the window that can still work does. The faults need an environment from
// the start of the process, so they run in a child copy of this test program. (The faults of the
// program's own form description are in the app group's FaultTest.)

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "FaultChild.h"
#include "OpenGlAvailability.h"
#include "Sanitizer.h"
#include "SceneChecks.h"

namespace reliability {

namespace {

// A child that has not finished by then hangs.
int ChildTimeoutMs() {
    return SanitizerBuild() ? 120'000 : 60'000;
}

bool RanToItsEnd(const testsupport::ProgramRun& run) {
    return run.Succeeded() && run.Value("done") == "1";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The window works on after the fault: Scale Up scaled the teapot by 1.5 and Add added one. The
// driver reported no GL error on the way.
void ExpectWindowStillWorks(const testsupport::ProgramRun& run) {
    EXPECT_TRUE(run.Values("gl-error").empty()) << run.Describe();
    EXPECT_EQ(run.Value("exposed"), "1") << run.Describe();
    EXPECT_EQ(run.Value("scale"), Describe(glm::vec3(1.5f))) << run.Describe();
    EXPECT_EQ(run.Value("cube-children"), "4") << run.Describe();
}

TEST(PlatformFault, WithoutOpenGl33TheViewerSaysSoOnceAndTheWindowStillWorks) {
    // Mesa then offers no more than OpenGL 3.0, so no 3.3 core context can be made.
    const testsupport::ProgramRun run = RunFaultChildProcess(
        kNoOpenGlScenario, testsupport::ChildEnvironment().Set("MESA_GL_VERSION_OVERRIDE", "3.0"),
        ChildTimeoutMs());
    ASSERT_TRUE(RanToItsEnd(run)) << run.Describe();
    // A driver that ignores the override draws as usual: that, too, is a failure here, since the
    // test command provides Mesa.
    const std::vector<std::string> reports = run.Values("report");
    ASSERT_EQ(reports.size(), 1u) << run.Describe();
    EXPECT_TRUE(Contains(reports[0], "needs OpenGL 3.3")) << reports[0];
    EXPECT_EQ(run.Value("frames"), "0") << "frames drawn without OpenGL 3.3";
    EXPECT_EQ(run.Value("frames-after-clicks"), "0") << "frames drawn without OpenGL 3.3";
    ExpectWindowStillWorks(run);
}

// Only this folder's faces: DejaVu has no face that stands in for Arial.
constexpr const char* kFontsWithoutArial = "/usr/share/fonts/truetype/dejavu";

std::string FontConfiguration(const QString& cacheDirectory) {
    return std::string(
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig>\n  <dir>") +
           kFontsWithoutArial + "</dir>\n  <cachedir>" + cacheDirectory.toStdString() +
           "</cachedir>\n</fontconfig>\n";
}

TEST(PlatformFault, WithoutTheTextFontTheFontIsReportedOnceAndTheRestDraws) {
    MIRBO_SKIP_WITHOUT_OPENGL("Drawing the rest of the scene");
    ASSERT_TRUE(QDir(kFontsWithoutArial).exists())
        << "no " << kFontsWithoutArial << " to make a font set without Arial from";
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString configuration = directory.filePath("fonts.conf");
    {
        std::ofstream file(configuration.toStdString());
        file << FontConfiguration(directory.filePath("cache"));
        ASSERT_TRUE(file.good());
    }
    const testsupport::ProgramRun run = RunFaultChildProcess(
        kNoFontScenario, testsupport::ChildEnvironment().Set("FONTCONFIG_FILE", configuration),
        ChildTimeoutMs());
    ASSERT_TRUE(RanToItsEnd(run)) << run.Describe();

    // Both texts use the font: one report, naming it and saying why.
    const std::vector<std::string> reports = run.Values("report");
    ASSERT_EQ(reports.size(), 1u) << run.Describe();
    EXPECT_TRUE(Contains(reports[0], "\"Arial\"")) << reports[0];
    EXPECT_TRUE(Contains(reports[0], "no scalable outline face")) << reports[0];

    // The teapot and the cube are drawn all the same, and frames go on being drawn.
    EXPECT_NE(run.Value("frames"), "0") << run.Describe();
    EXPECT_NE(run.Value("frames-after-clicks"), run.Value("frames")) << run.Describe();
    EXPECT_GE(std::stod("0" + run.Value("teapot-lit-fraction")), 0.9) << run.Describe();
    // A white line one pixel wide leaves at least half its brightness in the pixel nearest it.
    EXPECT_GE(std::stoi("0" + run.Value("cube-edge-brightness")), 100) << run.Describe();
    ExpectWindowStillWorks(run);
}

}  // namespace

}  // namespace reliability
