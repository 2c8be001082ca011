// The schedule grid's cells: where the quarter-hour blocks lie for each
// display, how a block is classed, and how painted cells go back into the
// status words.

#include "core/ScheduleGridCells.h"

#include "core/Records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

constexpr int Days = 2;
constexpr std::int32_t MaxE2 = Days * 1440 + 4320; // 7200

VbArray<std::int16_t> Blank(std::int32_t maxE = MaxE2)
{
    return VbArray<std::int16_t>(1, maxE);
}

struct PlacementCase
{
    const char *name;
    bool zulu;
    float zDelta;
    int rows, startColumn, dayShift;
    // CellToEp probes: (block number, row) -> minute
    std::vector<std::tuple<int, int, std::int32_t>> probes;
};

TEST(ScheduleGridCells, PlacementPerDisplay)
{
    const std::vector<PlacementCase> cases = {
        {"base",
         false,
         -5,
         2,
         1,
         0,
         {{0, 0, 4321},
          {40, 0, 4921},
          {0, 1, 5761},
          {95, 1, 7186},
          {0, 2, 0},
          {96, 0, 0},
          {-1, 0, 0}}},
        // 300 minutes after Zulu midnight: 20 dead cells lead row 0, the last
        // row ends after its 20th cell.
        {"zulu -5", true, -5, 3, 21, 0, {{19, 0, 0}, {20, 0, 4321}, {19, 2, 7186}, {20, 2, 0}}},
        // 21:00 Zulu on the day before: row 0 is that day.
        {"zulu +3",
         true,
         3,
         3,
         85,
         1,
         {{83, 0, 0}, {84, 0, 4321}, {0, 1, 4501}, {83, 2, 7186}, {84, 2, 0}}},
        {"zulu 0", true, 0, 2, 1, 0, {{0, 0, 4321}, {95, 1, 7186}, {0, 2, 0}}},
        {"zulu +5.5", true, 5.5f, 3, 75, 1, {{73, 0, 0}, {74, 0, 4321}, {73, 2, 7186}, {74, 2, 0}}},
        // A damaged delta of 30 hours: 18:00 Zulu two days before.
        {"zulu +30", true, 30, 3, 73, 2, {{72, 0, 4321}, {71, 2, 7186}, {72, 2, 0}, {0, 3, 0}}},
    };
    for (const auto &c : cases) {
        const GridPlacement p = PlaceBlocks(MaxE2, Days, c.zulu, c.zDelta);
        EXPECT_EQ(p.rows, c.rows) << c.name;
        EXPECT_EQ(p.startColumn, c.startColumn) << c.name;
        EXPECT_EQ(p.dayShift, c.dayShift) << c.name;
        EXPECT_EQ(p.blocks, 192) << c.name;
        for (const auto &[nc, nr, minute] : c.probes)
            EXPECT_EQ(CellToEp(p, nc, nr), minute) << c.name << " cell " << nc << "," << nr;
        int live = 0;
        for (int r = 0; r < p.rows; ++r)
            for (int col = 1; col <= 96; ++col)
                live += p.Live(r, col) ? 1 : 0;
        EXPECT_EQ(live, 192) << c.name;
    }
}

TEST(ScheduleGridCells, NoDaysGivesAnEmptyGrid)
{
    const GridPlacement p = PlaceBlocks(4320, 0, true, 3);
    EXPECT_EQ(p.blocks, 0);
    EXPECT_EQ(CellToEp(p, 0, 0), 0);
    GridCells g;
    g.Reset(p);
    VbArray<std::int16_t> status = Blank(4320);
    EXPECT_FALSE(g.StoreAll(status, 4320));
}

struct BlockCase
{
    const char *name;
    int sleep;            // asleep minutes at the block's start
    std::int16_t env;     // their environment
    int more;             // further asleep minutes after them ...
    std::int16_t moreEnv; // ... with this environment
    int work;             // then minutes at work
    bool crewing;
    bool nonCrewWork;
    GridCell expected;
};

