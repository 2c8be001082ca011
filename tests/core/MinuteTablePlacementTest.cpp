#include "core/MinuteTablePlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quav {

void PrintTo(const ScreenRect &r, std::ostream *os)
{
    *os << r.width << "x" << r.height << " at " << r.left << "," << r.top;
}

namespace {

TEST(MinuteTablePlacement, TheListBesideTheWholeGridOrBelowItWhereBothDoNotFit)
{
    struct Case
    {
        const char *what;
        int width, height, gridWidth, listWidth;
        MinuteTableParts parts;
    };
    const Case cases[] = {
        // 2 + 633 + 10 = 645 for the list, which takes the rest: 1200 - 645
        // - 2 = 553; both 600 - 4 = 596 high.
        {"a wide window", 1200, 600, 633, 380, {{2, 2, 633, 596}, {645, 2, 553, 596}, false}},
        // 2 + 633 + 10 + 380 + 2 = 1027.
        {"exactly wide enough", 1027, 600, 633, 380, {{2, 2, 633, 596}, {645, 2, 380, 596}, false}},
        // Below: 1026 - 4 = 1022 across for the list, the grid as wide as
        // its columns; 596 - 10 = 586 high for the two, three fifths of it
        // (351.6) for the grid, the list from 2 + 351 + 10.
        {"one pixel too narrow",
         1026,
         600,
         633,
         380,
         {{2, 2, 633, 351}, {2, 363, 1022, 235}, true}},
        // As a schedule window opens on a screen 800 wide: 244 - 4 - 10 =
        // 230, 138 for the grid, 92 for the list.
        {"a window on a small screen",
         666,
         244,
         633,
         380,
         {{2, 2, 633, 138}, {2, 150, 662, 92}, true}},
        // Narrower than the grid alone: both as wide as the window, the grid
        // scrolling across.
        {"narrower than the grid",
         400,
         300,
         633,
         380,
         {{2, 2, 396, 171}, {2, 183, 396, 115}, true}},
        // A table that does not say how wide its list is: beside, the list
        // with what is left, none here.
        {"a list of no known width", 500, 300, 633, 0, {{2, 2, 633, 296}, {645, 2, 0, 296}, false}},
        {"no height for either", 400, 10, 633, 380, {{2, 2, 396, 0}, {2, 12, 396, 0}, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MinuteTableParts parts =
            PlaceMinuteTable(c.width, c.height, c.gridWidth, c.listWidth);
        EXPECT_EQ(parts.listBelow, c.parts.listBelow);
        EXPECT_EQ(parts.grid, c.parts.grid);
        EXPECT_EQ(parts.list, c.parts.list);
    }
}

} // namespace
} // namespace quav
