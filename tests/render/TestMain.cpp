/*
 * Runs the tests inside the application's callback, then releases the shared renderer while the
 * application still exists.
 */
#include "GuiTestMain.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"

int main(int argc, char** argv) {
    return testsupport::RunWithApplication(argc, argv, [](ui::TApplication& application) {
        testsupport::FailTestOnReport(application);
        const int result = RUN_ALL_TESTS();
        rendertest::ReleaseSharedRenderer();
        return result;
    });
}