TEST(ScheduleGridCells, BlockClasses)
{
    const std::vector<BlockCase> cases = {
        {"7 sleep, 8 work", 7, 0, 0, 0, 8, true, false, GridCell::Work},
        {"8 sleep, 7 work", 8, 0, 0, 0, 7, true, false, GridCell::Excellent},
        {"15 Fair: w 30", 15, 8, 0, 0, 0, false, false, GridCell::Fair},
        {"15 Poor: w 15", 15, 12, 0, 0, 0, false, false, GridCell::Poor},
        {"8 Poor: w 15", 8, 12, 0, 0, 0, false, false, GridCell::Poor},
        {"8 Good: w 45", 8, 4, 0, 0, 0, false, false, GridCell::Good},
        {"8 Good, 7 Excellent: w 24", 8, 4, 7, 0, 0, false, false, GridCell::Fair},
        {"7 Good, 8 Excellent", 7, 4, 8, 0, 0, false, false, GridCell::Excellent},
        {"crew work", 0, 0, 0, 0, 15, true, true, GridCell::Work},
        {"non-crew work", 0, 0, 0, 0, 15, false, true, GridCell::SecondWork},
        {"non-crew work, flag off", 0, 0, 0, 0, 15, false, false, GridCell::Work},
        {"7 work", 0, 0, 0, 0, 7, false, false, GridCell::Wake},
    };
    for (const auto &c : cases) {
        VbArray<std::int16_t> status = Blank();
        std::int32_t m = 4321;
        for (int i = 0; i < c.sleep; ++i)
            status[m++] = static_cast<std::int16_t>(Flag::Asleep | c.env);
        for (int i = 0; i < c.more; ++i)
            status[m++] = static_cast<std::int16_t>(Flag::Asleep | c.moreEnv);
        for (int i = 0; i < c.work; ++i)
            status[m++] = static_cast<std::int16_t>(Flag::Work | (c.crewing ? Flag::Crewing : 0));
        if (c.work > 0 && c.sleep == 0)
            status[4321] = static_cast<std::int16_t>(Flag::Work | (c.crewing ? Flag::Crewing : 0));
        EXPECT_EQ(ClassifyBlock(status, 4321, MaxE2, c.nonCrewWork, GridCell::Wake), c.expected)
            << c.name;
    }
}

// Painting one cell and writing the grid back changes exactly that cell's 15
// minutes, whatever the display; the lead-in and the light, daylight,
// daylight-saving and crewing flags stay.
TEST(ScheduleGridCells, WriteBackChangesOnlyThePaintedBlock)
{
    for (float zDelta : {0.0f, 3.0f, -5.0f}) {
        const bool zulu = zDelta != 0.0f;
        VbArray<std::int16_t> status = Blank();
        for (std::int32_t m = 1; m <= MaxE2; ++m)
            status[m] = static_cast<std::int16_t>((m % 7 == 0 ? Flag::Light | Flag::Daylight : 0) |
                                                  (m % 11 == 0 ? Flag::DST : 0));
        for (std::int32_t m = 5000; m < 5000 + 480; ++m) // sleep, Good, from 11:19
            status[m] |= Flag::Asleep | 4;
        for (std::int32_t m = 6000; m < 6000 + 240; ++m) // crew work
            status[m] |= Flag::Work | Flag::Crewing;
        for (std::int32_t m = 100; m < 200; ++m) // lead-in sleep
            status[m] |= Flag::Asleep;
        // Round the sample to blocks first: the write-back of an unpainted
        // grid must then change nothing.
        GridCells g;
        g.Reset(PlaceBlocks(MaxE2, Days, zulu, zDelta));
        g.Load(status, MaxE2, false);
        g.StoreAll(status, MaxE2);
        const VbArray<std::int16_t> rounded = status;
        g.Reset(g.placement);
        g.Load(status, MaxE2, false);
        EXPECT_FALSE(g.StoreAll(status, MaxE2)) << zDelta;

        // Paint the cell of block 10 (minutes 4471..4485) as Poor sleep.
        const int index = g.placement.FirstLive() + 10;
        const int row = index / 96, column = index % 96 + 1;
        EXPECT_EQ(CellToEp(g.placement, column - 1, row), 4471) << zDelta;
        g.Paint(row, column, row, column, GridCell::Poor);
        EXPECT_TRUE(g.StoreAll(status, MaxE2)) << zDelta;
        for (std::int32_t m = 1; m <= MaxE2; ++m) {
            const bool painted = m >= 4471 && m <= 4485;
            const std::int16_t want =
                painted ? static_cast<std::int16_t>((rounded[m] & ~15) | Flag::Asleep | 12)
                        : rounded[m];
            ASSERT_EQ(status[m], want) << "zulu " << zDelta << " minute " << m;
        }
    }
}

TEST(ScheduleGridCells, WriteBackRoundsBlocksToFifteenMinutes)
{
    VbArray<std::int16_t> status = Blank();
    for (std::int32_t m = 4321; m < 4331; ++m) // 10 of 15 asleep
        status[m] = Flag::Asleep;
    for (std::int32_t m = 4336; m < 4341; ++m) // 5 of 15 asleep
        status[m] = Flag::Asleep;
    GridCells g;
    g.Reset(PlaceBlocks(MaxE2, Days, false, 0));
    g.Load(status, MaxE2, false);
    EXPECT_TRUE(g.StoreAll(status, MaxE2));
    for (std::int32_t m = 4321; m < 4336; ++m)
        EXPECT_EQ(status[m], Flag::Asleep) << m;
    for (std::int32_t m = 4336; m < 4351; ++m)
        EXPECT_EQ(status[m], 0) << m;
}

