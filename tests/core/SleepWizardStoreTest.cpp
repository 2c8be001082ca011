// The interval tables editor's rules without widgets: row texts and their
// conversion back, the box rules, the row commands, OK / Cancel / close box,
// the clocks and the text export.

#include "ModelTestSchedule.h"

#include "core/SleepWizardStore.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;

struct Span
{
    std::int32_t start, end;
    bool operator==(const Span &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Span &s)
{
    return os << "[" << s.start << ".." << s.end << "]";
}

std::vector<Span> spans(const std::vector<IntervalRecord> &list)
{
    std::vector<Span> out;
    for (const IntervalRecord &r : list)
        out.push_back({r.StartMinute, r.EndMinute});
    return out;
}

std::vector<Span> spans(const VbArray<IntervalRecord> &list)
{
    return spans(list.data());
}

// A three-day schedule from Monday 8 January 2024 (MaxE 8640), or another
// length and start, opened in the editor.
struct Editor : test::ModelTestSchedule
{
    SleepWizardStore store{app};

    explicit Editor(int days = 3, DateTime start = DateSerial(2024, 1, 8)) : ModelTestSchedule(days)
    {
        test::LayOutDays(s, days, start);
        s.Header.Name = std::string("Night shift");
        s.SchedName = "Night shift";
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
    }
    void dst() { set(1, s.MaxE, Flag::DST); }
    // The home zone as stored (hours, or hours x 100) and the time base.
    void zone(std::int16_t zuluDelta, std::int16_t timeBase = 2)
    {
        s.Header.ZuluDelta = zuluDelta;
        s.ZDelta = Schedule::ZuluHours(zuluDelta);
        app.TimeBase = timeBase;
    }
    void open()
    {
        s.CopyArrays();
        store.Activate(s);
    }
    std::vector<std::string> row(int table, int r) const
    {
        const IntervalGrid &g = table == 0 ? store.SleepTable : store.WorkTable;
        return g.cells.at(static_cast<std::size_t>(r - 1));
    }
    // Day, date, start, end and duration of a row.
    std::vector<std::string> shown(int table, int r) const
    {
        auto cells = row(table, r);
        return {cells.begin(), cells.begin() + 5};
    }
};

TEST(SleepWizardStore, RowTextsFromRecordsAndBack)
{
    const struct
    {
        const char *name;
        std::int16_t timeBase;
        bool dst;
        std::int16_t zulu; // header zulu delta as stored
        bool work;
        Span record;
        std::vector<std::string> texts; // day, date, start, end, duration
    } cases[] = {
        {"overnight sleep",
         0,
         false,
         0,
         false,
         {At(1, 23), At(2, 7) - 1},
         {"0", "01/08/2024", "23:00", "07:00", "480"}},
        {"lead-in sleep",
         0,
         false,
         0,
         false,
         {At(0, 22), At(1, 7) - 1},
         {"-1", "01/07/2024", "22:00", "07:00", "540"}},
        {"first lead-in minute",
         0,
         false,
         0,
         false,
         {1, 480},
         {"-3", "01/05/2024", "00:00", "08:00", "480"}},
        {"to the last minute",
         0,
         false,
         0,
         false,
         {At(3, 20), MaxEFor(3)},
         {"2", "01/10/2024", "20:00", "00:00", "240"}},
        {"30-hour duty",
         0,
         false,
         0,
         true,
         {At(1, 6), At(1, 6) + 1800 - 1},
         {"0", "01/08/2024", "06:00", "12:00", "1800"}},
        {"daylight-saving time",
         0,
         true,
         0,
         false,
         {At(1, 22), At(2, 6) - 1},
         {"0", "01/08/2024+", "23:00+", "07:00+", "480"}},
        {"Zulu 5.5 h",
         2,
         false,
         550,
         false,
         {At(1, 23), At(2, 7) - 1},
         {"0", "01/08/2024z", "17:30z", "01:30z", "480"}},
        {"Zulu across midnight back",
         2,
         false,
         550,
         true,
         {At(1, 2), At(1, 10) - 1},
         {"-1", "01/07/2024z", "20:30z", "04:30z", "480"}},
        {"Mission shows base standard time",
         3,
         true,
         0,
         false,
         {At(1, 22), At(2, 6) - 1},
         {"0", "01/08/2024", "22:00", "06:00", "480"}},
    };
    for (const auto &c : cases) {
        Editor t;
        t.app.TimeBase = c.timeBase;
        if (c.dst)
            t.dst();
        t.s.Header.ZuluDelta = c.zulu;
        t.s.ZDelta = Schedule::ZuluHours(c.zulu);
        if (c.work)
            t.work(c.record.start, c.record.end);
        else
            t.sleep(c.record.start, c.record.end);
        t.open();
        const int table = c.work ? 1 : 0;
        ASSERT_EQ((table == 0 ? t.store.SleepTable : t.store.WorkTable).rows(), 1) << c.name;
        EXPECT_EQ(t.shown(table, 1), c.texts) << c.name;
        EXPECT_EQ(t.row(table, 1).back(), " 0") << c.name;

        ASSERT_TRUE(t.store.GetSWIntData()) << c.name;
        const auto &list = c.work ? t.store.WorkTable.list : t.store.SleepTable.list;
        EXPECT_EQ(spans(list), std::vector<Span>{c.record}) << c.name;
        EXPECT_FALSE(t.store.Changed()) << c.name;
    }
}

TEST(SleepWizardStore, ListsHoursAndDates)
{
    Editor t;
    t.dst();
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.open();
    ASSERT_EQ(t.store.hourList.size(), 24u);
    EXPECT_EQ(t.store.hourList.front(), "00:00+");
    EXPECT_EQ(t.store.hourList.back(), "23:00+");
    // The sleep table's dates start in the lead-in; the work table's at day 0.
    // Both end on the day after the last: the daylight-saving hour puts the
    // last minute at 00:59+.
    EXPECT_EQ(t.store.editor.days.front(), "01/05/2024+");
    EXPECT_EQ(t.store.editor.days.back(), "01/11/2024+");
    EXPECT_EQ(t.store.editor.days.size(), 7u);
    t.store.SetActiveTable(1);
    EXPECT_EQ(t.store.editor.days.front(), "01/08/2024+");
    EXPECT_EQ(t.store.editor.days.size(), 4u);
    // The date form reads back exactly.
    DateTime d = 0;
    ASSERT_TRUE(ParseDateTime(FormatDateTime(DateSerial(2024, 1, 5), "Short Date"), d));
    EXPECT_EQ(d, DateSerial(2024, 1, 5));
}

// The date list holds every date on which a minute of the table falls, in
// the time base the table shows: four days from Thursday 7 March 2024, sleep
// from the lead-in's first minute (00:00 on 4 March), work from 00:00 on 7
// March, both to 23:59 on 10 March.
TEST(SleepWizardStore, DateListHoldsEveryDateOfTheTable)
{
    const struct
    {
        const char *name;
        std::int16_t timeBase;
        std::int16_t zuluDelta; // as stored
        bool dst;
        int sleepFirst, workFirst, last; // days of March
        const char *mark;
    } cases[] = {
        // Zulu 5 h ahead: 00:00 is 05:00z, 23:59 on the last day 04:59z on the next.
        {"Zulu, zone -5", 2, -5, false, 4, 7, 11, "z"},
        // Zulu 5 h behind: 00:00 is 19:00z the day before, 23:59 is 18:59z.
        {"Zulu, zone +5", 2, 5, false, 3, 6, 10, "z"},
        {"Zulu, zone 5.5", 2, 550, false, 3, 6, 10, "z"},
        {"Zulu, zone 0", 2, 0, false, 4, 7, 10, "z"},
        {"Base", 0, -5, false, 4, 7, 10, ""},
        // 23:59 standard time on the last day shows as 00:59+ on the next.
        {"Base in daylight-saving time", 0, -5, true, 4, 7, 11, "+"},
        // Mission shows base standard time; its list carries the start's mark.
        {"Mission in daylight-saving time", 3, -5, true, 4, 7, 10, "+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Editor t(4, DateSerial(2024, 3, 7));
        t.zone(c.zuluDelta, c.timeBase);
        if (c.dst)
            t.dst();
        t.open();
        auto dates = [&c](int first) {
            std::vector<std::string> out;
            for (int day = first; day <= c.last; ++day)
                out.push_back(FormatDateTime(DateSerial(2024, 3, day), "Short Date") + c.mark);
            return out;
        };
        t.store.SetActiveTable(0);
        EXPECT_EQ(t.store.editor.days, dates(c.sleepFirst)) << "sleep";
        EXPECT_EQ(t.store.LastListDate, DateSerial(2024, 3, c.last));
        t.store.SetActiveTable(1);
        EXPECT_EQ(t.store.editor.days, dates(c.workFirst)) << "work";
        EXPECT_EQ(t.store.LastListDate, DateSerial(2024, 3, c.last));
    }
}

// The row editor shows the date of the row it lies over: in Zulu 5 hours
// ahead, a sleep from 22:00 on the last base day is dated the next day.
TEST(SleepWizardStore, TheRowEditorShowsItsRowsDate)
{
    Editor t(4, DateSerial(2024, 3, 7));
    t.zone(-5);
    t.sleep(At(1, 22), At(2, 6) - 1);
    t.sleep(At(4, 22), At(4, 23) - 1);
    t.work(At(0, 8), At(0, 9) - 1); // in the lead-in, before the work list
    t.work(At(1, 8), At(1, 16) - 1);
    t.open();
    ASSERT_EQ(t.row(0, 2).at(1), "03/11/2024z");
    t.store.ClickCell(0, 1, 2);
    EXPECT_EQ(t.store.editor.Day, "03/08/2024z");
    t.store.ClickCell(0, 2, 2);
    EXPECT_EQ(t.store.editor.Day, "03/11/2024z");
    ASSERT_GE(t.store.editor.dayIndex, 0);
    EXPECT_EQ(t.store.editor.days.at(static_cast<std::size_t>(t.store.editor.dayIndex)),
              "03/11/2024z");

    // A row the list does not reach keeps its own date and selects no item.
    ASSERT_EQ(t.row(1, 1).at(1), "03/06/2024z");
    t.store.ClickCell(1, 1, 2);
    EXPECT_EQ(t.store.editor.Day, "03/06/2024z");
    EXPECT_EQ(t.store.editor.dayIndex, -1);
    // The next row selects its own item again.
    t.store.ClickCell(1, 2, 0);
    EXPECT_EQ(t.store.editor.Day, "03/07/2024z");
    EXPECT_EQ(t.store.editor.days.at(static_cast<std::size_t>(t.store.editor.dayIndex)),
              "03/07/2024z");
}

// Duplicate Interval from the last but one Zulu date makes a row on the last
// one, and the row editor shows that date; Add Interval may add a row on it
// too, and on no later date.
TEST(SleepWizardStore, RowsOnTheLastZuluDate)
{
    Editor t(4, DateSerial(2024, 3, 7));
    t.zone(-5);
    t.sleep(At(3, 22), At(3, 23) - 1); // 03:00z to 04:00z on 10 March
    t.open();
    t.store.ClickCell(0, 1, 0);
    t.store.DuplicateInterval();
    ASSERT_EQ(t.store.SleepTable.rows(), 2);
    EXPECT_EQ(t.shown(0, 2),
              (std::vector<std::string>{"4", "03/11/2024z", "03:00z", "04:00z", "60"}));
    EXPECT_EQ(t.store.editor.Day, "03/11/2024z");
    EXPECT_EQ(t.store.editor.days.at(static_cast<std::size_t>(t.store.editor.dayIndex)),
              "03/11/2024z");
    ASSERT_TRUE(t.store.GetSWIntData());
    EXPECT_EQ(spans(t.store.SleepTable.list).at(1), (Span{At(4, 22), At(4, 23) - 1}));

    t.store.SetActiveTable(1);
    for (int day = 7; day <= 11; ++day)
        t.store.AddInterval();
    EXPECT_EQ(t.ui.beeps, 0);
    ASSERT_EQ(t.store.WorkTable.rows(), 5);
    EXPECT_EQ(t.row(1, 5).at(1), "03/11/2024z");
    EXPECT_EQ(t.store.editor.Day, "03/11/2024z");
    t.store.AddInterval();
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t.store.WorkTable.rows(), 5);
}

TEST(SleepWizardStore, CursorAndGraphPreselection)
{
    {
        Editor t;
        t.sleep(At(1, 0), At(1, 8) - 1);
        t.sleep(At(1, 23), At(2, 7) - 1);
        t.work(At(1, 9), At(1, 17) - 1);
        // The cursor on the last minute of a sleep interval selects nothing there.
        t.app.CursorMinute = At(1, 8) - 1;
        t.open();
        EXPECT_EQ(t.store.SleepTable.Highlight, 0);
        t.app.CursorMinute = At(2, 1);
        t.open();
        EXPECT_EQ(t.store.ActiveTableNum, 0);
        EXPECT_EQ(t.store.SleepTable.Highlight, 2);
        EXPECT_TRUE(t.store.editor.visible);
        EXPECT_EQ(t.store.editor.Start, "23:00");
    }
    {
        Editor t;
        t.sleep(At(1, 0), At(1, 8) - 1);
        t.work(At(1, 9), At(1, 17) - 1);
        t.work(At(2, 9), At(2, 17) - 1);
        t.app.CursorMinute = 1;
        t.s.ClickedSleepInterval = 1;
        t.s.ClickedWorkInterval = 2;
        t.open();
        // Both picked on the graph: the work interval ends up selected.
        EXPECT_EQ(t.store.ActiveTableNum, 1);
        EXPECT_EQ(t.store.WorkTable.Highlight, 2);
        EXPECT_EQ(t.store.SleepTable.Highlight, 0);
        EXPECT_EQ(t.store.EditRow, 2);
        EXPECT_TRUE(t.store.cmdDuplicateEnabled());
    }
}

// A week of nights from midnight to 07:00 and of days at work from 09:00 to
// 17:00: seven rows in each table.
struct Week : Editor
{
    Week() : Editor(7)
    {
        for (int d = 1; d <= 7; ++d) {
            sleep(At(d, 0), At(d, 7) - 1);
            work(At(d, 9), At(d, 17) - 1);
        }
    }
    // The cursor at 20:00 of day 3: awake and off work.
    static constexpr std::int32_t OnNothing = At(3, 20);
    // The highlighted row of the active table and whether its editor is open.
    std::pair<int, int> selected()
    {
        return {store.ActiveTableNum, store.editor.visible ? store.activeGrid().Highlight : 0};
    }
};

// The one editor serves every schedule window of the program: an opening
// over a schedule starts on the row it was on when it last closed over that
// same schedule, while the schedule still has that row; the cursor and a
// right-clicked interval pick a row before it.
TEST(SleepWizardStore, AnOpeningStartsOnTheRowItsScheduleLastHad)
{
    struct Case
    {
        const char *what;
        Schedule::EditorRow kept;
        std::int32_t cursor;
        std::int16_t rightClickedSleep;
        int table, row; // the active table, the row highlighted with its editor (0 none)
        bool duplicate; // Duplicate Interval offered: the last row is the one highlighted
    };
    // clang-format off
    const Case cases[] = {
        {"nothing kept",                     {0, 0}, Week::OnNothing, 0, 0, 0, false},
        {"its fifth night",                  {0, 5}, Week::OnNothing, 0, 0, 5, false},
        {"its last night",                   {0, 7}, Week::OnNothing, 0, 0, 7, true},
        {"its third day at work",            {1, 3}, Week::OnNothing, 0, 1, 3, false},
        {"its last day at work",             {1, 7}, Week::OnNothing, 0, 1, 7, true},
        {"a night it no longer has",         {0, 8}, Week::OnNothing, 0, 0, 0, false},
        {"a day at work it no longer has",   {1, 9}, Week::OnNothing, 0, 0, 0, false},
        {"the cursor on its second night",   {0, 5}, At(2, 3),        0, 0, 2, false},
        {"the cursor on its last night",     {0, 5}, At(7, 3),        0, 0, 7, true},
        {"its sixth night right-clicked",    {0, 5}, Week::OnNothing, 6, 0, 6, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Week t;
        t.s.IntervalEditorRow = c.kept;
        t.s.ClickedSleepInterval = c.rightClickedSleep;
        t.app.CursorMinute = c.cursor;
        t.open();
        EXPECT_EQ(t.selected(), std::make_pair(c.table, c.row));
        EXPECT_EQ(t.store.cmdDuplicateEnabled(), c.duplicate);
        if (c.row == 0) {
            // Nothing is selected: Delete Interval removes no row.
            t.store.DeleteInterval();
            EXPECT_EQ(t.store.SleepTable.rows(), 7);
            EXPECT_EQ(t.store.WorkTable.rows(), 7);
            EXPECT_EQ(t.ui.beeps, 1);
        }
    }
}

TEST(SleepWizardStore, TheRowOfOneScheduleIsNotAnothers)
{
    Week t; // schedule N
    Schedule q{t.app};
    test::LayOutDays(q, 7);
    q.Header.Name = std::string("Day shift");
    q.SchedName = "Day shift";
    q.SleepSourceIndex.redim(1, q.MaxE);
    q.WorkSourceIndex.redim(1, q.MaxE);
    for (int d = 1; d <= 7; ++d)
        for (std::int32_t m = At(d, 22); m < At(d + 1, 6) && m <= q.MaxE; ++m)
            q.Status[m] = static_cast<std::int16_t>(q.Status[m] | Flag::Asleep);
    const auto openQ = [&] {
        q.CopyArrays();
        t.store.Activate(q);
    };

    // N's editor on its fifth night, cancelled.
    t.app.CursorMinute = At(5, 3);
    t.open();
    ASSERT_EQ(t.selected(), std::make_pair(0, 5));
    t.store.Cancel();

    // Q's editor, its cursor on none of its intervals: no row, and Delete
    // Interval removes nothing.
    t.app.CursorMinute = Week::OnNothing;
    openQ();
    EXPECT_EQ(t.selected(), std::make_pair(0, 0));
    EXPECT_EQ(t.store.EditRow, 0);
    t.store.DeleteInterval();
    EXPECT_EQ(t.store.SleepTable.rows(), 7);
    EXPECT_EQ(t.ui.beeps, 1);
    // Q's own row picked and left with OK.
    t.store.ClickCell(0, 2, 0);
    EXPECT_TRUE(t.store.OK());

    // Each reopens on its own row.
    t.open();
    EXPECT_EQ(t.selected(), std::make_pair(0, 5));
    t.store.Cancel();
    openQ();
    EXPECT_EQ(t.selected(), std::make_pair(0, 2));
}

// Duplicate Interval follows the row highlighted now: an opening on no row,
// after one on the last row of this or another schedule, does not offer it,
// and neither does a table whose highlight was taken away.
TEST(SleepWizardStore, DuplicateIsOfferedOnlyForTheHighlightedLastRow)
{
    Week t;
    Schedule q{t.app};
    test::LayOutDays(q, 7);
    q.SleepSourceIndex.redim(1, q.MaxE);
    q.WorkSourceIndex.redim(1, q.MaxE);
    for (int d = 1; d <= 7; ++d)
        for (std::int32_t m = At(d, 1); m < At(d, 6); ++m)
            q.Status[m] = static_cast<std::int16_t>(q.Status[m] | Flag::Asleep);

    t.app.CursorMinute = At(7, 3);
    t.open();
    ASSERT_EQ(t.selected(), std::make_pair(0, 7));
    ASSERT_TRUE(t.store.cmdDuplicateEnabled());
    t.store.Cancel();

    // Another schedule, its cursor on none of its intervals.
    t.app.CursorMinute = Week::OnNothing;
    q.CopyArrays();
    t.store.Activate(q);
    EXPECT_EQ(t.selected(), std::make_pair(0, 0));
    EXPECT_FALSE(t.store.cmdDuplicateEnabled());
    t.store.DuplicateInterval();
    EXPECT_EQ(t.store.SleepTable.rows(), 7);
    EXPECT_EQ(t.ui.beeps, 1);
    t.store.Cancel();

    // The same schedule again, nothing kept and the cursor on nothing.
    t.s.IntervalEditorRow = {0, 0};
    t.open();
    EXPECT_FALSE(t.store.cmdDuplicateEnabled());

    // The last row picked, then the highlight taken away by a click beside
    // the tables, or the other table made the active one.
    t.store.ClickCell(0, 7, 0);
    ASSERT_TRUE(t.store.cmdDuplicateEnabled());
    t.store.BackgroundClick();
    EXPECT_FALSE(t.store.cmdDuplicateEnabled());
    t.store.ClickCell(0, 7, 0);
    t.store.ClickCell(1, 2, 0);
    EXPECT_FALSE(t.store.cmdDuplicateEnabled());
}

// However the editor closes, the schedule keeps the table and the row it
// was on; an OK that refuses keeps the editor open and leaves the kept row.
TEST(SleepWizardStore, ClosingLeavesTheRowWithItsSchedule)
{
    struct Case
    {
        const char *what;
        std::function<bool(Week &)> close; // true when the editor closed
        Schedule::EditorRow kept;
    };
    const Case cases[] = {
        {"OK", [](Week &t) { return t.store.OK(); }, {1, 4}},
        {"Cancel",
         [](Week &t) {
             t.store.Cancel();
             return true;
         },
         {1, 4}},
        {"the close box, nothing changed", [](Week &t) { return t.store.QueryUnload(); }, {1, 4}},
        {"the close box, a change dropped",
         [](Week &t) {
             t.store.DurChanged("60");
             t.ui.expectMessage("Some intervals have changed.", platform::Answer::No);
             return t.store.QueryUnload();
         },
         {1, 4}},
        {"an OK refused",
         [](Week &t) {
             t.store.EndChanged("09:00"); // as it starts: under a minute
             t.ui.expectMessage("Incomplete interval");
             return t.store.OK();
         },
         {0, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Week t;
        t.s.IntervalEditorRow = {0, 7};
        t.app.CursorMinute = Week::OnNothing;
        t.open();
        t.store.ClickCell(1, 4, 0);
        const bool closed = c.close(t);
        EXPECT_EQ(closed, c.kept.row == 4);
        EXPECT_EQ(t.s.IntervalEditorRow.table, c.kept.table);
        EXPECT_EQ(t.s.IntervalEditorRow.row, c.kept.row);
    }
}

struct ChangeCase
{
    const char *name;
    std::int16_t timeBase;
    bool dst;
    int box; // 2 start, 3 end, 4 duration
    std::string typed;
    std::vector<std::string> cells; // start, end, duration afterwards
    Span record;
    int beeps;
};

TEST(SleepWizardStore, ChangeRules)
{
    // One sleep row 23:00 to 07:00 on day 0 (Zulu: 5.5 h, the row reads 17:30z).
    const Span base{At(1, 23), At(2, 7) - 1};
    const ChangeCase cases[] = {
        {"four characters do nothing", 0, false, 2, "07:3", {"23:00", "07:00", "480"}, base, 0},
        {"start moves the end",
         0,
         false,
         2,
         "22:00",
         {"22:00", "06:00", "480"},
         {At(1, 22), At(2, 6) - 1},
         0},
        {"end sets the duration",
         0,
         false,
         3,
         "08:00",
         {"23:00", "08:00", "540"},
         {At(1, 23), At(2, 8) - 1},
         0},
        {"duration moves the end",
         0,
         false,
         4,
         "120",
         {"23:00", "01:00", "120"},
         {At(1, 23), At(2, 1) - 1},
         0},
        {"text after the number",
         0,
         false,
         4,
         "90 min",
         {"23:00", "00:30", "90"},
         {At(1, 23), At(2, 0, 30) - 1},
         0},
        {"zero duration refused", 0, false, 4, "0", {"23:00", "07:00", "480"}, base, 1},
        {"empty duration refused", 0, false, 4, "", {"23:00", "07:00", "480"}, base, 1},
        {"end equal to the start",
         0,
         false,
         3,
         "23:00",
         {"23:00", "23:00", "0"},
         {At(1, 23), At(1, 23) - 1},
         0},
        {"daylight-saving mark completed",
         0,
         true,
         2,
         "07:30",
         {"07:30+", "15:30+", "480"},
         {At(1, 6, 30), At(1, 14, 30) - 1},
         0},
        {"Zulu mark completed",
         2,
         false,
         2,
         "07:30",
         {"07:30z", "15:30z", "480"},
         {At(1, 13), At(1, 21) - 1},
         0},
    };
    for (const ChangeCase &c : cases) {
        Editor t;
        t.app.TimeBase = c.timeBase;
        if (c.dst) {
            t.dst();
            t.sleep(base.start - 60, base.end - 60); // shown 23:00+ to 07:00+
        } else {
            t.sleep(base.start, base.end);
        }
        if (c.timeBase == 2) {
            t.s.Header.ZuluDelta = 550;
            t.s.ZDelta = 5.5f;
        }
        t.open();
        t.store.ClickCell(0, 1, c.box);
        ASSERT_TRUE(t.store.editor.visible) << c.name;
        const int beeps = t.ui.beeps;
        if (c.box == 2)
            t.store.StartChanged(c.typed);
        else if (c.box == 3)
            t.store.EndChanged(c.typed);
        else
            t.store.DurChanged(c.typed);
        if (c.timeBase == 0 && !c.dst) {
            const auto cells = t.row(0, 1);
            EXPECT_EQ((std::vector<std::string>{cells[2], cells[3], cells[4]}), c.cells) << c.name;
        } else {
            const auto cells = t.row(0, 1);
            EXPECT_EQ(cells[2], c.cells[0]) << c.name;
            EXPECT_EQ(cells[4], c.cells[2]) << c.name;
            EXPECT_EQ(t.store.editor.Start, c.cells[0]) << c.name;
        }
        EXPECT_EQ(spans(t.store.SleepTable.list).at(0), c.record) << c.name;
        EXPECT_EQ(t.ui.beeps - beeps, c.beeps) << c.name;
    }
}

TEST(SleepWizardStore, RefusedDurationsNeverReachTheRow)
{
    // One sleep row 23:00 to 07:00 (480 minutes). A duration under a minute
    // is refused with a beep; it must not come back through a later rule:
    // neither when the box is left, nor when the start changes afterwards
    // (which keeps the row's duration of 480 and moves the end).
    const char *refused[] = {"-60", "0", "", "-1", "none"};
    for (const char *typed : refused) {
        for (const bool leaveFirst : {true, false}) {
            SCOPED_TRACE(std::string(typed) + (leaveFirst ? ", box left" : ", box not left"));
            Editor t;
            t.sleep(At(1, 23), At(2, 7) - 1);
            t.open();
            t.store.ClickCell(0, 1, 4);
            t.store.DurGotFocus();
            const int beeps = t.ui.beeps;
            t.store.DurChanged(typed);
            EXPECT_EQ(t.ui.beeps - beeps, 1);
            EXPECT_EQ(t.row(0, 1)[4], "480");
            if (leaveFirst) {
                t.store.DurLostFocus();
                EXPECT_EQ(t.store.editor.Dur, "480") << "the box shows the row's duration again";
            }
            t.store.StartGotFocus();
            t.store.StartChanged("22:00");
            const auto cells = t.row(0, 1);
            EXPECT_EQ((std::vector<std::string>{cells[2], cells[3], cells[4]}),
                      (std::vector<std::string>{"22:00", "06:00", "480"}));
            EXPECT_EQ(spans(t.store.SleepTable.list).at(0), (Span{At(1, 22), At(2, 6) - 1}));
            EXPECT_EQ(t.store.editor.Dur, "480");
        }
    }
}

TEST(SleepWizardStore, InvalidTimesAndTheScheduleEnd)
{
    Editor t;
    t.sleep(At(3, 8), At(3, 9) - 1);
    t.open();
    t.store.ClickCell(0, 1, 2);
    t.store.StartGotFocus();
    t.ui.expectMessage("25:00 is NOT a valid time");
    t.store.StartChanged("25:00");
    EXPECT_EQ(t.row(0, 1)[2], "08:00");
    t.store.StartLostFocus();
    EXPECT_EQ(t.store.editor.Start, "08:00") << "falls back to the text it had on entering";

    // 23:00 on the last day for 120 minutes: the end is held at the
    // schedule's end, the duration stays, and OK refuses the row.
    t.store.StartChanged("23:00");
    t.store.DurChanged("120");
    EXPECT_EQ(t.row(0, 1)[3], "00:00");
    EXPECT_EQ(t.row(0, 1)[4], "120");
    EXPECT_EQ(t.store.SleepTable.list[0].EndMinute, t.s.MaxE);
    t.ui.expectMessage("Interval extends beyond the end of the schedule");
    EXPECT_FALSE(t.store.OK());
    EXPECT_TRUE(t.store.editor.visible);
    EXPECT_EQ(t.store.EditRow, 1);
}

TEST(SleepWizardStore, DatePickMovesTheRow)
{
    Editor t;
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.open();
    t.store.ClickCell(0, 1, 1);
    // The list runs from day -3: index 5 is day 2, the last day.
    ASSERT_EQ(t.store.editor.days.at(5), "01/10/2024");
    t.ui.expectMessage("Interval extends beyond the end of the schedule");
    t.store.DayClicked(5);
    EXPECT_EQ(t.shown(0, 1),
              (std::vector<std::string>{"2", "01/10/2024", "23:00", "07:00", "480"}));
    t.store.DayClicked(4);
    EXPECT_EQ(t.shown(0, 1)[0], "1");
    // Environment: only the table changes until OK.
    t.store.FragClicked("Poor");
    EXPECT_EQ(t.row(0, 1)[5], "Poor");
    ASSERT_TRUE(t.store.GetSWIntData());
    EXPECT_EQ(spans(t.store.SleepTable.list), (std::vector<Span>{{At(2, 23), At(3, 7) - 1}}));
    EXPECT_EQ(t.store.SleepTable.list[0].EnvCode, 12);
}

// Three work rows on days 0, 1 and 2, 08:00 to 16:00.
struct ThreeRows : Editor
{
    ThreeRows()
    {
        for (int d = 1; d <= 3; ++d)
            work(At(d, 8), At(d, 16) - 1);
        open();
        store.SetActiveTable(1);
    }
    void select(int r) { store.ClickCell(1, r, 0); }
    std::vector<std::string> dates() const
    {
        std::vector<std::string> out;
        for (const auto &r : store.WorkTable.cells)
            out.push_back(r[1]);
        return out;
    }
};

TEST(SleepWizardStore, RowCommands)
{
    {
        // Add on an empty work table.
        Editor t;
        t.open();
        t.store.SetActiveTable(1);
        t.store.AddInterval();
        ASSERT_EQ(t.store.WorkTable.rows(), 1);
        EXPECT_EQ(spans(t.store.WorkTable.list), (std::vector<Span>{{4800, 5280}}));
        EXPECT_EQ(t.shown(1, 1), (std::vector<std::string>{"0", "01/08/2024", "", "", ""}));
        EXPECT_TRUE(t.store.AddingInterval);
        EXPECT_TRUE(t.store.editor.visible);
        t.store.BackgroundMouseMove();
        EXPECT_TRUE(t.store.editor.visible) << "a new row keeps its editor";
        // Left without times, OK refuses it.
        t.ui.expectMessage("Incomplete interval");
        EXPECT_FALSE(t.store.OK());
        EXPECT_EQ(t.store.ActiveTableNum, 1);
        EXPECT_EQ(t.store.WorkTable.Highlight, 1);
    }
    {
        // Add past the last listed date beeps and changes nothing.
        ThreeRows t;
        t.store.AddInterval();
        EXPECT_EQ(t.ui.beeps, 1);
        EXPECT_EQ(t.store.WorkTable.rows(), 3);
        EXPECT_EQ(t.store.WorkTable.list.size(), 3u);
    }
    {
        // Insert on row 1: rows 1 and 2 equal, the editor on row 1.
        ThreeRows t;
        t.select(1);
        t.store.InsertInterval();
        ASSERT_EQ(t.store.WorkTable.rows(), 4);
        EXPECT_EQ(t.row(1, 1), t.row(1, 2));
        EXPECT_EQ(spans(t.store.WorkTable.list).at(1), (Span{At(1, 8), At(1, 16) - 1}));
        EXPECT_EQ(t.store.EditRow, 1);
        EXPECT_FALSE(t.store.cmdDuplicateEnabled());
    }
    {
        // Delete the middle row: the following one moves up under the highlight.
        ThreeRows t;
        t.select(2);
        t.store.DeleteInterval();
        EXPECT_EQ(t.dates(), (std::vector<std::string>{"01/08/2024", "01/10/2024"}));
        EXPECT_EQ(spans(t.store.WorkTable.list),
                  (std::vector<Span>{{At(1, 8), At(1, 16) - 1}, {At(3, 8), At(3, 16) - 1}}));
        EXPECT_EQ(t.store.WorkTable.Tag, 2);
        EXPECT_FALSE(t.store.editor.visible);
        // Delete the last row: the row above is highlighted.
        t.store.DeleteInterval();
        EXPECT_EQ(t.store.WorkTable.rows(), 1);
        EXPECT_EQ(t.store.WorkTable.Highlight, 1);
        EXPECT_EQ(t.store.WorkTable.Tag, 1);
        // Delete the only row: an empty table, the commands off.
        t.store.DeleteInterval();
        EXPECT_EQ(t.store.WorkTable.rows(), 0);
        EXPECT_TRUE(t.store.WorkTable.list.empty());
        EXPECT_FALSE(t.store.cmdDeleteEnabled);
        EXPECT_FALSE(t.store.cmdInsertEnabled);
        EXPECT_FALSE(t.store.cmdDuplicateEnabled());
        t.store.DeleteInterval(); // nothing left: nothing happens
        EXPECT_EQ(t.ui.beeps, 0);
    }
    {
        // A stale or cleared selection never removes a row.
        ThreeRows t;
        t.select(3);
        t.store.WorkTable.Tag = 7;
        t.store.DeleteInterval();
        t.store.WorkTable.Tag = 2;
        t.store.BackgroundClick();
        t.store.DeleteInterval();
        EXPECT_EQ(t.store.WorkTable.rows(), 3);
        EXPECT_EQ(t.store.WorkTable.list.size(), 3u);
        EXPECT_EQ(t.ui.beeps, 2);
    }
    {
        // Duplicate of the last row: the next day would start after the end.
        ThreeRows t;
        t.select(3);
        EXPECT_TRUE(t.store.cmdDuplicateEnabled());
        t.ui.expectMessage("Interval starts after schedule ends");
        t.store.DuplicateInterval();
        EXPECT_EQ(t.store.WorkTable.rows(), 3);
        // Duplicate of day 1's row once day 2's is gone.
        t.store.DeleteInterval();
        t.select(2);
        t.store.DuplicateInterval();
        ASSERT_EQ(t.store.WorkTable.rows(), 3);
        EXPECT_EQ(t.shown(1, 3),
                  (std::vector<std::string>{"2", "01/10/2024", "08:00", "16:00", "480"}));
        EXPECT_EQ(spans(t.store.WorkTable.list).at(2), (Span{At(3, 8), At(3, 16) - 1}));
        EXPECT_EQ(t.store.WorkTable.Highlight, 3);
    }
}

// In Zulu time a base clock 6 hours behind puts the schedule's last minutes
// on the day after its last base day. A row can be added on that day and on
// no later one, in 1850 as in 2024: before 30 December 1899 a date-time
// counts its day backwards and its time of day forwards.
TEST(SleepWizardStore, AddOnTheLastZuluDayAlsoBefore1900)
{
    for (const int year : {2024, 1850}) {
        SCOPED_TRACE(year);
        Editor t(3, DateSerial(year, 1, 8));
        t.zone(-6);
        t.work(At(1, 8), At(1, 16) - 1);
        t.work(At(2, 8), At(2, 16) - 1);
        t.open();
        t.store.SetActiveTable(1);
        const std::string last = "01/11/" + std::to_string(year) + "z";
        EXPECT_EQ(t.store.editor.days.back(), last);
        t.store.AddInterval();
        t.store.AddInterval();
        EXPECT_EQ(t.ui.beeps, 0);
        ASSERT_EQ(t.store.WorkTable.rows(), 4);
        EXPECT_EQ(t.row(1, 4).at(1), last);
        EXPECT_EQ(t.row(1, 4).at(0), "3");
        // The day after it is refused.
        t.store.AddInterval();
        EXPECT_EQ(t.ui.beeps, 1);
        EXPECT_EQ(t.store.WorkTable.rows(), 4);
    }
}

TEST(SleepWizardStore, OkWritesBackOnlyChanges)
{
    {
        Editor t;
        t.sleep(At(1, 0), At(1, 7) - 1);
        t.work(At(1, 8), At(1, 16) - 1);
        t.open();
        const auto status = t.s.Status;
        EXPECT_TRUE(t.store.OK());
        EXPECT_FALSE(t.s.SchChanged);
        EXPECT_FALSE(t.s.DisChanged);
        EXPECT_TRUE(t.s.Effectiveness.empty()) << "the model did not run";
        EXPECT_EQ(t.s.Status, status);
    }
    {
        // Deleting every sleep interval takes all sleep from the schedule.
        Editor t;
        t.sleep(At(1, 0), At(1, 7) - 1);
        t.sleep(At(2, 0), At(2, 7) - 1);
        t.open();
        t.store.ClickCell(0, 1, 0);
        t.store.DeleteInterval();
        t.store.DeleteInterval();
        EXPECT_TRUE(t.store.OK());
        EXPECT_TRUE(t.s.SchChanged);
        EXPECT_TRUE(t.s.DisChanged);
        EXPECT_EQ(spans(t.app.SleepIntervals), (std::vector<Span>{{0, 0}}));
        EXPECT_FALSE(t.asleep(At(2, 3))); // day 1 keeps the lead-in's regular night
        EXPECT_FALSE(t.s.Effectiveness.empty()) << "the model ran";
    }
    {
        // A 30-hour duty keeps its length; a crewing flag follows the source.
        Editor t;
        t.work(At(1, 6), At(1, 6) + 1799);
        t.s.WorkSourceIndex[At(1, 6)] = 3;
        t.open();
        t.store.SetActiveTable(1);
        t.store.AddInterval();
        t.store.ClickCell(1, 2, 2);
        t.store.StartChanged("12:00");
        t.store.DurChanged("60");
        EXPECT_TRUE(t.store.OK());
        EXPECT_EQ(spans(t.app.WorkIntervals),
                  (std::vector<Span>{{At(1, 6), At(1, 6) + 1799}, {At(2, 12), At(2, 13) - 1}}));
        EXPECT_EQ(t.app.WorkIntervals[1].Crewing, 0);
        EXPECT_EQ(t.app.WorkIntervals[1].SourceIndex, 3);
        EXPECT_EQ(t.app.WorkIntervals[2].Crewing, VbTrue);
        EXPECT_TRUE(t.s.Status[At(1, 6) + 1799] & Flag::Work);
    }
}

TEST(SleepWizardStore, OkRefusesBadRows)
{
    {
        // A row shown 00:00+ on day -3 starts before minute 1.
        Editor t;
        t.dst();
        t.sleep(1, 420);
        t.open();
        EXPECT_EQ(t.shown(0, 1),
                  (std::vector<std::string>{"-3", "01/05/2024+", "01:00+", "08:00+", "420"}));
        t.store.ClickCell(0, 1, 2);
        t.store.StartChanged("00:00");
        t.ui.expectMessage("Interval starts before the schedule begins");
        EXPECT_FALSE(t.store.OK());
        EXPECT_FALSE(t.s.SchChanged);
    }
    {
        // An end equal to the start is a row under one minute.
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.open();
        t.store.ClickCell(0, 1, 3);
        t.store.EndChanged("01:00");
        t.ui.expectMessage("Incomplete interval");
        EXPECT_FALSE(t.store.OK());
    }
    {
        // A work row past the end while the sleep table is active.
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.work(At(3, 20), t.s.MaxE);
        t.open();
        t.store.WorkTable.setCell(1, 4, "300");
        t.store.SetActiveTable(0);
        t.ui.expectMessage("Interval extends beyond the end of the schedule");
        EXPECT_FALSE(t.store.OK());
        EXPECT_EQ(t.store.ActiveTableNum, 1);
        EXPECT_EQ(t.store.WorkTable.Highlight, 1);
        EXPECT_TRUE(t.store.editor.visible);
    }
}

TEST(SleepWizardStore, OverlapQuestions)
{
    // Sleep 1 overlaps work 1; work 1 ends at minute m and work 2 starts at
    // m + 1; work 3 is moved to share work 2's last minute.
    auto fixture = [](Editor &t) {
        t.sleep(At(1, 8), At(1, 9) - 1);
        t.work(At(1, 8, 30), At(1, 11) - 1);
        t.work(At(1, 12), At(1, 13) - 1);
        t.work(At(1, 14), At(1, 15) - 1);
        t.open();
        t.store.WorkTable.setCell(1, 4, "210");   // 08:30 to 12:00
        t.store.WorkTable.setCell(3, 2, "12:59"); // from work 2's last minute
        t.store.WorkTable.setCell(3, 4, "61");
    };
    {
        Editor t;
        fixture(t);
        t.ui.expectMessage("", platform::Answer::Yes);
        t.ui.expectMessage("", platform::Answer::Yes);
        EXPECT_TRUE(t.store.OK());
        ASSERT_EQ(t.ui.prompts.size(), 2u);
        EXPECT_EQ(t.ui.prompts[0].text, "Work interval 2 and work interval 3 overlap.\r\n"
                                        "Are you sure this is what you want?");
        EXPECT_EQ(t.ui.prompts[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(t.ui.prompts[0].icon, platform::Icon::Critical);
        EXPECT_EQ(t.ui.prompts[1].text, "Sleep interval 1 and work interval 1 overlap.\r\n"
                                        "Is this what you want?");
        EXPECT_EQ(t.ui.prompts[1].icon, platform::Icon::Question);
        EXPECT_TRUE(t.s.SchChanged);
        EXPECT_EQ(spans(t.app.WorkIntervals), (std::vector<Span>{{At(1, 8, 30), At(1, 12) - 1},
                                                                 {At(1, 12), At(1, 13) - 1},
                                                                 {At(1, 13) - 1, At(1, 14) - 1}}));
    }
    {
        Editor t;
        fixture(t);
        t.ui.expectMessage("Work interval 2 and work interval 3", platform::Answer::No);
        EXPECT_FALSE(t.store.OK());
        EXPECT_FALSE(t.s.SchChanged) << "No leaves the schedule alone";
    }
}

TEST(SleepWizardStore, CancelAndCloseBox)
{
    {
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.open();
        t.store.ClickCell(0, 1, 2);
        t.store.StartChanged("02:00");
        t.s.DisChanged = true;
        t.app.TimeBase = 2;
        t.store.Cancel();
        EXPECT_EQ(t.app.TimeBase, 0);
        EXPECT_FALSE(t.s.DisChanged);
        EXPECT_FALSE(t.s.SchChanged);
        EXPECT_TRUE(t.asleep(At(1, 1)));
    }
    {
        // Nothing changed: the window closes without a question.
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.open();
        EXPECT_TRUE(t.store.QueryUnload());
    }
    {
        // A date change alone asks too; Cancel keeps the window, No closes it.
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.open();
        t.store.ClickCell(0, 1, 1);
        t.store.DayClicked(4);
        t.ui.expectMessage("Some intervals have changed.\r\nDo you want to save the changes?",
                           platform::Answer::Cancel);
        EXPECT_FALSE(t.store.QueryUnload());
        EXPECT_EQ(t.ui.prompts.back().title, "Save changes?");
        EXPECT_EQ(t.ui.prompts.back().buttons, platform::Buttons::YesNoCancel);
        t.ui.expectMessage("Some intervals have changed.", platform::Answer::No);
        EXPECT_TRUE(t.store.QueryUnload());
        EXPECT_FALSE(t.s.SchChanged);
    }
    {
        // Yes runs OK: written back and closed; a Yes whose OK stops keeps it open.
        Editor t;
        t.sleep(At(1, 1), At(1, 7) - 1);
        t.open();
        t.store.ClickCell(0, 1, 2);
        t.store.StartChanged("02:00");
        t.ui.expectMessage("Some intervals have changed.", platform::Answer::Yes);
        EXPECT_TRUE(t.store.QueryUnload());
        EXPECT_TRUE(t.s.SchChanged);
        EXPECT_EQ(spans(t.app.SleepIntervals), (std::vector<Span>{{At(1, 2), At(1, 8) - 1}}));

        Editor u;
        u.open();
        u.store.AddInterval();
        u.ui.expectMessage("Some intervals have changed.", platform::Answer::Yes);
        u.ui.expectMessage("Incomplete interval");
        EXPECT_FALSE(u.store.QueryUnload());
    }
}

TEST(SleepWizardStore, ClocksWithAWaypoint)
{
    Editor t;
    t.s.Header.Lat = 51.5;
    t.s.Header.Lon = 0;
    t.app.CityTable.resize(2);
    t.app.CityTable[0].Name = std::string("London");
    t.app.CityTable[0].Code = std::string("LON");
    t.app.CityTable[0].Lat = 51.5;
    t.app.CityTable[1].Name = std::string("New York");
    t.app.CityTable[1].Code = std::string("NYC");
    t.app.CityTable[1].Lat = 40.7;
    t.app.CityTable[1].Lon = -74.0;
    t.app.CityCount = 2;
    EventRecord wp;
    wp.EventType = Waypoint;
    wp.MinuteIndex = At(2, 12);
    wp.ZuluDelta = -5;
    wp.Lat = 40.7;
    wp.Lon = -74.0;
    t.s.Header.EventCount = 1;
    t.s.Events.redim(1, 1);
    t.s.Events[1] = wp;
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.sleep(At(2, 23), At(3, 7) - 1);
    t.open();

    // Before the waypoint: the home place twice.
    t.store.ClickCell(0, 1, 2);
    EXPECT_TRUE(t.store.times.visible);
    EXPECT_EQ(t.store.times.times, (std::array<std::string, 3>{"23:00", "23:00", "23:00z"}));
    EXPECT_EQ(t.store.times.basePlace, "London - LON");
    EXPECT_EQ(t.store.times.localPlace, "London - LON");
    EXPECT_EQ(t.store.focusRequest, SleepWizardStore::Focus::Start);
    // After it: the local clock and place of the waypoint; the end cell
    // shows the minute after the interval.
    t.store.ClickCell(0, 2, 3);
    EXPECT_EQ(t.store.times.times, (std::array<std::string, 3>{"07:00", "02:00", "07:00z"}));
    EXPECT_EQ(t.store.times.basePlace, "London - LON");
    EXPECT_EQ(t.store.times.localPlace, "New York - NYC");
    // A duration cell hides the clocks; Esc hides the editor, keeps the row.
    t.store.ClickCell(0, 2, 4);
    EXPECT_FALSE(t.store.times.visible);
    t.store.Escape();
    EXPECT_FALSE(t.store.editor.visible);
    EXPECT_EQ(t.store.SleepTable.Highlight, 2);
    t.store.BackgroundClick();
    EXPECT_EQ(t.store.SleepTable.Highlight, 0);
}

const char *const ExpectedText = "Night shift\t Day 0 = Mon 01/08/2024\r\n"
                                 "Sleep Intervals\r\n"
                                 "Day\tDate\tStart\tEnd\tDuration\tEnvironment\t\r\n"
                                 "0\t01/08/2024\t23:00\t07:00\t480\tGood\t0\r\n"
                                 "\r\n"
                                 "Work Intervals\r\n"
                                 "Day\tDate\tStart\tEnd\tDuration\t\r\n";

TEST(SleepWizardStore, ClipboardAndFile)
{
    Editor t;
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.set(At(1, 23), At(1, 23), 4);
    t.open();
    t.store.OutputIntervals(0);
    EXPECT_EQ(t.ui.clipboard, ExpectedText);
    EXPECT_EQ(t.ui.clipboardClears, 1);

    test::TempDir dir;
    t.app.CurrentDirectory = dir.str() + "/";
    const std::string path = dir.file("night.qin");
    t.ui.expectSaveFile(path);
    t.store.OutputIntervals(1);
    EXPECT_EQ(test::readFile(path), std::string(ExpectedText) + "\r\n");
    const auto &request = t.ui.prompts.back().request;
    EXPECT_EQ(request.title, "Save intervals to a file");
    EXPECT_EQ(request.fileName, "Night shift.qin");
    EXPECT_EQ(request.filter, "QUAV Interval Files (*.qin)|*.qin");
    EXPECT_EQ(request.initialDir, dir.str() + "/");

    // A cancel is silent; a failed write is reported and leaves nothing.
    t.ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    t.store.OutputIntervals(1);
    const std::string bad = dir.file("missing/folder.qin");
    t.ui.expectSaveFile(bad);
    t.ui.expectMessage("Error writing file " + bad);
    t.store.OutputIntervals(1);
    EXPECT_EQ(t.app.CurrentDirectory, dir.str() + "/");
}

// The interval file is in code page 1252, one byte per character, while
// the clipboard keeps its Unicode text; a text the page cannot hold is
// refused before a file is asked for.
TEST(SleepWizardStore, TheIntervalFileIsInCodePage1252)
{
    Editor t;
    t.s.Header.Name = std::string("Caf\xC3\xA9 cr\xC3\xA8me");
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.open();
    test::TempDir dir;
    t.app.CurrentDirectory = dir.str() + "/";

    t.store.OutputIntervals(0);
    EXPECT_EQ(t.ui.clipboard.rfind("Caf\xC3\xA9 cr\xC3\xA8me\t Day 0 = ", 0), 0u);
    const std::string path = dir.file("cafe.qin");
    t.ui.expectSaveFile(path);
    t.store.OutputIntervals(1);
    const std::string bytes = test::readFile(path);
    // The rest of the text is plain ASCII, the same in both.
    const std::string utf8Name = "Caf\xC3\xA9 cr\xC3\xA8me";
    EXPECT_EQ(bytes, "Caf\xE9 cr\xE8me" + t.ui.clipboard.substr(utf8Name.size()) + "\r\n");

    // A name from a file with letters the page lacks: written with the
    // nearest letters, and the user is told so once, naming the line.
    t.s.Header.Name = std::string("\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA \xE6\x97\xA5"); // Łódź 日
    const std::string lodzPath = dir.file("lodz.qin");
    t.ui.expectSaveFile(lodzPath);
    t.ui.expectMessage("Line 1 \"\xC5\x81\xC3\xB3"
                       "d\xC5\xBA \xE6\x97\xA5\t Day 0 = ");
    const std::size_t prompts = t.ui.prompts.size();
    t.store.OutputIntervals(1);
    ASSERT_EQ(t.ui.prompts.size(), prompts + 2) << "the file, then the one message";
    EXPECT_EQ(t.ui.prompts.back().text.rfind("The file lodz.qin holds Western European letters "
                                             "only.",
                                             0),
              0u)
        << t.ui.prompts.back().text;
    EXPECT_NE(t.ui.prompts.back().text.find("\" as \"L\xC3\xB3"
                                            "dz ?\t Day 0 = "),
              std::string::npos)
        << t.ui.prompts.back().text;
    EXPECT_EQ(test::readFile(lodzPath).rfind("L\xF3"
                                             "dz ?\t Day 0 = ",
                                             0),
              0u);
    EXPECT_EQ(test::readFile(path), bytes);
}

class RecordingJob : public platform::PrintJob
{
public:
    RecordingJob() : page(12240, 15840, true, 2.4, 2.4) {}
    platform::Canvas &canvas() override { return page; }
    void newPage() override
    {
        page.print("--page--");
        ++pages;
    }
    bool finish() override
    {
        ++finished;
        return true;
    }
    platform::RecordingCanvas page;
    int pages = 1;
    int finished = 0;
};

TEST(SleepWizardStore, PrintoutOfTwoPagesAndTwoCopies)
{
    Editor t;
    t.s.Header.Days = 60;
    t.s.nDays = 60;
    t.s.MaxE = MaxEFor(60);
    t.s.Status.redim(1, t.s.MaxE);
    t.s.SleepSourceIndex.redim(1, t.s.MaxE);
    t.s.WorkSourceIndex.redim(1, t.s.MaxE);
    for (int d = 1; d <= 60; ++d)
        t.sleep(At(d, 0), At(d, 7) - 1);
    t.work(At(1, 9), At(1, 17) - 1);
    t.open();

    auto job = std::make_shared<RecordingJob>();
    platform::PrinterChoice choice;
    choice.accepted = true;
    choice.copies = 2;
    choice.job = job;
    t.ui.expectPrinter(choice);
    t.store.OutputIntervals(2);

    // 10 pt lines are 240 twips (1/6 in). After the header line, an empty
    // line, the title and another empty line the first slice starts at
    // 1 2/3 in: floor(10 - 1 1/3) = 8 whole inches give 48 rows, the caption
    // and intervals 1..47. Page 2 takes the other 13 rows and, 4 in down,
    // the whole work table.
    std::vector<std::string> texts;
    for (const auto &op : job->page.texts())
        texts.push_back(op.text);
    auto count = [&texts](const std::string &s) {
        return std::count(texts.begin(), texts.end(), s);
    };
    auto at = [&texts](const std::string &s, std::size_t from = 0) {
        return std::find(texts.begin() + static_cast<long>(from), texts.end(), s) - texts.begin();
    };
    EXPECT_EQ(job->finished, 1);
    EXPECT_EQ(count("--page--"), 3); // page 2 of copy 1, copy 2, its page 2
    EXPECT_EQ(count("Night shift: Day 0 = Mon 01/08/2024"), 2);
    EXPECT_EQ(count("Night shift   2 page"), 2) << "each copy numbers its pages from 1";
    EXPECT_EQ(count("Night shift   3 page"), 0);
    EXPECT_EQ(count("Sleep Intervals"), 4) << "above every slice";
    EXPECT_EQ(count("Work Intervals"), 2);
    EXPECT_EQ(count("Environment"), 2) << "the caption row on the first page only";
    EXPECT_EQ(count("02/23/2024"), 2) << "every row exactly once per copy";
    EXPECT_EQ(count("02/24/2024"), 2);
    const auto pageBreak = at("--page--");
    EXPECT_LT(at("02/23/2024"), pageBreak);
    EXPECT_GT(at("02/24/2024"), pageBreak);
    EXPECT_GT(at("Work Intervals"), pageBreak);
    // Rows lie one line apart from 1 2/3 in down, at the left margin.
    const auto *first = job->page.findText("01/08/2024");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->y1, 2400 + 240);
    EXPECT_GT(first->x1, 1440);
    const auto *day = job->page.findText("Day");
    ASSERT_NE(day, nullptr);
    EXPECT_DOUBLE_EQ(day->x1, 1440);
    EXPECT_DOUBLE_EQ(day->y1, 2400);
}

} // namespace
} // namespace quav
