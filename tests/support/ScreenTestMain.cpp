#include <cstdlib>

#include <gtest/gtest.h>
#include <QGuiApplication>

// The tests start the programs they check as separate processes and look at their windows on
// the screen. Without any display the toolkit gets its offscreen platform, and the tests that
// need the screen say so.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
