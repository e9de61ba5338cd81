#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run; tests set QT_QPA_PLATFORM=offscreen.
// Plain "offscreen" gets one screen of a desktop's size, 1920 x 1200, where every window the
// tests place fits (the plugin's own is 800 x 800); a test that needs other screens names its
// own configuration file ("offscreen:configfile=...").
int main(int argc, char** argv) {
    // Listing the tests at build time needs no screen either.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUONSTREL_TEST_SCREENS);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
