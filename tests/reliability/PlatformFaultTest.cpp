// Faults of the platform and of the program's own data: each is reported once through the
// default exception report, in words a user can act on, and the window that can still work does.
// The faults that need an environment from the start of the process run in a child copy of this
// test program.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "ChildProcess.h"
#include "FaultChild.h"
#include "Main.h"
#include "MainWindowDriver.h"
#include "Registration.h"
#include "ReportLog.h"
#include "Sanitizer.h"
#include "SceneChecks.h"
#include "ui/Application.h"

namespace reliability {

namespace {

// A child that has not finished by then hangs.
int ChildTimeoutMs() {
    return SanitizerBuild() ? 120'000 : 60'000;
}

bool RanToItsEnd(const ChildRun& run) {
    return run.finished && !run.crashed && run.exitCode == 0 && run.Value("done") == "1";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The window works on after the fault: Scale Up scaled the teapot by 1.5 and Add added one. The
// driver reported no GL error on the way.
void ExpectWindowStillWorks(const ChildRun& run) {
    EXPECT_TRUE(run.Values("gl-error").empty()) << run.Describe();
    EXPECT_EQ(run.Value("exposed"), "1") << run.Describe();
    EXPECT_EQ(run.Value("scale"), Describe(glm::vec3(1.5f))) << run.Describe();
    EXPECT_EQ(run.Value("cube-children"), "4") << run.Describe();
}

TEST(PlatformFault, WithoutOpenGl33TheViewerSaysSoOnceAndTheWindowStillWorks) {
    // Mesa then offers no more than OpenGL 3.0, so no 3.3 core context can be made.
    const ChildRun run = RunFaultChildProcess(
        kNoOpenGlScenario, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}, ChildTimeoutMs());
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
    const ChildRun run = RunFaultChildProcess(
        kNoFontScenario, {{"FONTCONFIG_FILE", configuration.toStdString()}}, ChildTimeoutMs());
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

// The main window built from a description other than its own.
class MainFormFromText : public TfMain {
  public:
    static inline std::string Text;
    static constexpr const char* kSourceName = "Broken.form";

    void InitializeComponent() override {
        LoadFromDescription(Text, kSourceName, ComponentKinds());
    }
};

std::string ProgramFormDescription() {
    std::ifstream file(MIRBO_MAIN_FORM_FILE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int LineOf(const std::string& text, std::size_t position) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
}

TEST(PlatformFault, BrokenFormDescriptionIsReportedWithItsPlaceAndNoWindowOpens) {
    const std::string original = ProgramFormDescription();
    ASSERT_NE(original.find("fMain: TfMain {"), std::string::npos)
        << "cannot read the program's form description";
    // One change to the program's description each. The report must name the place (the changed
    // line, or the form's first line for a missing component), what is wrong there and, where
    // there is one, the component and property it belongs to.
    const struct {
        const char* find;
        const char* replace;
        std::vector<const char*> names;
        bool atFormLine;
    } kCases[] = {
        {"Height = 41", "Heigth = 41", {"Heigth", "Panel1"}, false},
        {"Caption = \"Scale Up\"", "Caption = 42", {"Caption", "Button2"}, false},
        {"TargetObject = GLDummyCube1",
         "TargetObject = GLDummyCube9",
         {"GLDummyCube9", "TargetObject", "GLCamera1"},
         false},
        {"OnClick = Button3Click", "OnClick = Button4Click", {"Button4Click", "Button3"}, false},
        {"CheckBox1: TCheckBox {", "CheckBox1: TCheckBx {", {"TCheckBx", "CheckBox1"}, false},
        {"Position = (0, 5, 2, 1)", "Position = (0, 5, 2)", {"Position", "GLLightSource1"}, false},
        {"CheckBox1: TCheckBox {", "CheckBox7: TCheckBox {", {"CheckBox1"}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.find) + " -> " + c.replace);
        std::string text = original;
        const std::size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.find).size(), c.replace);
        const int line =
            c.atFormLine ? LineOf(text, text.find("fMain: TfMain {")) : LineOf(text, at);

        Reports().clear();
        MainFormFromText::Text = text;
        MainFormFromText* form = nullptr;
        ui::Application->CreateForm(form);
        QApplication::processEvents();

        EXPECT_EQ(form, nullptr) << "a form that did not load was kept";
        EXPECT_EQ(ui::Application->MainForm(), nullptr);
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(window->isVisible())
                << "a window is shown: " << window->windowTitle().toStdString();
        }
        ASSERT_EQ(Reports().size(), 1u) << JoinedReports();
        const std::string& report = Reports().front();
        const std::string place =
            std::string(MainFormFromText::kSourceName) + ":" + std::to_string(line) + ":";
        EXPECT_TRUE(report.starts_with(place)) << report << "\n expected to start with " << place;
        for (const char* name : c.names) {
            EXPECT_TRUE(Contains(report, std::string("\"") + name + "\""))
                << report << "\n does not name \"" << name << "\"";
        }
    }
    Reports().clear();
}

}  // namespace

}  // namespace reliability
