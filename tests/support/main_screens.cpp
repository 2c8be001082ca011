#include "platform/qt/DialogsPlaced.h"
#include "support/gui/TestFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    // Windows on two screens side by side, those of TwoScreens.json, on the
    // offscreen platform: whatever platform the environment names (a run
    // of every test names the one-screen offscreen platform), these tests
    // mean those two screens.
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUAV_TWO_SCREENS_CONFIG, 1);
    QApplication app(argc, argv);
    quav::test::UseFixedFonts();
    // Every dialog placed as the program places them.
    quav::platform::PlaceEveryDialog();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
