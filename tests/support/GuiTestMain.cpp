#include "GuiTestMain.h"

#include <string>

#include <gtest/gtest.h>

#include "ui/Application.h"

namespace testsupport {

int RunWithApplication(int& argc, char** argv, const std::function<int(ui::TApplication&)>& body) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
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
