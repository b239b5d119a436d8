// Faults: an exception escaping a handler is reported and the program goes on; a faulty form
// description is refused with its place and the names involved, and leaves no window behind.

#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "AlteredDescription.h"
#include "DesignedWindow.h"
#include "MainWindowFixture.h"
#include "ReportRecorder.h"
#include "ui/Application.h"
#include "ui/IdleLoop.h"

namespace {

using apptest::MainWindowTest;
using testsupport::AlteredDescription;
using testsupport::ReportRecorder;

// --- exceptions in handlers ------------------------------------------------------------------

class HandlerFaultTest : public MainWindowTest {
  protected:
    void ClickScaleDown() { Driver().Click(*Form().Button3); }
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
         [](HandlerFaultTest& t) { t.Driver().Click(*t.Form().Button2); }},
        {"mouse down on the viewer", "press failed",
         [](TfMain& f) {
             f.GLSceneViewer1->OnMouseDown = [](ui::TObject*, ui::TMouseButton, ui::TShiftState,
                                                std::int32_t,
                                                std::int32_t) { Fail("press failed"); };
         },
         [](HandlerFaultTest& t) {
             t.Driver().Press(Qt::LeftButton, QPoint(100, 100));
             t.Driver().Release(Qt::LeftButton, QPoint(100, 100));
         }},
        {"wheel on the form", "wheel failed",
         [](TfMain& f) {
             f.OnMouseWheel = [](ui::TObject*, ui::TShiftState, std::int32_t, ui::TPoint, bool&) {
                 Fail("wheel failed");
             };
         },
         [](HandlerFaultTest& t) {
             t.Driver().Wheel(t.Viewer(), QPoint(100, 100),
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
        EXPECT_EQ(recorder.Reports(), std::vector<std::string>{fault.message});
        // The same event again is reported again: nothing was torn down.
        fault.trigger(*this);
        EXPECT_EQ(recorder.Reports().size(), 2u);
        // And a different event still does its work.
        const float before = Form().GLTeapot1->Scale().X();
        ClickScaleDown();
        EXPECT_EQ(Form().GLTeapot1->Scale().X(), before / 1.5f);
    }
}

// --- faulty descriptions ---------------------------------------------------------------------

// The titles of the top-level widgets and windows that are shown.
std::string VisibleTopLevels() {
    std::string titles;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            titles += " \"" + widget->windowTitle().toStdString() + "\"";
        }
    }
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            titles += " \"" + window->title().toStdString() + "\"";
        }
    }
    return titles;
}

// The unaltered description builds the window, so each fault below is the only fault.
TEST(DescriptionFaultTest, UnalteredDescriptionBuilds) {
    ReportRecorder recorder;
    TfMain* form = AlteredDescription().CreateForm();
    EXPECT_TRUE(recorder.Reports().empty()) << recorder.Joined();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->GLTeapot1, nullptr);
    EXPECT_EQ(form->Caption(), testsupport::Designed().caption);
}

TEST(DescriptionFaultTest, FaultIsRefusedWithLineAndName) {
    // One change to the program's description each. The report must name the place (the changed
    // line, or the form's first line for a missing component), what is wrong there and, where
    // there is one, the component and property it belongs to, each in quotes.
    const struct {
        const char* name;
        const char* find;  // occurs once in the description
        const char* replace;
        std::vector<const char*> names;
        bool atFormLine;
    } kCases[] = {
        {"unknown kind", "GLTeapot1: TGLTeapot {", "GLTeapot1: TGLKettle {", {"TGLKettle"}, false},
        {"unknown kind of a control",
         "CheckBox1: TCheckBox {",
         "CheckBox1: TCheckBx {",
         {"TCheckBx", "CheckBox1"},
         false},
        {"unknown property",
         "Caption = \"Scale Up\"",
         "Kaption = \"Scale Up\"",
         {"Kaption"},
         false},
        {"misspelt property", "Height = 41", "Heigth = 41", {"Heigth", "Panel1"}, false},
        {"value of the wrong type",
         "Caption = \"Scale Up\"",
         "Caption = 42",
         {"Caption", "Button2"},
         false},
        {"tuple of the wrong length",
         "Position = (0, 5, 2, 1)",
         "Position = (0, 5, 2)",
         {"Position", "GLLightSource1"},
         false},
        {"unknown handler",
         "OnClick = Button3Click",
         "OnClick = Button4Click",
         {"Button4Click", "Button3"},
         false},
        {"unknown reference", "Camera = GLCamera1", "Camera = GLCamera7", {"GLCamera7"}, false},
        {"unknown reference of a target",
         "TargetObject = GLDummyCube1",
         "TargetObject = GLDummyCube9",
         {"GLDummyCube9", "TargetObject", "GLCamera1"},
         false},
        {"reference of the wrong kind",
         "TargetObject = GLDummyCube1",
         "TargetObject = Panel1",
         {"Panel1"},
         false},
        {"unknown value", "Align = alClient", "Align = alTop", {"alTop"}, false},
        {"missing component",
         "CheckBox1: TCheckBox {",
         "CheckBox7: TCheckBox {",
         {"CheckBox1"},
         true},
    };
    for (const auto& fault : kCases) {
        SCOPED_TRACE(std::string(fault.name) + ": " + fault.find + " -> " + fault.replace);
        const AlteredDescription description(fault.find, fault.replace);
        ASSERT_TRUE(description.Valid()) << "not found exactly once";
        const int line =
            fault.atFormLine ? description.LineOf("fMain: TfMain {") : description.ChangedLine();

        ReportRecorder recorder;
        const ui::TForm* mainBefore = ui::Application->MainForm();
        TfMain* form = description.CreateForm();
        QCoreApplication::processEvents();

        EXPECT_EQ(form, nullptr) << "a form that did not load was kept";
        EXPECT_EQ(ui::Application->MainForm(), mainBefore) << "it became the main form";
        EXPECT_EQ(VisibleTopLevels(), "") << "windows are shown";
        ASSERT_EQ(recorder.Reports().size(), 1u) << recorder.Joined();
        const std::string& report = recorder.Reports().front();
        const std::string place =
            std::string(AlteredDescription::kSourceName) + ":" + std::to_string(line) + ":";
        EXPECT_TRUE(report.starts_with(place)) << report << "\n expected to start with " << place;
        for (const char* name : fault.names) {
            EXPECT_NE(report.find(std::string("\"") + name + "\""), std::string::npos)
                << report << "\n does not name \"" << name << "\"";
        }
        // Nothing of the half-built window is left for the idle loop to call.
        ui::IdleLoop::Instance().RunOnce();
    }
}

}  // namespace
