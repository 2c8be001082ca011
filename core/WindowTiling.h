#pragma once

// Where the Window menu's two tilings put the child windows in the area.
//
// A schedule window springs back to a quarter of the area's inner width and
// height at its next redraw, and a statistics window never goes below that
// quarter: a tile smaller than that would be enlarged over its neighbours,
// covering their graphs and title bars. So no line of the tiling holds more
// than four windows.
//
// - Up to four windows keep the familiar strips: tiled horizontally, full
//   width strips stacked from the top; tiled vertically, full height
//   columns side by side from the left.
// - Five to sixteen windows form a grid with at most four windows along
//   each line. Tiled horizontally, the lines are columns, filled one after
//   the other from the top down (the strips continue in the next column);
//   tiled vertically, the lines are rows, filled one after the other from
//   the left. The windows are shared out as evenly as the count allows; a
//   line with a window fewer gives each of its windows more room, so the
//   grid has no gaps. The lines holding the extra window are the last ones.
// - Beyond sixteen windows no grid keeps them apart at the quarter, so they
//   overlap, as little as they can: both tilings give four columns of
//   quarter width, and in each column windows of a quarter of the height
//   whose tops are spread evenly from the top of the area down to its last
//   quarter. A window lower down lies in front of those above it and
//   covers only their lower parts, so every title bar with its buttons shows
//   as long as the column's windows are at least a title bar apart (about
//   twenty windows a column in a usual area); beyond that the title bars
//   overlap evenly too. Windows are dealt as in the grids: tiled
//   horizontally, each column takes the next run of windows; tiled
//   vertically, each window goes to the next column in turn, so the first
//   four stand along the top as in the grid.
//
// Every rectangle lies inside the area. Later rectangles never lie behind
// earlier ones they overlap: windows raised in the order of the list show
// every title bar that can show.

#include <vector>

namespace quav {

enum class TileDirection { Horizontally, Vertically };

struct TileRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TileRect &, const TileRect &) = default;
};

// The most windows along one line of the grid.
constexpr int MostTilesPerLine = 4;

// The places of `count` windows, in the order they are given, in an area of
// `width` x `height` (the area's inner size).
std::vector<TileRect> TileWindows(int count, int width, int height, TileDirection direction);

} // namespace quav
