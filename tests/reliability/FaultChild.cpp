#include "FaultChild.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <QImage>

#include <QCoreApplication>

#include "DesignedWindow.h"
#include "GlDebugOutput.h"
#include "MainWindowDriver.h"
#include "ReportRecorder.h"
#include "SceneChecks.h"
#include "ScenePicture.h"
#include "offscreen/OffscreenRenderer.h"
#include "viewer/ViewerWindow.h"

namespace reliability {

namespace {

using testsupport::MainWindowDriver;

// Paint rounds in each phase; each follows a change to the scene, so each has a frame to draw.
constexpr int kPaintRounds = 4;

void Print(const std::string& key, const std::string& value) {
    std::string line = value;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cout << key << ": " << line << std::endl;
}

// Turns the wheel one notch each way in turn, with an idle round after each turn: an even number
// of rounds leaves the camera where it was.
void PaintRounds(MainWindowDriver& driver, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        driver.WheelOnViewer(round % 2 == 0 ? 120 : -120, QPointF(10.5, 10.5));
        MainWindowDriver::IdleRounds();
    }
}

// The camera's picture at the viewer's size, drawn by the viewer's renderer into an image. (The
// window's own pixels are not read back: other tests' windows may cover it on the same display.)
void PrintPictureProbes(MainWindowDriver& driver) {
    TfMain& form = driver.Form();
    QImage picture;
    try {
        offscreen::OffscreenRenderer renderer(testsupport::WatchedRendering());
        picture = renderer.Render(*form.GLCamera1, form.GLSceneViewer1->Width(),
                                  form.GLSceneViewer1->Height());
    } catch (const std::exception& e) {
        Print("picture-fault", e.what());
        return;
    }
    Print("picture", std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    const ScenePicture probes(picture, form.GLCamera1->AbsolutePosition(),
                              form.GLDummyCube1->AbsolutePosition(),
                              testsupport::Designed().focalLength);
    Print("teapot-lit-fraction", std::to_string(probes.TeapotLitFraction()));
    Print("cube-edge-brightness", std::to_string(probes.CubeEdgeBrightness()));
}

}  // namespace

testsupport::ProgramRun RunFaultChildProcess(std::string_view scenario,
                                             const testsupport::ChildEnvironment& environment,
                                             int timeoutMs) {
    return testsupport::RunProgram(
        QCoreApplication::applicationFilePath(),
        {QString::fromStdString(std::string(kFaultChildOption) + std::string(scenario))},
        environment, timeoutMs);
}

int RunFaultChild(std::string_view scenario) {
    if (scenario != kNoOpenGlScenario && scenario != kNoFontScenario) {
        std::cerr << "unknown fault scenario " << scenario << std::endl;
        return 2;
    }
    const testsupport::ReportRecorder reports;
    MainWindowDriver driver;
    TfMain& form = driver.Form();
    Print("exposed", driver.WaitUntilViewerExposed() ? "1" : "0");
    PaintRounds(driver, kPaintRounds);
    Print("frames", std::to_string(form.GLSceneViewer1->Window().FramesPresented()));
    if (scenario == kNoFontScenario) {
        PrintPictureProbes(driver);
    }

    // The window still works: its buttons still do what they do.
    driver.Click(*form.Button2);
    Print("scale", Describe(form.GLTeapot1->Scale().AsVector3()));
    driver.Click(*form.Button1);
    Print("cube-children", std::to_string(form.GLDummyCube1->Count()));
    PaintRounds(driver, kPaintRounds);
    Print("frames-after-clicks", std::to_string(form.GLSceneViewer1->Window().FramesPresented()));

    for (const std::string& report : reports.Reports()) {
        Print("report", report);
    }
    Print("done", "1");
    return 0;
}

}  // namespace reliability
