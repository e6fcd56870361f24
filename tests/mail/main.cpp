#include <gtest/gtest.h>

#include <QCoreApplication>

// A send reports back through the event loop of the thread that started it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
