#include <iostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "FaultChild.h"
#include "GlDebugOutput.h"
#include "GuiTestMain.h"

namespace {

// Faults that need their environment set before the process starts run in a child copy of this
// program, started by the test that checks them.
int RunTestsOrFaultChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(reliability::kFaultChildOption)) {
            // The parent test sees the driver's errors in the child's output.
            testsupport::SetGlMessageReporter([](const std::string& message) {
                std::cout << "gl-error: " << message << std::endl;
            });
            return reliability::RunFaultChild(
                argument.substr(reliability::kFaultChildOption.size()));
        }
    }
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::RunWithApplication(argc, argv,
                                           [&argc, argv](ui::TApplication& application) {
                                               testsupport::FailTestOnReport(application);
                                               return RunTestsOrFaultChild(argc, argv);
                                           });
}
