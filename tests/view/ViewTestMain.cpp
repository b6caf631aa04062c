// One QApplication with the program's GL format for every 3D view test.

#include <QApplication>

#include <gtest/gtest.h>

#include "view/GlFormat.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    orvan::SetDefaultGlFormat();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
