#pragma once

// How the minute table's grid and its header list share the schedule
// window in table view. The list stands beside the grid where the window is
// wide enough for the whole grid and the list's longest line; the list then
// takes the rest of the width. In a narrower window the two would squeeze
// each other (the list to a sliver no line can be read in), so the list
// goes below the grid: the list as wide as the window, the grid as its
// columns (as far as the window goes). The grid keeps its columns side by
// side, the list its lines whole, and each scrolls down (the grid also
// across, in a window narrower than its columns).

#include "core/DialogPlacement.h"

namespace quav {

struct MinuteTableParts
{
    ScreenRect grid;
    ScreenRect list;
    bool listBelow = false;

    bool operator==(const MinuteTableParts &) const = default;
};

// Room left round the grid and the list inside the window, and between
// the two.
inline constexpr int TablePageMargin = 2;
inline constexpr int TablePageGap = 10;

// The parts in a window of width x height pixels, for a grid gridWidth
// pixels wide with all its columns, and a list listWidth pixels wide with
// its longest line (0: the list takes what the grid leaves).
MinuteTableParts PlaceMinuteTable(int width, int height, int gridWidth, int listWidth);

} // namespace quav
