#include <gtest/gtest.h>

#include <QGuiApplication>

// Saving an outgoing invoice renders its PDF, which needs fonts and so a GUI application object; the tests run
// it on the offscreen platform.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
