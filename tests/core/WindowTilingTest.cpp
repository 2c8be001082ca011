// Where the two tilings put the windows: strips for a few, a grid of at
// most four a line for up to sixteen, four overlapping columns beyond, and
// never a window below a quarter of the area.

#include "core/WindowTiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace quav {

std::ostream &operator<<(std::ostream &out, const TileRect &r)
{
    return out << '(' << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height << ')';
}

namespace {

bool intersect(const TileRect &a, const TileRect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

const char *name(TileDirection d)
{
    return d == TileDirection::Horizontally ? "horizontally" : "vertically";
}

struct PlacesCase
{
    int count;
    TileDirection direction;
    std::vector<TileRect> places;
};

// In an area of 1000 x 600 the quarter is 250 x 150.
TEST(WindowTiling, PlacesWorkedOutByHand)
{
    const auto H = TileDirection::Horizontally;
    const auto V = TileDirection::Vertically;
    const PlacesCase cases[] = {
        {1, H, {{0, 0, 1000, 600}}},
        {1, V, {{0, 0, 1000, 600}}},
        // Strips: 600 / 3 = 200 high, 1000 / 4 = 250 wide.
        {3, H, {{0, 0, 1000, 200}, {0, 200, 1000, 200}, {0, 400, 1000, 200}}},
        {4, V, {{0, 0, 250, 600}, {250, 0, 250, 600}, {500, 0, 250, 600}, {750, 0, 250, 600}}},
        // Two columns; the second holds the fifth window, so the first one's
        // two windows are 300 high and the second one's three 200.
        {5,
         H,
         {{0, 0, 500, 300},
          {0, 300, 500, 300},
          {500, 0, 500, 200},
          {500, 200, 500, 200},
          {500, 400, 500, 200}}},
        // Two columns of three, filled from the top down one after the other.
        {6,
         H,
         {{0, 0, 500, 200},
          {0, 200, 500, 200},
          {0, 400, 500, 200},
          {500, 0, 500, 200},
          {500, 200, 500, 200},
          {500, 400, 500, 200}}},
        // Two rows 300 high: three windows in the first (1000 / 3 in whole
        // pixels: 333, 333, 334), four of 250 in the second.
        {7,
         V,
         {{0, 0, 333, 300},
          {333, 0, 333, 300},
          {666, 0, 334, 300},
          {0, 300, 250, 300},
          {250, 300, 250, 300},
          {500, 300, 250, 300},
          {750, 300, 250, 300}}},
        // Four windows a row, as they stand in the columns.
        // clang-format off
        // Four columns, the last with five windows of 150 whose tops are
        // spread over 0 .. 450: 450 * i / 4 = 0, 112, 225, 337, 450.
        {17, H,
         {{0, 0, 250, 150},   {0, 150, 250, 150},   {0, 300, 250, 150},   {0, 450, 250, 150},
          {250, 0, 250, 150}, {250, 150, 250, 150}, {250, 300, 250, 150}, {250, 450, 250, 150},
          {500, 0, 250, 150}, {500, 150, 250, 150}, {500, 300, 250, 150}, {500, 450, 250, 150},
          {750, 0, 250, 150}, {750, 112, 250, 150}, {750, 225, 250, 150}, {750, 337, 250, 150},
          {750, 450, 250, 150}}},
        // Dealt to the columns in turn: the first column takes windows 0, 4,
        // 8, 12 and 16.
        {17, V,
         {{0, 0, 250, 150},   {250, 0, 250, 150},   {500, 0, 250, 150},   {750, 0, 250, 150},
          {0, 112, 250, 150}, {250, 150, 250, 150}, {500, 150, 250, 150}, {750, 150, 250, 150},
          {0, 225, 250, 150}, {250, 300, 250, 150}, {500, 300, 250, 150}, {750, 300, 250, 150},
          {0, 337, 250, 150}, {250, 450, 250, 150}, {500, 450, 250, 150}, {750, 450, 250, 150},
          {0, 450, 250, 150}}},
        // clang-format on
    };
    for (const PlacesCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tiled " + name(c.direction));
        EXPECT_EQ(TileWindows(c.count, 1000, 600, c.direction), c.places);
    }
}

TEST(WindowTiling, NoWindowsNoPlaces)
{
    EXPECT_TRUE(TileWindows(0, 1000, 600, TileDirection::Horizontally).empty());
    EXPECT_TRUE(TileWindows(-1, 1000, 600, TileDirection::Vertically).empty());
}

// Every count, both ways, in areas whose sides do not divide evenly.
TEST(WindowTiling, EveryWindowInsideAndNoneBelowTheQuarter)
{
    const int areas[][2] = {{1000, 600}, {1597, 911}, {803, 1203}};
    for (const auto &area : areas)
        for (TileDirection d : {TileDirection::Horizontally, TileDirection::Vertically})
            for (int count = 1; count <= 40; ++count) {
                const int w = area[0];
                const int h = area[1];
                SCOPED_TRACE(std::to_string(count) + " tiled " + name(d) + " in " +
                             std::to_string(w) + "x" + std::to_string(h));
                const std::vector<TileRect> places = TileWindows(count, w, h, d);
                ASSERT_EQ(places.size(), static_cast<std::size_t>(count));
                long long covered = 0;
                for (std::size_t i = 0; i < places.size(); ++i) {
                    const TileRect &r = places[i];
                    SCOPED_TRACE(i);
                    EXPECT_GE(r.x, 0);
                    EXPECT_GE(r.y, 0);
                    EXPECT_LE(r.x + r.width, w);
                    EXPECT_LE(r.y + r.height, h);
                    // The least a window keeps: the redraw enlarges below it.
                    EXPECT_GE(r.width, w / 4);
                    EXPECT_GE(r.height, h / 4);
                    covered += static_cast<long long>(r.width) * r.height;
                    if (count <= 4 && d == TileDirection::Horizontally) {
                        EXPECT_EQ(r.width, w) << "full-width strips";
                    }
                    if (count <= 4 && d == TileDirection::Vertically) {
                        EXPECT_EQ(r.height, h) << "full-height columns";
                    }
                    for (std::size_t j = i + 1; j < places.size() && count <= 16; ++j)
                        EXPECT_FALSE(intersect(r, places[j])) << places[j] << " overlaps " << r;
                }
                // Up to sixteen, the windows share the whole area: no gaps.
                if (count <= 16) {
                    EXPECT_EQ(covered, static_cast<long long>(w) * h);
                }
            }
}

// Beyond sixteen, windows overlap only within their column, where a lower
// one lies in front (later in the list) and leaves the title bars above it
// free: in an area 600 high the tops of a column of k windows stand
// (600 - 150) / (k - 1) apart, at least a title bar of 30 pixels up to 16
// windows a column, 64 in all.
TEST(WindowTiling, BeyondSixteenOnlyLowerPartsAreCovered)
{
    const int title = 30;
    for (TileDirection d : {TileDirection::Horizontally, TileDirection::Vertically})
        for (int count : {17, 20, 21, 33, 64}) {
            SCOPED_TRACE(std::to_string(count) + " tiled " + name(d));
            const std::vector<TileRect> places = TileWindows(count, 1000, 600, d);
            for (std::size_t i = 0; i < places.size(); ++i)
                for (std::size_t j = 0; j < places.size(); ++j) {
                    if (i == j || !intersect(places[i], places[j]))
                        continue;
                    const TileRect &back = places[std::min(i, j)];
                    const TileRect &front = places[std::max(i, j)];
                    EXPECT_EQ(front.x, back.x) << "only within a column";
                    EXPECT_GE(front.y, back.y + title) << front << " covers the title of " << back;
                }
        }
}

} // namespace
} // namespace quav
