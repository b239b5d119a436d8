#include "GuiTestMain.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ui/Application.h"

namespace testsupport {

int RunWithApplication(int& argc, char** argv, const std::function<int(ui::TApplication&)>& body) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // Without any display the toolkit gets its offscreen platform, which has no OpenGL: the
    // tests that need it then skip, or fail where OpenGL is required.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ui::TApplication application(argc, argv);
    application.Initialize();
    return body(application);
}

void FailTestOnReport(ui::TApplication& application) {
    application.SetExceptionReporter(
        [](const std::string& message) { ADD_FAILURE() << "unexpected report: " << message; });
}

}  // namespace testsupport
