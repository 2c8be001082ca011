// Keyboard editing of the minute table and the write-back of its Sleep and
// Work cells into the minute flags.

#include "ModelTestSchedule.h"

#include "core/MinuteTableEdit.h"
#include "core/MinuteTableRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using Lines = std::vector<std::vector<std::string>>;

constexpr int Delete = 46, Enter = 13, C = 67, U = 85, V = 86, Period = 190;

struct Editing : test::ModelTestSchedule
{
    MinuteTableRows rows;
    MinuteTableEdit edit{s, rows};
    int effectCol = 0, sleepCol = 0, workCol = 0;

    explicit Editing(int days = 1, int minutes = 30) : ModelTestSchedule(days)
    {
        s.Header.Version = -1;
        s.Effectiveness.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m)
            s.Effectiveness[m] = 80;
        sleep(At(1, 0), At(1, 0, 44)); // row 0 asleep, row 1 half
        rows.Fill(s, app, minutes);
        effectCol = rows.layout().EffectCol;
        sleepCol = rows.layout().SleepCol;
        workCol = rows.layout().WorkCol;
    }
    bool key(int code, int shift, GridBlock block = {})
    {
        return edit.EpochGridKey(code, shift, block);
    }
};

TEST(MinuteTableEdit, ParseTSplitsLinesAndFields)
{
    struct Case
    {
        const char *text;
        Lines lines;
        std::size_t fields;
    };
    const Case cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}, 2},
        {"a\nb", {{"a"}, {"b"}}, 1},
        {"a\rb\r", {{"a"}, {"b"}}, 1},
        {"1,2;3", {{"1", "2", "3"}}, 3},
        {"\t\tx\r\n", {{"", "", "x"}}, 3},
        {"x\r\n\r\n", {{"x"}, {""}}, 1},
        {"", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const PastedText p = ParseT(c.text);
        EXPECT_EQ(p.lines, c.lines);
        EXPECT_EQ(p.PasteLineCount(), c.lines.size());
        EXPECT_EQ(p.PasteFieldCount(), c.fields);
    }
}

TEST(MinuteTableEdit, KeysThatChangeNothing)
{
    struct Case
    {
        const char *what;
        int code, shift;
    };
    const Case cases[] = {
        {"C", C, 0},      {"Shift+C", C, 1}, {"Ctrl+Shift+C", C, 3}, {"U", U, 0},
        {"Ctrl+U", U, 2}, {"V", V, 0},       {"Ctrl+Shift+V", V, 3}, {"Alt+1", '1', 4},
        {"F1", 112, 0}};
    for (const Case &c : cases) {
        Editing e;
        e.ui.clipboard = "1\r\n";
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(e.key(c.code, c.shift, {1, e.sleepCol, 1, e.sleepCol}));
        EXPECT_FALSE(e.rows.anyEdited());
        EXPECT_FALSE(e.s.SchChanged);
        EXPECT_FALSE(e.s.RecalcNeeded);
        EXPECT_EQ(e.ui.clipboard, "1\r\n");
    }
}

TEST(MinuteTableEdit, DeleteWritesZeroIntoEveryCellOfTheBlock)
{
    // The date and time columns take the "0" as well; only a block that
    // holds Sleep or Work arms Recalculate.
    Editing e;
    e.key(Delete, 0, {2, 1, 1, 0}); // selected up and left: rows 1..2, columns 0..1
    EXPECT_EQ(e.rows.cell(1, 0), "0");
    EXPECT_EQ(e.rows.cell(2, 1), "0");
    EXPECT_EQ(e.rows.cell(3, 1), "01:30");
    EXPECT_TRUE(e.s.SchChanged);
    EXPECT_TRUE(e.s.DisChanged);
    EXPECT_FALSE(e.s.RecalcNeeded);

    e.key(Delete, 0, {0, e.sleepCol, 1, e.sleepCol});
    EXPECT_EQ(e.rows.cell(0, e.sleepCol), "0");
    EXPECT_EQ(e.rows.cell(1, e.sleepCol), "0");
    EXPECT_TRUE(e.s.RecalcNeeded);
}

