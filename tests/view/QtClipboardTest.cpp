#include "platform/qt/QtPicture.h"
#include "platform/qt/QtPlatform.h"

#include <gtest/gtest.h>

using namespace quav::platform;

// Text and pictures go through the desktop clipboard unchanged, and a
// picture survives the trip to QImage and back pixel for pixel.
TEST(QtClipboard, TextAndPictureRoundTrip)
{
    QtPlatform qt;
    qt.clipboardSetText("Sleep\tWork\r\n1\t2");
    EXPECT_EQ(qt.clipboardText(), "Sleep\tWork\r\n1\t2");

    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};
    const Picture back = fromQImage(toQImage(p));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, p.pixels);

    qt.clipboardSetPicture(p);
    qt.clipboardClear();
    EXPECT_EQ(qt.clipboardText(), "");
    EXPECT_TRUE(fromQImage(QImage()).empty());
}
