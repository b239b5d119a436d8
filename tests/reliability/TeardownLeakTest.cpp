// The main window in use, then its teardown: nothing the program made may be lost. In a
// sanitizer build LeakSanitizer looks for lost memory right after the teardown (and again when
// the process exits); in a release build the test checks that the teardown itself is sound.

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>
#include <QApplication>

#include "MainWindowDriver.h"
#include "OpenGlAvailability.h"
#include "ReportRecorder.h"
#include "Sanitizer.h"
#include "ui/IdleLoop.h"
#include "viewer/ViewerWindow.h"

namespace reliability {

namespace {

using testsupport::MainWindowDriver;
using testsupport::ReportRecorder;

constexpr int kScaleClicks = 4;
constexpr int kIdleRounds = 20;

void UseTheWindow(MainWindowDriver& driver) {
    TfMain& form = driver.Form();
    driver.Click(*form.Button1);
    for (int i = 0; i < kScaleClicks; ++i) {
        driver.Click(*form.Button2);
        driver.Click(*form.Button3);
    }
    driver.Click(*form.CheckBox1);
    for (int round = 0; round < kIdleRounds; ++round) {
        driver.WheelOnViewer(round % 3 == 0 ? -240 : 120, QPointF(100.5, 80.5));
        MainWindowDriver::IdleRounds();
    }
}

TEST(Teardown, MainWindowUseAndTeardownLoseNothing) {
    MIRBO_SKIP_WITHOUT_OPENGL("The main window");
    const ReportRecorder reports;
    {
        MainWindowDriver driver;
        ASSERT_TRUE(driver.WaitUntilViewerExposed()) << "the main window did not appear";
        UseTheWindow(driver);
        EXPECT_EQ(driver.Form().GLDummyCube1->Count(), 4u) << "Add did not add a teapot";
        EXPECT_GT(driver.Form().GLSceneViewer1->Window().FramesPresented(), 0u);
    }
    // What the toolkit deletes later, and a round with nothing left to repaint or tick.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::IdleLoop::Instance().RunOnce();
    EXPECT_TRUE(reports.Reports().empty()) << reports.Joined();

    if (SanitizerBuild()) {
        std::cout << "sanitizer build: LeakSanitizer looks for memory lost by the window"
                  << std::endl;
        EXPECT_FALSE(LeakSanitizerFindsLostMemory()) << "lost memory (the report is above)";
    } else {
        // The test command's sanitizer run says so, lest a build change hide the leak check.
        ASSERT_EQ(std::getenv("MIRBO_REQUIRE_SANITIZER"), nullptr)
            << "this is the sanitizer run, but the tests do not see the sanitizers";
        std::cout << "release build: teardown only (the sanitizer build also looks for leaks)"
                  << std::endl;
    }
}

}  // namespace

}  // namespace reliability