TEST(MinuteTableEdit, CopyAndPaste)
{
    Editing e;
    // Ctrl+C of a two-by-two block: two lines, one Tab each, CR LF after each.
    e.key(C, 2, {0, e.effectCol, 1, e.sleepCol});
    EXPECT_EQ(e.ui.clipboard, "80.00\t1\r\n80.00\t0.50\r\n");
    EXPECT_EQ(e.ui.clipboardClears, 1);
    // The same block selected from its far corner.
    e.key(C, 2, {1, e.sleepCol, 0, e.effectCol});
    EXPECT_EQ(e.ui.clipboard, "80.00\t1\r\n80.00\t0.50\r\n");
    EXPECT_FALSE(e.s.SchChanged);

    // A block with blank date cells pastes back in place: nothing changes.
    e.key(C, 2, {0, 0, 3, e.sleepCol});
    GridBlock at{0, 0, 0, 0};
    EXPECT_TRUE(e.edit.EpochGridKey(V, 2, at));
    EXPECT_FALSE(e.rows.anyEdited());
    EXPECT_EQ(at.rowSel, 3);
    EXPECT_EQ(at.colSel, e.sleepCol);

    // LF-only lines, a short second line that leaves the rest of its row,
    // commas as separators and a last line without an ending.
    e.ui.clipboard = "5\t1\n7\n9,0";
    GridBlock b{4, e.effectCol, 4, e.effectCol};
    e.edit.EpochGridKey(V, 2, b);
    EXPECT_EQ(e.rows.cell(4, e.effectCol), "5");
    EXPECT_EQ(e.rows.cell(4, e.sleepCol), "1");
    EXPECT_EQ(e.rows.cell(5, e.effectCol), "7");
    EXPECT_EQ(e.rows.cell(5, e.sleepCol), "0");
    EXPECT_FALSE(e.rows.edited(5, e.sleepCol));
    EXPECT_EQ(e.rows.cell(6, e.effectCol), "9");
    EXPECT_EQ(e.rows.cell(6, e.sleepCol), "0");
    EXPECT_TRUE(e.s.RecalcNeeded);

    // Past the last row and column the block is cut.
    e.ui.clipboard = "1\t1\t1\r\n1\t1\t1\r\n1\t1\t1\r\n";
    GridBlock end{46, e.workCol, 46, e.workCol};
    e.edit.EpochGridKey(V, 2, end);
    EXPECT_EQ(e.rows.cell(47, e.workCol), "1");
    EXPECT_EQ(end.rowSel, 47);
    EXPECT_EQ(end.colSel, e.workCol);

    // An empty clipboard does nothing.
    Editing f;
    EXPECT_FALSE(f.key(V, 2));
    EXPECT_FALSE(f.s.SchChanged);
}

TEST(MinuteTableEdit, Typing)
{
    Editing e;
    // 1 into a Sleep cell holding 0.50 leaves 1.
    GridBlock b{1, e.sleepCol, 1, e.sleepCol};
    e.edit.EpochGridKey('1', 0, b);
    EXPECT_EQ(e.rows.cell(1, e.sleepCol), "1");
    EXPECT_TRUE(e.s.RecalcNeeded);

    // 2 there is refused with the message and changes nothing.
    Editing refused;
    refused.ui.expectMessage("Only values of \"0\" and \"1\" are allowed in this column\r\n"
                             "Enter minute-by-minute values in graphical mode");
    EXPECT_FALSE(refused.key('2', 0, {1, refused.sleepCol, 1, refused.sleepCol}));
    EXPECT_EQ(refused.rows.cell(1, refused.sleepCol), "0.50");
    EXPECT_FALSE(refused.s.SchChanged);

    // 7 into an Effect. cell adds a 7 to its text; the period key a ".".
    Editing eff;
    GridBlock c{2, eff.effectCol, 2, eff.effectCol};
    eff.edit.EpochGridKey('7', 1, c);
    eff.edit.EpochGridKey(Period, 0, c);
    EXPECT_EQ(eff.rows.cell(2, eff.effectCol), "80.007.");
    EXPECT_FALSE(eff.s.RecalcNeeded);
    EXPECT_TRUE(eff.s.SchChanged);
    // 7 into a cell holding 0 leaves 7.
    GridBlock d{3, eff.effectCol, 3, eff.effectCol};
    eff.edit.EpochGridKey(Delete, 0, d);
    eff.edit.EpochGridKey('7', 0, d);
    EXPECT_EQ(eff.rows.cell(3, eff.effectCol), "7");

    // A Work cell arms Recalculate too, or its edit could never be applied.
    Editing w;
    w.key('1', 0, {5, w.workCol, 5, w.workCol});
    EXPECT_TRUE(w.s.RecalcNeeded);
}

TEST(MinuteTableEdit, EnterMovesDownToTheLastRow)
{
    Editing e;
    GridBlock b{46, 1, 40, 3};
    e.edit.EpochGridKey(Enter, 0, b);
    EXPECT_EQ(b.row, 47);
    EXPECT_EQ(b.rowSel, 47);
    e.edit.EpochGridKey(Enter, 0, b);
    EXPECT_EQ(b.row, 47);
    EXPECT_FALSE(e.s.SchChanged);
}

