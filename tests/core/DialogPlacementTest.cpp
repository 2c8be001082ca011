#include "core/DialogPlacement.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

TEST(DialogPlacement, AQuarterDownCentredOrAsHighAsTheFrameNeeds)
{
    struct Case
    {
        const char *what;
        ScreenRect area;
        int width, height;
        int x, y;
    };
    const Case cases[] = {
        // 1000 / 4 = 250; 250 + 480 ends well above 1000.
        {"a large screen", {0, 0, 1600, 1000}, 640, 480, 480, 250},
        // A panel at the top: the quarter is of the free area, from its top.
        {"a panel above the free area", {0, 30, 1600, 970}, 640, 480, 480, 30 + 242},
        // 480 / 4 = 120; 120 + 480 > 480: moved up to 480 - 480 + 0 = 0.
        {"a short screen", {0, 0, 800, 480}, 640, 480, 80, 0},
        // 120 + 400 = 520 > 480: the bottom on the screen's, 480 - 400 = 80.
        {"a short screen, a shorter frame", {0, 0, 800, 480}, 640, 400, 80, 80},
        // Exactly fits at the quarter: 120 + 360 = 480.
        {"fits exactly at the quarter", {0, 0, 800, 480}, 640, 360, 80, 120},
        {"one pixel too tall for the quarter", {0, 0, 800, 480}, 640, 361, 80, 119},
        // Taller than the free area: its top stays at the area's top.
        {"taller than the screen", {0, 24, 800, 456}, 640, 500, 80, 24},
        // A second screen to the right and below.
        {"a screen beside another", {1600, 200, 800, 600}, 600, 300, 1700, 350},
        // Odd room: the left gets the smaller half.
        {"odd room across", {0, 0, 801, 1000}, 640, 300, 80, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint at = QuarterDownPlace(c.area, c.width, c.height);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

} // namespace
} // namespace quav
