#include <cstdlib>

#include <gtest/gtest.h>

#include "ui/Application.h"

// The application object the main window needs, made before the tests run. Without any display
// the toolkit is given its offscreen platform, which has no OpenGL, so the tests skip.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ui::TApplication application(argc, argv);
    application.Initialize();
    return RUN_ALL_TESTS();
}
