// One application for the window tests, the scanner's own (with its error handler): offscreen
// unless QT_QPA_PLATFORM names another platform (listing the tests must work without a display
// too).
#include <gtest/gtest.h>

#include "app/shell/ScannerApplication.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orvan::ScannerApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
