#include <gtest/gtest.h>
#include <QCoreApplication>

// The tests start the programs they check as separate processes; they need an event loop for
// that, not a display of their own.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
