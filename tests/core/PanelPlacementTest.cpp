// Where floating panels stand: drops with the grab point under the pointer,
// the dashboard beside the cursor line, and its tether to the cursor point.

#include "core/PanelPlacement.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

TEST(PanelPlacement, DropsPutTheGrabPointUnderThePointer)
{
    PanelRect p{1000, 500, 4000, 1800};
    // On the graph: pointer at (7000, 2000), grabbed 300 in and 120 down.
    DropPanel(p, {300, 120}, 7000, 2000);
    EXPECT_DOUBLE_EQ(p.left, 6700);
    EXPECT_DOUBLE_EQ(p.top, 1880);
    // On the panel itself: the pointer 900 right and 400 down inside it.
    DropOnPanel(p, {300, 120}, 900, 400);
    EXPECT_DOUBLE_EQ(p.left, 6700 + 600);
    EXPECT_DOUBLE_EQ(p.top, 1880 + 280);
    // On a child standing at (1200, 720) inside the panel.
    DropOnPanel(p, {300, 120}, 15, 30, 1200, 720);
    EXPECT_DOUBLE_EQ(p.left, 7300 + 1200 + 15 - 300);
    EXPECT_DOUBLE_EQ(p.top, 2160 + 720 + 30 - 120);
    // The size never changes.
    EXPECT_DOUBLE_EQ(p.width, 4000);
    EXPECT_DOUBLE_EQ(p.height, 1800);
}

TEST(PanelPlacement, ShownAtItsPlaceLessThePageOffset)
{
    const PanelRect p{50000, 0, 4000, 1800};
    EXPECT_DOUBLE_EQ(ShownLeft(p, 0), 50000);
    EXPECT_DOUBLE_EQ(ShownLeft(p, 43200), 6800);
    EXPECT_DOUBLE_EQ(ShownLeft(p, 60000), -10000); // scrolled past: off the page
}

struct BesideCase
{
    const char *what;
    double cursorX, viewLeft, viewWidth;
    bool placed;
    double left; // expected left afterwards
};

TEST(PanelPlacement, BesideTheCursorLine)
{
    // A panel 4000 wide, last at left 123; the page shows 10000..22000.
    const BesideCase cases[] = {
        {"room to the right", 12000, 10000, 12000, true, 12000},
        {"right edge: one twip short of room", 18000, 10000, 12000, true, 14000},
        {"just enough room (strictly greater)", 17999, 10000, 12000, true, 17999},
        {"line on the page's left edge", 10000, 10000, 12000, true, 10000},
        {"line left of the page", 9999, 10000, 12000, false, 123},
        {"line on the page's right edge is off it", 22000, 10000, 12000, false, 123},
        {"last twip of the page", 21999, 10000, 12000, true, 17999},
    };
    for (const BesideCase &c : cases) {
        PanelRect p{123, 456, 4000, 1800};
        EXPECT_EQ(PlaceBesideCursor(p, c.cursorX, c.viewLeft, c.viewWidth), c.placed) << c.what;
        EXPECT_DOUBLE_EQ(p.left, c.left) << c.what;
        EXPECT_DOUBLE_EQ(p.top, 456) << c.what;
    }
}

struct TetherCase
{
    const char *what;
    PanelRect panel;
    double cursorX, cursorY;
    // Expected panel top after the clamp and the tether.
    double top;
    bool visible;
    double x1, y1, x2, y2;
};

TEST(PanelPlacement, TetherAndTheClampInsideThePlot)
{
    // Plot bottom 6000, margin 5 pixels of 15 twips.
    const double plotBot = 6000, margin = 75;
    const TetherCase cases[] = {
        {"point above the panel: to its top edge",
         {5000, 3000, 4000, 1800},
         2000,
         1000,
         3000,
         true,
         2000,
         1000,
         5000,
         3000},
        {"point level with the panel: horizontal",
         {5000, 3000, 4000, 1800},
         2000,
         4000,
         3000,
         true,
         2000,
         4000,
         5000,
         4000},
        {"point below the panel: to its bottom edge",
         {5000, 1000, 4000, 1800},
         2000,
         5000,
         1000,
         true,
         2000,
         5000,
         5000,
         2800},
        {"panel left of the point: to its right edge",
         {1000, 1000, 4000, 1800},
         8000,
         2000,
         1000,
         true,
         8000,
         2000,
         5000,
         2000},
        {"point inside the panel's columns: no tether",
         {1000, 1000, 4000, 1800},
         3000,
         500,
         1000,
         false,
         3000,
         500,
         0,
         1000},
        {"dragged above the plot: 5 pixels below the top",
         {5000, -900, 4000, 1800},
         2000,
         3000,
         75,
         true,
         2000,
         3000,
         5000,
         1875},
        {"dragged below the plot: bottom 5 pixels above it",
         {5000, 5500, 4000, 1800},
         2000,
         1000,
         4125,
         true,
         2000,
         1000,
         5000,
         4125},
        {"curve below the plot: starts at the bottom, far end follows the point",
         {5000, 1000, 4000, 1800},
         2000,
         7000,
         1000,
         true,
         2000,
         6000,
         5000,
         2800},
    };
    for (const TetherCase &c : cases) {
        PanelRect p = c.panel;
        const Tether t = TieToCursor(p, c.cursorX, c.cursorY, plotBot, margin);
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.what;
        EXPECT_EQ(t.visible, c.visible) << c.what;
        EXPECT_DOUBLE_EQ(t.x1, c.x1) << c.what;
        EXPECT_DOUBLE_EQ(t.y1, c.y1) << c.what;
        if (c.visible) {
            EXPECT_DOUBLE_EQ(t.x2, c.x2) << c.what;
            EXPECT_DOUBLE_EQ(t.y2, c.y2) << c.what;
        }
    }
}

} // namespace
} // namespace quav
