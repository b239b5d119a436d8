#pragma once

#include <functional>

namespace ui {
class TApplication;
}

namespace testsupport {

// The body of a test program's main for tests that need the application object: sets up the
// test framework (which takes its own arguments out of argc and argv), makes and initialises the
// application, and runs `body` with it. Listing the tests, as the build does to register them,
// needs no display and makes no application.
int RunWithApplication(int& argc, char** argv, const std::function<int(ui::TApplication&)>& body);

// Makes every report the application would show fail the running test instead, so no message
// box can ever wait for a person.
void FailTestOnReport(ui::TApplication& application);

}  // namespace testsupport
