#include "core/MinuteTablePlacement.h"

#include <algorithm>

namespace quav {

MinuteTableParts PlaceMinuteTable(int width, int height, int gridWidth, int listWidth)
{
    const int m = TablePageMargin;
    const int inner = std::max(0, height - 2 * m);
    MinuteTableParts parts;
    const int listLeft = m + gridWidth + TablePageGap;
    if (listWidth <= 0 || listLeft + listWidth + m <= width) {
        parts.grid = {m, m, gridWidth, inner};
        parts.list = {listLeft, m, std::max(0, width - listLeft - m), inner};
        return parts;
    }
    // Below each other: the grid, where the rows are read and typed in,
    // keeps three fifths of the height, and no more width than its columns
    // take.
    const int across = std::max(0, width - 2 * m);
    const int both = std::max(0, inner - TablePageGap);
    const int gridHeight = both * 3 / 5;
    parts.grid = {m, m, std::min(gridWidth, across), gridHeight};
    parts.list = {m, m + gridHeight + TablePageGap, across, both - gridHeight};
    parts.listBelow = true;
    return parts;
}

} // namespace quav
