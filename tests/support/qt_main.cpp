#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run; tests set QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
    // Listing the tests at build time needs no screen either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