TEST(MinuteTableEdit, WriteBackOfShares)
{
    struct Case
    {
        int minutes;
        bool sleepColumn;
        const char *text;
        int marked; // the first minutes of the row that get the bit
    };
    const Case cases[] = {
        {30, true, "0.5", 15},   {30, true, "1", 30},   {30, true, "0", 0},
        {30, true, "1.2", 30},   {30, true, "-1", 0},   {30, true, "abc", 0},
        {30, true, " 0.67", 20}, {30, true, "0.23", 6}, {20, false, "0.25", 5},
        {60, false, "0.5x", 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.minutes));
        Editing e(1, c.minutes);
        const int col = c.sleepColumn ? e.sleepCol : e.workCol;
        const std::int16_t bit = c.sleepColumn ? Flag::Asleep : Flag::Work;
        const int row = 10;
        const std::int32_t first = e.rows.firstMinute(row);
        // The opposite of what the cell asks for, and a sleep environment.
        for (std::int32_t m = first; m < first + c.minutes; ++m)
            e.s.Status[m] = static_cast<std::int16_t>(8 | (c.marked ? 0 : bit));
        e.rows.Fill(e.s, e.app, c.minutes);
        e.rows.setText(row, col, c.text);
        e.edit.TableToArray();
        for (std::int32_t k = 0; k < c.minutes; ++k) {
            const std::int16_t f = e.s.Status[first + k];
            EXPECT_EQ((f & bit) != 0, k < c.marked) << k;
            EXPECT_EQ(f & Flag::EnvMask, 8) << k;
        }
        EXPECT_EQ(e.s.Status[first + c.minutes] & bit, 0);
    }
}

TEST(MinuteTableEdit, OnlyEditedCellsAreWrittenBack)
{
    // Sleep from 23:10 to 06:40 shows as 0.67 and 0.33 at 30 minutes a row;
    // writing every row back from its share would move it to 23:00 and leave
    // a gap at 23:20. One unrelated edit must leave the sleep as it is.
    Editing e(2);
    e.s.Status.redim(1, e.s.MaxE);
    e.sleep(At(1, 23, 10), At(2, 6, 39));
    e.rows.Fill(e.s, e.app, 30);
    EXPECT_EQ(e.rows.cell(46, e.sleepCol), "0.67");
    EXPECT_EQ(e.rows.cell(61, e.sleepCol), "0.33");
    GridBlock b{72, e.workCol, 72, e.workCol}; // day 2, 12:00
    e.edit.EpochGridKey('1', 0, b);
    e.edit.TableToArray();
    const std::vector<Schedule::MinuteRun> runs = e.sleepRuns(FirstMinute, e.s.MaxE);
    EXPECT_EQ(runs, (std::vector<Schedule::MinuteRun>{{At(1, 23, 10), At(2, 6, 39)}}));
    for (std::int32_t m = At(2, 12); m < At(2, 12, 30); ++m)
        EXPECT_NE(e.s.Status[m] & Flag::Work, 0);
    EXPECT_EQ(e.s.Status[At(2, 12, 30)] & Flag::Work, 0);
}

} // namespace
} // namespace quav

namespace quav {
namespace {

// Typed shares are written once: afterwards the cells show what the
// schedule holds and nothing is pending, so a later write-back (before an
// editor's copy, a save, a refill) cannot put old texts over what the
// schedule got meanwhile.
TEST(MinuteTableEdit, TypedSharesAreWrittenOnce)
{
    Editing e(1);
    EXPECT_FALSE(e.edit.pending());
    GridBlock b{20, e.sleepCol, 20, e.sleepCol}; // 10:00, awake
    e.edit.EpochGridKey('1', 0, b);
    GridBlock w{21, e.workCol, 21, e.workCol};
    e.edit.EpochGridKey('1', 0, w);
    EXPECT_TRUE(e.edit.pending());
    e.edit.TableToArray();
    EXPECT_FALSE(e.edit.pending());
    EXPECT_NE(e.s.Status[At(1, 10, 29)] & Flag::Asleep, 0);
    EXPECT_NE(e.s.Status[At(1, 10, 30)] & Flag::Work, 0);
    // The cells read what was written, as their own text.
    EXPECT_EQ(e.rows.cell(20, e.sleepCol), "1");
    EXPECT_EQ(e.rows.cell(21, e.workCol), "1");
    EXPECT_FALSE(e.rows.edited(20, e.sleepCol));

    // Another change of those minutes is not undone by the next write-back.
    for (std::int32_t m = At(1, 10); m < At(1, 10, 30); ++m)
        e.s.Status[m] = static_cast<std::int16_t>(e.s.Status[m] & ~Flag::Asleep);
    e.edit.TableToArray();
    EXPECT_EQ(e.s.Status[At(1, 10)] & Flag::Asleep, 0);
}

} // namespace
} // namespace quav
