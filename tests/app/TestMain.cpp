#include <string>

#include <gtest/gtest.h>

#include "ui/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        // Listing the tests (as the build does to discover them) needs no display.
        return RUN_ALL_TESTS();
    }
    ui::TApplication app(argc, argv);
    app.Initialize();
    // A report nobody expects fails the running test instead of opening a message box.
    app.SetExceptionReporter(
        [](const std::string& message) { ADD_FAILURE() << "unexpected report: " << message; });
    return RUN_ALL_TESTS();
}
