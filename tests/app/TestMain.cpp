/*
 * Runs the GoogleTest suite inside the application that RunWithApplication() hands to the lambda.
 */
#include "GuiTestMain.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    return testsupport::RunWithApplication(argc, argv, [](ui::TApplication& application) {
        testsupport::FailTestOnReport(application);
        return RUN_ALL_TESTS();
    });
}