// A schedule from the outside converter keeps its work: sleep painted over
// work replaces it, wake painted over work leaves it, work painted over wake
// writes nothing.
TEST(ScheduleGridCells, ConverterWriteBackTouchesSleepOnly)
{
    VbArray<std::int16_t> status = Blank();
    for (std::int32_t m = 4321; m < 4321 + 60; ++m)
        status[m] = Flag::Work | Flag::Crewing;
    GridCells g;
    g.Reset(PlaceBlocks(MaxE2, Days, false, 0));
    g.Load(status, MaxE2, false);
    g.Paint(0, 1, 0, 1, GridCell::Good); // sleep over work
    g.Paint(0, 2, 0, 2, GridCell::Wake); // clear over work
    g.Paint(0, 9, 0, 9, GridCell::Work); // work over wake
    EXPECT_TRUE(g.StoreSleepOnly(status, MaxE2));
    EXPECT_EQ(status[4321], Flag::Asleep | 4 | Flag::Crewing);
    EXPECT_EQ(status[4335], Flag::Asleep | 4 | Flag::Crewing);
    EXPECT_EQ(status[4336], Flag::Work | Flag::Crewing);
    EXPECT_EQ(status[4441], 0);
    // The reload shows what the minutes hold: the work painted over wake goes.
    g.Load(status, MaxE2, false);
    EXPECT_EQ(g.At(0, 9), GridCell::Wake);
    EXPECT_EQ(g.At(0, 2), GridCell::Work);
}

// Pasting the first row of a Zulu display, whose leading cells are dead,
// leaves the targets of those cells as they were: no later minute moves.
TEST(ScheduleGridCells, PasteOfAZuluFirstRowKeepsTargetsOfDeadCells)
{
    VbArray<std::int16_t> status = Blank();
    for (std::int32_t m = 5461; m <= 5880; ++m) // work from 19:00 base on day 0 to 02:00
        status[m] = Flag::Work;
    GridCells g;
    g.Reset(PlaceBlocks(MaxE2, Days, true, -5)); // row 0 begins at column 21
    g.Paint(0, 21, 0, 24, GridCell::Excellent);
    const auto copied = g.Row(0);
    EXPECT_FALSE(copied[19].has_value());
    EXPECT_TRUE(copied[20].has_value());
    g.Load(status, MaxE2, false);
    EXPECT_EQ(g.At(1, 21), GridCell::Work); // 00:00 base is 05:00 Zulu
    g.PasteRow(1, copied);
    EXPECT_EQ(g.At(1, 20), GridCell::Work); // under a dead copied cell
    EXPECT_EQ(g.At(1, 21), GridCell::Excellent);
    EXPECT_EQ(g.At(1, 25), GridCell::Wake);
    g.PasteRow(2, copied); // the last row: its dead tail stays dead
    EXPECT_FALSE(g.placement.Live(2, 21));
    g.StoreAll(status, MaxE2);
    EXPECT_EQ(status[5461], Flag::Work);
    EXPECT_EQ(status[5760], Flag::Work);
    EXPECT_EQ(status[5761], Flag::Asleep);
    EXPECT_EQ(status[5820], Flag::Asleep);
    EXPECT_EQ(status[5821], 0);
    EXPECT_EQ(status[MaxE2], 0);
}

TEST(ScheduleGridCells, BandsAndColours)
{
    const GridPlacement p = PlaceBlocks(MaxE2, Days, true, -5);
    struct Case
    {
        int row, column;
        GridCell cell;
        std::uint32_t colour;
    };
    const std::vector<Case> cases = {
        {0, 1, GridCell::Wake, gridcolour::Dead},       // dead whatever it holds
        {0, 21, GridCell::Wake, gridcolour::BandGreen}, // 05:00, rows 0-1
        {0, 25, GridCell::Wake, gridcolour::BandCyan},  // 06:00
        {2, 1, GridCell::Wake, gridcolour::BandYellow}, // 00:00, rows 2-3
        {2, 13, GridCell::Wake, gridcolour::White},     // 03:00
        {1, 25, GridCell::Good, gridcolour::Good},      {1, 26, GridCell::SecondWork, 0x123456},
        {1, 27, GridCell::Work, gridcolour::Work},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CellColour(p, c.cell, c.row, c.column, 0x123456), c.colour)
            << c.row << "," << c.column;
}

TEST(ScheduleGridCells, TimeScaleLabels)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(TimeScaleLabels(false, false),
              (V{"0000", "0300", "0600", "0900", "1200", "1500", "1800", "2100", "2400"}));
    EXPECT_EQ(TimeScaleLabels(false, true),
              (V{"0100+", "0400+", "0700+", "1000+", "1300+", "1600+", "1900+", "2200+", "0100+"}));
    EXPECT_EQ(TimeScaleLabels(true, true),
              (V{"0000z", "0300z", "0600z", "0900z", "1200z", "1500z", "1800z", "2100z", "0000z"}));
}

TEST(ScheduleGridCells, SelectionReadouts)
{
    struct Case
    {
        const char *start, *end;
        int days;
        const char *text;
    };
    const std::vector<Case> cases = {
        {"10:00", "10:15", 1, "15 min, 1 day"},
        {"00:00", "00:00", 1, "1440 min, 1 day"},
        {"22:00+", "00:00+", 3, "120 min, 3 days"},
        {"07:45z", "15:30z", 3, "465 min, 3 days"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DurationText(SelectionMinutes(c.start, c.end), c.days), c.text) << c.start;
}

} // namespace
} // namespace quav
