#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication (offscreen under CTest) so that queued
// deliveries, futures and widgets behave as in the program.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
