#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "ui/Application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    ui::TApplication app(argc, argv);
    // A report nobody expects fails the running test instead of opening a message box.
    app.SetExceptionReporter(
        [](const std::string& message) { ADD_FAILURE() << "unexpected report: " << message; });
    const int result = RUN_ALL_TESTS();
    rendertest::ReleaseSharedRenderer();
    return result;
}
