#include "core/WindowTiling.h"

#include <algorithm>

namespace quav {

namespace {

// Where part `i` of `parts` equal parts of `length` starts: neighbouring
// parts differ by at most one pixel and together fill the length exactly.
int partStart(int i, int parts, int length)
{
    return static_cast<int>(static_cast<long long>(i) * length / parts);
}

struct Span
{
    int start = 0;
    int extent = 0;
};

// The place of window `i` of the `k` windows along a line of `length`.
Span along(int i, int k, int length)
{
    if (k <= MostTilesPerLine)
        return {partStart(i, k, length), partStart(i + 1, k, length) - partStart(i, k, length)};
    // More than fit: each keeps the quarter, the last ends at the line's end.
    const int least = length / MostTilesPerLine;
    return {partStart(i, k - 1, length - least), least};
}

} // namespace

std::vector<TileRect> TileWindows(int count, int width, int height, TileDirection direction)
{
    if (count <= 0)
        return {};
    width = std::max(0, width);
    height = std::max(0, height);
    const bool overflow = count > MostTilesPerLine * MostTilesPerLine;
    const int lines = std::min(MostTilesPerLine, (count + MostTilesPerLine - 1) / MostTilesPerLine);
    // Lines are columns, with the windows running down them, except in the
    // grid of a vertical tiling, whose lines are rows.
    const bool columns = direction == TileDirection::Horizontally || overflow;
    const bool dealt = direction == TileDirection::Vertically && overflow;
    const int across = columns ? width : height;
    const int length = columns ? height : width;
    const int base = count / lines;
    const int extra = count % lines;

    std::vector<TileRect> rects(static_cast<std::size_t>(count));
    int first = 0; // the first window of the current line, when dealt in runs
    for (int line = 0; line < lines; ++line) {
        // Dealt in turn, the first lines take the extra windows; in runs,
        // the last ones.
        const bool more = dealt ? line < extra : line >= lines - extra;
        const int k = base + (more ? 1 : 0);
        const Span side{partStart(line, lines, across),
                        partStart(line + 1, lines, across) - partStart(line, lines, across)};
        for (int i = 0; i < k; ++i) {
            const int window = dealt ? i * lines + line : first + i;
            const Span on = along(i, k, length);
            TileRect &r = rects[static_cast<std::size_t>(window)];
            if (columns)
                r = {side.start, on.start, side.extent, on.extent};
            else
                r = {on.start, side.start, on.extent, side.extent};
        }
        first += k;
    }
    return rects;
}

} // namespace quav
