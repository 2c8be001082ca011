#include "core/DialogPlacement.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

TEST(DialogPlacement, CentredAcrossItsTopAtItsPlaceOrAsHighAsTheFrameNeeds)
{
    struct Case
    {
        const char *what;
        ScreenRect area;
        int width, height;
        TopAt top;
        int x, y;
    };
    const Case cases[] = {
        // 1000 / 4 = 250; 250 + 480 ends well above 1000.
        {"a large screen", {0, 0, 1600, 1000}, 640, 480, TopAt::QuarterDown, 480, 250},
        // A panel at the top: the quarter is of the free area, from its top.
        {"a panel above the free area",
         {0, 30, 1600, 970},
         640,
         480,
         TopAt::QuarterDown,
         480,
         30 + 242},
        // 480 / 4 = 120; 120 + 480 > 480: moved up to 480 - 480 + 0 = 0.
        {"a short screen", {0, 0, 800, 480}, 640, 480, TopAt::QuarterDown, 80, 0},
        // 120 + 400 = 520 > 480: the bottom on the screen's, 480 - 400 = 80.
        {"a short screen, a shorter frame", {0, 0, 800, 480}, 640, 400, TopAt::QuarterDown, 80, 80},
        // Exactly fits at the quarter: 120 + 360 = 480.
        {"fits exactly at the quarter", {0, 0, 800, 480}, 640, 360, TopAt::QuarterDown, 80, 120},
        {"one pixel too tall for the quarter",
         {0, 0, 800, 480},
         640,
         361,
         TopAt::QuarterDown,
         80,
         119},
        // Taller than the free area: its top stays at the area's top.
        {"taller than the screen", {0, 24, 800, 456}, 640, 500, TopAt::QuarterDown, 80, 24},
        // A second screen to the right and below.
        {"a screen beside another", {1600, 200, 800, 600}, 600, 300, TopAt::QuarterDown, 1700, 350},
        // Odd room: the left gets the smaller half.
        {"odd room across", {0, 0, 801, 1000}, 640, 300, TopAt::QuarterDown, 80, 250},
        // Wider than the free area: its left edge at the area's, where its
        // title and its first controls are.
        {"wider than the screen", {0, 0, 800, 480}, 912, 300, TopAt::QuarterDown, 0, 120},
        {"wider than a screen beside another",
         {1600, 0, 800, 480},
         912,
         300,
         TopAt::QuarterDown,
         1600,
         120},
        // (1000 - 400) / 2 = 300; (1600 - 640) / 2 = 480.
        {"in the middle", {0, 0, 1600, 1000}, 640, 400, TopAt::Middle, 480, 300},
        // (480 - 481) / 2 rounds towards the top; the area's top holds it.
        {"in the middle, one pixel too tall", {0, 0, 800, 480}, 640, 481, TopAt::Middle, 80, 0},
        {"in the middle of a panel's free area",
         {0, 30, 1600, 970},
         640,
         400,
         TopAt::Middle,
         480,
         30 + 285},
        // 1000 / 8 = 125.
        {"an eighth down", {0, 0, 1600, 1000}, 1200, 700, TopAt::EighthDown, 200, 125},
        // 480 / 8 = 60; 60 + 440 > 480: up to 40.
        {"an eighth down on a short screen", {0, 0, 800, 480}, 784, 440, TopAt::EighthDown, 8, 40},
        // 1000 / 3 = 333.
        {"a third down", {0, 0, 1600, 1000}, 378, 270, TopAt::ThirdDown, 611, 333},
        // 480 / 3 = 160; 160 + 400 > 480: up to 80.
        {"a third down on a short screen", {0, 0, 800, 480}, 378, 400, TopAt::ThirdDown, 211, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint at = PlaceOnArea(c.area, c.width, c.height, c.top);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST(DialogPlacement, AFrameIsAtMostAsLargeAsTheFreeArea)
{
    struct Case
    {
        const char *what;
        ScreenRect area;
        int width, height;
        int fitWidth, fitHeight;
    };
    const Case cases[] = {
        {"room for all of it", {0, 0, 1600, 1000}, 432, 794, 432, 794},
        {"too tall", {0, 0, 800, 480}, 432, 794, 432, 480},
        {"too wide", {0, 0, 800, 480}, 912, 470, 800, 470},
        {"too large both ways", {0, 24, 800, 456}, 912, 794, 800, 456},
        {"exactly as large", {0, 0, 800, 480}, 800, 480, 800, 480},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenSize fit = SizeOnArea(c.area, c.width, c.height);
        EXPECT_EQ(fit.width, c.fitWidth);
        EXPECT_EQ(fit.height, c.fitHeight);
    }
}

TEST(DialogPlacement, AFrameThatGrewMovesTheLeastThatPutsItBackOnTheArea)
{
    struct Case
    {
        const char *what;
        ScreenRect area;
        ScreenPoint at;
        int width, height;
        int x, y;
    };
    const Case cases[] = {
        {"on the area already", {0, 0, 800, 480}, {75, 60}, 600, 300, 75, 60},
        // 75 + 784 = 859 > 800: left to 800 - 784 = 16; the top stays.
        {"grew past the right edge", {0, 0, 800, 480}, {75, 60}, 784, 300, 16, 60},
        // 200 + 330 = 530 > 480: up to 150.
        {"grew past the bottom", {0, 0, 800, 480}, {100, 200}, 600, 330, 100, 150},
        {"moved off the top left", {0, 24, 800, 456}, {-40, 0}, 600, 300, 0, 24},
        // Larger than the area: its top-left corner at the area's.
        {"larger than the area", {0, 0, 800, 480}, {60, 40}, 912, 500, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint at = KeepOnArea(c.area, c.at, c.width, c.height);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

// A window opened from another (the help window from a dialog) opens
// beside it, 400 x 300 on a screen of 1600 x 1000 at the desktop's right.
TEST(DialogPlacement, AWindowOpensBesideTheOneItIsOpenedFrom)
{
    const ScreenRect area{800, 0, 1600, 1000};
    struct Case
    {
        const char *what;
        ScreenRect beside;
        int x, y;
    };
    const Case cases[] = {
        {"room to its right", {1000, 100, 500, 400}, 1500, 100},
        // 2100 + 400 = 2500 > 2400: on its left, at 1500 - 400.
        {"room only to its left", {1500, 100, 600, 400}, 1100, 100},
        // 1000..2300: neither 1000 - 400 = 600 nor 2300 + 400 = 2700 is
        // on the area; at its left edge the frame covers 1000..1200, 200
        // columns, at its right edge 2000..2300, 300.
        {"room on neither side, less covered at the left edge", {1000, 100, 1300, 400}, 800, 100},
        // 900..2200: 300 columns covered at the left edge, 200 at the right.
        {"room on neither side, less covered at the right edge", {900, 100, 1300, 400}, 2000, 100},
        {"room on neither side, as much covered at either edge", {800, 0, 1600, 1000}, 2000, 0},
        // Level with its top as far as the area lets it be: 1000 - 300.
        {"beside a window low on the screen", {1000, 900, 300, 100}, 1300, 700},
        // The window opened from lies on the screen to the left: to its
        // right is the area's left edge.
        {"beside a window on the screen to the left", {100, 100, 500, 400}, 800, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenPoint at = PlaceBeside(area, c.beside, 400, 300);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

// Two screens side by side, of different heights: 1000 x 700 on the left,
// 800 x 600 on its right.
TEST(DialogPlacement, AWindowStandsOnTheScreenThatHoldsMostOfItsFrame)
{
    const std::vector<ScreenRect> screens = {{0, 0, 1000, 700}, {1000, 0, 800, 600}};
    struct Case
    {
        const char *what;
        ScreenRect frame;
        int reported;
        int screen;
    };
    const Case cases[] = {
        {"whole on the left", {100, 100, 300, 200}, 0, 0},
        // Qt may not have learnt yet that the window was moved.
        {"whole on the right, still reported on the left", {1200, 100, 300, 200}, 0, 1},
        // 950..1250 across: 50 columns on the left, 250 on the right.
        {"mostly on the right", {950, 100, 300, 200}, 0, 1},
        // 800..1100 across: 200 columns on the left, 100 on the right.
        {"mostly on the left", {800, 100, 300, 200}, 1, 0},
        // 850..1150: 150 columns on each.
        {"as much on each, reported on the right", {850, 100, 300, 200}, 1, 1},
        {"as much on each, reported on the left", {850, 100, 300, 200}, 0, 0},
        // 900..1300 across, 500..800 down: the left holds 100 x 200 =
        // 20000 pixels, the right (600 high) 300 x 100 = 30000. The
        // frame's centre (1100, 650) is on neither screen.
        {"below the shorter screen's bottom", {900, 500, 400, 300}, 0, 1},
        {"on no screen", {2000, 800, 300, 200}, 1, 1},
        {"on no screen, none reported", {2000, 800, 300, 200}, -1, -1},
        {"none reported", {1200, 100, 300, 200}, -1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenHoldingMost(screens, c.frame, c.reported), c.screen);
    }
}

} // namespace
} // namespace quav
