// Faults: an exception escaping a handler is reported and the program goes on; a faulty form
// description is refused with its line and the offending name, and leaves no window behind.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "MainWindowFixture.h"
#include "Registration.h"
#include "ui/Application.h"
#include "ui/IdleLoop.h"

namespace {

using apptest::MainWindowTest;

// Collects what the application reports while it exists, then puts the previous report back.
class ReportRecorder {
  public:
    ReportRecorder()
        : FPrevious(ui::Application->SetExceptionReporter(
              [this](const std::string& message) { Reports.push_back(message); })) {}
    ~ReportRecorder() { ui::Application->SetExceptionReporter(std::move(FPrevious)); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    std::vector<std::string> Reports;

  private:
    ui::TApplication::ExceptionReporter FPrevious;
};

// --- exceptions in handlers ------------------------------------------------------------------

class HandlerFaultTest : public MainWindowTest {
  protected:
    void ClickScaleDown() { Click(*Form().Button3); }
};

[[noreturn]] void Fail(const char* message) {
    throw std::runtime_error(message);
}

TEST_F(HandlerFaultTest, ThrowingHandlerIsReportedAndTheLoopGoesOn) {
    const struct {
        const char* name;
        const char* message;
        void (*makeThrow)(TfMain&);
        void (*trigger)(HandlerFaultTest&);
    } kCases[] = {
        {"button click", "click failed",
         [](TfMain& f) { f.Button2->OnClick = [](ui::TObject*) { Fail("click failed"); }; },
         [](HandlerFaultTest& t) { t.Click(*t.Form().Button2); }},
        {"mouse down on the viewer", "press failed",
         [](TfMain& f) {
             f.GLSceneViewer1->OnMouseDown = [](ui::TObject*, ui::TMouseButton, ui::TShiftState,
                                                std::int32_t,
                                                std::int32_t) { Fail("press failed"); };
         },
         [](HandlerFaultTest& t) {
             t.PressMouse(Qt::LeftButton, QPoint(100, 100));
             t.ReleaseMouse(Qt::LeftButton, QPoint(100, 100));
         }},
        {"wheel on the form", "wheel failed",
         [](TfMain& f) {
             f.OnMouseWheel = [](ui::TObject*, ui::TShiftState, std::int32_t, ui::TPoint, bool&) {
                 Fail("wheel failed");
             };
         },
         [](HandlerFaultTest& t) {
             apptest::SendWheel(t.Viewer(), QPoint(100, 100),
                                t.Viewer().mapToGlobal(QPoint(100, 100)), 120);
         }},
        {"clock tick", "tick failed",
         [](TfMain& f) {
             f.GLCadencer1->OnProgress = [](ui::TObject*, double, double) { Fail("tick failed"); };
         },
         [](HandlerFaultTest&) { ui::IdleLoop::Instance().RunOnce(); }},
    };
    for (const auto& fault : kCases) {
        SCOPED_TRACE(fault.name);
        ReportRecorder recorder;
        fault.makeThrow(Form());
        fault.trigger(*this);
        EXPECT_EQ(recorder.Reports, std::vector<std::string>{fault.message});
        // The same event again is reported again: nothing was torn down.
        fault.trigger(*this);
        EXPECT_EQ(recorder.Reports.size(), 2u);
        // And a different event still does its work.
        const float before = Form().GLTeapot1->Scale().X();
        ClickScaleDown();
        EXPECT_EQ(Form().GLTeapot1->Scale().X(), before / 1.5f);
    }
}

// --- faulty descriptions ---------------------------------------------------------------------

std::string ReadMainDescription() {
    std::ifstream file(MIRBO_MAIN_FORM_FILE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The description the next BrokenMainForm loads.
std::string gDescription;

// The main window built from another description, as a faulty file would build it.
class BrokenMainForm : public TfMain {
  public:
    void InitializeComponent() override {
        LoadFromDescription(gDescription, "Broken.form", ComponentKinds());
    }
};

int LineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool AnyTopLevelVisible() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            return true;
        }
    }
    return false;
}

class DescriptionFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FOriginal = ReadMainDescription();
        ASSERT_FALSE(FOriginal.empty()) << "cannot read " << MIRBO_MAIN_FORM_FILE;
    }

    const std::string& Original() const { return FOriginal; }

  private:
    std::string FOriginal;
};

// The unaltered description builds the window, so each fault below is the only fault.
TEST_F(DescriptionFaultTest, UnalteredDescriptionBuilds) {
    ReportRecorder recorder;
    gDescription = Original();
    BrokenMainForm* form = nullptr;
    ui::Application->CreateForm(form);
    EXPECT_TRUE(recorder.Reports.empty()) << recorder.Reports.front();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->GLTeapot1, nullptr);
    EXPECT_EQ(form->Caption(), "MIRBO Didoveza 20 Juni 2012, Halvbrek");
}

TEST_F(DescriptionFaultTest, FaultIsRefusedWithLineAndName) {
    const struct {
        const char* name;
        const char* original;  // occurs once in the description
        const char* altered;
        const char* offender;  // the name the message must give
    } kCases[] = {
        {"unknown kind", "GLTeapot1: TGLTeapot {", "GLTeapot1: TGLKettle {", "TGLKettle"},
        {"unknown property", "Caption = \"Scale Up\"", "Kaption = \"Scale Up\"", "Kaption"},
        {"unknown handler", "OnClick = Button3Click", "OnClick = Button4Click", "Button4Click"},
        {"unknown reference", "Camera = GLCamera1", "Camera = GLCamera7", "GLCamera7"},
        {"reference of the wrong kind", "TargetObject = GLDummyCube1", "TargetObject = Panel1",
         "Panel1"},
        {"unknown value", "Align = alClient", "Align = alTop", "alTop"},
    };
    for (const auto& fault : kCases) {
        SCOPED_TRACE(fault.name);
        const std::string& original = Original();
        const std::size_t at = original.find(fault.original);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(original.find(fault.original, at + 1), std::string::npos);
        gDescription = original;
        gDescription.replace(at, std::string(fault.original).size(), fault.altered);

        ReportRecorder recorder;
        BrokenMainForm* form = nullptr;
        ui::Application->CreateForm(form);
        EXPECT_EQ(form, nullptr);
        ASSERT_EQ(recorder.Reports.size(), 1u);
        const std::string& message = recorder.Reports.front();
        const std::string where = "Broken.form:" + std::to_string(LineOf(original, at)) + ":";
        EXPECT_NE(message.find(where), std::string::npos) << message << "\nexpected " << where;
        EXPECT_NE(message.find(fault.offender), std::string::npos) << message;
        QCoreApplication::processEvents();
        EXPECT_FALSE(AnyTopLevelVisible());
        // Nothing of the half-built window is left for the idle loop to call.
        ui::IdleLoop::Instance().RunOnce();
    }
}

}  // namespace
