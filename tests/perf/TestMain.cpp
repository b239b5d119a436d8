#include "GuiTestMain.h"

#include <gtest/gtest.h>

// The application object the main window needs, made before the tests run.
int main(int argc, char** argv) {
    return testsupport::RunWithApplication(argc, argv,
                                           [](ui::TApplication&) { return RUN_ALL_TESTS(); });
}
