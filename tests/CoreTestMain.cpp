#include <gtest/gtest.h>

#include <QCoreApplication>

// The test programs of the code without widgets run with one core application for all tests.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
