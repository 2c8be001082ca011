// The minute table's rows: layouts, clock texts and marks, shares, colours,
// event rows and the header list, on one-day schedules worked by hand.

#include "ModelTestSchedule.h"

#include "core/MinuteTableRows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using Rows = MinuteTableRows;

// Holds a schedule and the table under test side by side. A test changes s first and then calls
// fill(). FollowScheduleName takes no argument yet sees a later rename, so rows goes on reading s
// after the fill and the two must live equally long.
struct Table : test::ModelTestSchedule
{
    Rows rows;
    // The version has to be set before fill(), because it picks the column layout. Effectiveness
    // runs from index 1, so the minutes before FirstMinute have values too. The flat 80 lies in
    // the yellow band, which the event row test relies on.
    explicit Table(int days = 1, std::int16_t version = 0) : ModelTestSchedule(days)
    {
        s.Header.Version = version;
        s.Header.Name = "Night shift";
        s.Effectiveness.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m)
            s.Effectiveness[m] = 80;
        s.Events.redim(1, 10);
    }
    void fill(int minutes = 30) { rows.Fill(s, app, minutes); }
    // The count is raised before it is used as an index, so the first event is number 1, the
    // number the rows and the header list show. The constructor makes room for ten events. The
    // returned reference points into s.Events, so finish with it before that array is resized. Add
    // events before fill().
    EventRecord &addEvent(std::int16_t type, std::int32_t minute)
    {
        const std::int16_t n = ++s.Header.EventCount;
        EventRecord &e = s.Events[n];
        e.EventType = type;
        e.MinuteIndex = minute;
        e.Description = "Briefing";
        return e;
    }
    // Data row of a clock time on day 1 at 30 minutes a row.
    static int rowAt(int hour, int minute = 0) { return (hour * 60 + minute) / 30; }
};

// The schedule version alone decides the columns. Version 0 has the nine columns of version 1 but
// leaves three captions blank, so LightCol is 5 in both. The six-column layout has no Light
// column, and its index 99 lies beyond any real column.
TEST(MinuteTableRows, LayoutsByVersion)
{
    struct Case
    {
        std::int16_t version;
        std::vector<std::string> headers;
        int sleep, work, light;
    };
    const Case cases[] = {
        {-1, {"Date", "Time", "L Time", "Effect.", "Sleep", "Work"}, 4, 5, 99},
        {0, {"Date", "Time", "L Time", "", "", "", "Effect.", "Sleep", "Work"}, 7, 8, 5},
        {1,
         {"Date", "B Time", "L Time", "Z Time", "Lat/Lon", "Light", "Effect.", "Sleep", "Work"},
         7,
         8,
         5},
    };
    for (const Case &c : cases) {
        Table t(1, c.version);
        t.fill();
        SCOPED_TRACE(c.version);
        std::vector<std::string> headers;
        for (int col = 0; col < t.rows.columns(); ++col)
            headers.push_back(t.rows.header(col));
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(t.rows.layout().SleepCol, c.sleep);
        EXPECT_EQ(t.rows.layout().WorkCol, c.work);
        EXPECT_EQ(t.rows.layout().LightCol, c.light);
    }
    // Version 0: the Zulu time without a caption; position and light empty.
    Table t(1, 0);
    // Zulu time is the base time minus the delta: 00:00 - (-5 h) = 05:00.
    t.s.ZDelta = -5;
    t.fill();
    EXPECT_EQ(t.rows.cell(0, 3), "05:00z");
    EXPECT_EQ(t.rows.cell(0, 4), "");
    EXPECT_EQ(t.rows.cell(0, 5), "");
    // Six columns: no Zulu time anywhere.
    Table six(1, -1);
    six.fill();
    // The date cell is searched too. It would carry a "z" under time base 2, so this check needs
    // the fixture's default time base to be another one.
    for (int col = 0; col < six.rows.columns(); ++col)
        EXPECT_EQ(six.rows.cell(0, col).find('z'), std::string::npos) << col;
}

// A day has 1440 minutes, so 30 a row gives 48 rows and 120 a row gives 12, the last starting at
// 22:00. A row length of 0 falls back to 30 minutes instead of dividing by zero.
TEST(MinuteTableRows, OneDayRowCountsAndClockTimes)
{
    struct Case
    {
        int minutes;
        int rows;
        std::string second, last;
    };
    const Case cases[] = {{30, 48, "00:30", "23:30"},
                          {1, 1440, "00:01", "23:59"},
                          {0, 48, "00:30", "23:30"},
                          {120, 12, "02:00", "22:00"}};
    for (const Case &c : cases) {
        Table t;
        t.fill(c.minutes);
        SCOPED_TRACE(c.minutes);
        // ASSERT ends the test on a wrong row count, since the checks below use c.rows - 1 as the
        // last row.
        ASSERT_EQ(t.rows.rows(), c.rows);
        EXPECT_EQ(t.rows.cell(0, 1), "00:00");
        EXPECT_EQ(t.rows.cell(1, 1), c.second);
        EXPECT_EQ(t.rows.cell(c.rows - 1, 1), c.last);
        // Without daylight saving the local clock in column 2 reads the same as the base clock in
        // column 1.
        EXPECT_EQ(t.rows.cell(c.rows - 1, 2), c.last);
    }
}

TEST(MinuteTableRows, DaylightSavingMarks)
{
    // Daylight saving from noon: the base clock keeps its mark-free times
    // (minute 4321 is not in daylight saving), the local clock moves an hour
    // and carries the mark by its own minute.
    Table t;
    t.set(At(1, 12), t.s.MaxE, Flag::DST);
    t.fill();
    EXPECT_EQ(t.rows.cell(Table::rowAt(11, 30), 1), "11:30");
    EXPECT_EQ(t.rows.cell(Table::rowAt(11, 30), 2), "11:30");
    EXPECT_EQ(t.rows.cell(Table::rowAt(12), 1), "12:00");
    EXPECT_EQ(t.rows.cell(Table::rowAt(12), 2), "13:00+");

    // In force from the first minute: both clocks an hour on, both marked.
    Table all;
    // Starting at index 1 also covers minute 4321, the one that decides for the base clock, so
    // here the base column and the date take the mark as well.
    all.set(1, all.s.MaxE, Flag::DST);
    all.fill();
    EXPECT_EQ(all.rows.cell(0, 1), "01:00+");
    EXPECT_EQ(all.rows.cell(0, 2), "01:00+");
    EXPECT_EQ(all.rows.cell(0, 0), "01/08/2024+");
}

// A share is the marked minutes over the minutes of the row. Whole results are written "0" or "1",
// others with two decimals: 15 / 30 = 0.50 and 7 / 30 = 0.233, shown as 0.23. Both ends of a
// marked range count, so 01:00 to 01:06 is seven minutes.
TEST(MinuteTableRows, SharesOfSleepWorkAndLight)
{
    Table t(1, 1);
    t.sleep(At(1, 0), At(1, 0, 29));     // row 0 asleep throughout
    t.sleep(At(1, 0, 30), At(1, 0, 44)); // row 1 half
    t.work(At(1, 1, 0), At(1, 1, 6));    // row 2: 7 of 30 minutes
    // Light: row 0 in daylight throughout, row 1 light without daylight, row 2 none.
    t.set(At(1, 0), At(1, 0, 29), Flag::Light | Flag::Daylight);
    t.set(At(1, 0, 30), At(1, 0, 59), Flag::Light);
    t.fill();
    const MinuteTableLayout &l = t.rows.layout();
    struct Case
    {
        int row;
        std::string sleep, work, light;
        std::uint32_t lightColour;
    };
    // Light without daylight counts half, so row 1 reads 0.50 although all of its 30 minutes carry
    // the Light flag. The background follows: white for full light, light grey for half, grey for
    // none.
    const Case cases[] = {{0, "1", "0", "1", Rows::White},
                          {1, "0.50", "0", "0.50", Rows::LightGrey},
                          {2, "0", "0.23", "0", Rows::Grey}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t.rows.cell(c.row, l.SleepCol), c.sleep);
        EXPECT_EQ(t.rows.cell(c.row, l.WorkCol), c.work);
        EXPECT_EQ(t.rows.cell(c.row, l.LightCol), c.light);
        EXPECT_EQ(t.rows.cellColour(c.row, l.LightCol), c.lightColour);
        // A Sleep cell has no colour of its own; it gets one when an event falls in its row.
        EXPECT_EQ(t.rows.cellColour(c.row, l.SleepCol), std::nullopt);
    }
}

// Both limits belong to the better band: 90 is green, 65 up to just under 90 is yellow, and
// anything lower is red.
TEST(MinuteTableRows, EffectivenessColoursAtTheThresholds)
{
    Table t;
    const float values[] = {90.0f, 89.99f, 65.0f, 64.99f};
    // The value fills the whole row, so the result does not depend on which of its minutes the
    // cell shows. Minutes past 59 carry over into the hours, as in At(1, 0, 90) for 01:30.
    for (int r = 0; r < 4; ++r)
        for (std::int32_t m = At(1, 0, 30 * r); m < At(1, 0, 30 * (r + 1)); ++m)
            t.s.Effectiveness[m] = values[r];
    t.fill();
    const int e = t.rows.layout().EffectCol;
    EXPECT_EQ(t.rows.cell(0, e), "90.00");
    EXPECT_EQ(t.rows.cellColour(0, e), Rows::Green);
    EXPECT_EQ(t.rows.cellColour(1, e), Rows::Yellow);
    EXPECT_EQ(t.rows.cell(2, e), "65.00");
    EXPECT_EQ(t.rows.cellColour(2, e), Rows::Yellow);
    EXPECT_EQ(t.rows.cellColour(3, e), Rows::Red);
    // Tints of the clock columns by parity.
    EXPECT_EQ(t.rows.cellColour(0, 0), Rows::EvenTint);
    EXPECT_EQ(t.rows.cellColour(0, 1), Rows::OddTint);
    // Column 5 is where the Light column sits, but version 0 shows no light there, so the cell
    // keeps the plain tint of an odd column.
    EXPECT_EQ(t.rows.cellColour(0, 5), Rows::OddTint);
}

// An event moves its row's colours one step darker: white to light grey, light grey to grey, grey
// to dark grey, and a cell without colour to light grey. The effectiveness colour is exempt, so
// that its band stays readable.
TEST(MinuteTableRows, AnEventRowIsDarkenedCellByCell)
{
    Table t(1, 1);
    // Light throughout except row 4, which is half light.
    t.set(1, t.s.MaxE, Flag::Light | Flag::Daylight);
    t.clear(At(1, 2, 0), At(1, 2, 29), Flag::Daylight);
    // 01:59 is minute 119 of the day, and 119 / 30 = 3, while 02:00 already belongs to row 4. The
    // pair pins the boundary between two rows.
    t.addEvent(Critical, At(1, 1, 59)); // the last minute of row 3
    t.addEvent(Critical, At(1, 2, 0));
    t.fill();
    const MinuteTableLayout &l = t.rows.layout();
    EXPECT_EQ(t.rows.cell(3, 0), " event 1");
    EXPECT_EQ(t.rows.cellColour(3, 0), Rows::EvenTintDark);
    EXPECT_EQ(t.rows.cellColour(3, 1), Rows::OddTintDark);
    EXPECT_EQ(t.rows.cellColour(3, l.LightCol), Rows::LightGrey); // white darkens
    EXPECT_EQ(t.rows.cellColour(4, l.LightCol), Rows::Grey);      // light grey darkens
    EXPECT_EQ(t.rows.cellColour(3, l.SleepCol), Rows::LightGrey); // no colour darkens
    EXPECT_EQ(t.rows.cellColour(3, l.WorkCol), Rows::LightGrey);
    // The fixture's 80 gives yellow here.
    EXPECT_EQ(t.rows.cellColour(3, l.EffectCol), Rows::Yellow); // the effect colour stays
    EXPECT_EQ(t.rows.cellColour(2, 0), Rows::EvenTint);

    // No light is set in this table, so the Light cell starts out grey and the event takes it to
    // the darkest step.
    Table dark(1, 1);
    dark.addEvent(Critical, At(1, 0));
    dark.fill();
    EXPECT_EQ(dark.rows.cellColour(0, dark.rows.layout().LightCol), Rows::DarkGrey);
}

// The event text takes the place of the date in column 0. When an event falls in the first row of
// a day, the date moves down to the next row, as in rows 1 and 49.
TEST(MinuteTableRows, DatesShowWhereTheyChangeAndEventRowsListTheirNumbers)
{
    Table t(2);
    t.addEvent(Critical, At(1, 0, 10)); // row 0
    t.addEvent(Critical, At(1, 5, 0));  // row 10
    t.addEvent(Critical, At(1, 5, 29)); // row 10
    t.addEvent(Critical, At(2, 0, 0));  // row 48, the first of day 2
    // Midnight of day 3 is one minute past the end of a two-day schedule, the nearest minute that
    // must not get a row.
    t.addEvent(Critical, At(3, 0, 0));  // after the last minute: no row
    t.fill();
    EXPECT_EQ(t.rows.rows(), 96);
    std::vector<std::pair<int, std::string>> shown;
    for (int r = 0; r < t.rows.rows(); ++r)
        if (!t.rows.cell(r, 0).empty())
            shown.emplace_back(r, t.rows.cell(r, 0));
    const std::vector<std::pair<int, std::string>> expected = {{0, " event 1"},
                                                               {1, "01/08/2024"},
                                                               {10, " event 2,3"},
                                                               {48, " event 4"},
                                                               {49, "01/09/2024"}};
    EXPECT_EQ(shown, expected);
    // The event after the schedule has no lines; "Events:" is still written.
    const std::vector<std::string> &list = t.rows.listLines();
    EXPECT_EQ(std::count(list.begin(), list.end(), "Events:"), 1);
    // The rfind with position 0 matches only at the start of a line, where an event's heading has
    // its number and a space.
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const std::string &s) { return s.rfind("5 ", 0) == 0; }),
              0);
}

// Only time base 2 marks the date, with a "z"; the caption in the third header line changes with
// each of the four.
TEST(MinuteTableRows, ZuluAndMissionDateMarks)
{
    struct Case
    {
        std::int16_t timeBase;
        std::string date, times;
    };
    const Case cases[] = {{0, "01/08/2024", "Times are BASE time"},
                          {1, "01/08/2024", "Times are LOCAL time"},
                          {2, "01/08/2024z", "Times are ZULU time"},
                          {3, "01/08/2024", "Times are MISSION time"}};
    for (const Case &c : cases) {
        Table t;
        t.app.TimeBase = c.timeBase;
        t.fill();
        SCOPED_TRACE(c.timeBase);
        EXPECT_EQ(t.rows.cell(0, 0), c.date);
        EXPECT_EQ(t.rows.listLines()[2], c.times);
    }
}

TEST(MinuteTableRows, HeaderListLines)
{
    Table t(1, 1);
    t.s.Header.Lat = 38.5;
    t.s.Header.Lon = -77.25;
    t.s.ZDelta = -5;
    // The fraction of a date serial is the time of day, so 0.5 prints as 12:00:00.
    t.s.Header.ImportDate = DateSerial(2024, 1, 2) + 0.5;
    t.s.Header.ImportName = "watch.zol";
    EventRecord &zone = t.addEvent(TimeZoneChange, At(1, 1));
    zone.ZuluDelta = 3;
    EventRecord &drug = t.addEvent(DrugAdministration, At(1, 2));
    drug.DrugText = "2";
    drug.Dose = 1.5f;
    EventRecord &bad = t.addEvent(DrugAdministration, At(1, 3));
    // A drug text that is not a known number leaves out the whole Drug line, while the heading and
    // the description stay.
    bad.DrugText = "x";
    // A negative type is listed under the same name as the positive one. The time 04:15 shows that
    // the list prints the event's own minute, not the start of its row at 04:00.
    EventRecord &wp = t.addEvent(static_cast<std::int16_t>(-Waypoint), At(1, 4, 15));
    wp.Lat = 51.5;
    wp.Lon = -0.5;
    t.fill();
    // Descriptions are padded to 50 characters, and "Briefing" takes 8 of them.
    const std::string blanks(50 - 8, ' ');
    const std::vector<std::string> expected = {
        "Schedule name: Night shift",
        "",
        "Times are BASE time",
        "",
        "Starting Date: 01/08/2024, Zulu Delta: -5.0 hours",
        "Starting Latitude: 38\xC2\xB0 30' N, Starting Longitude: 77\xC2\xB0 15' W",
        "Imported Sleep Data: 01/02/2024 12:00:00",
        "watch.zol",
        "",
        "Events:",
        "1 Time zone change   01/08/2024 01:00",
        "   Description: Briefing" + blanks,
        "   Change: 3",
        "",
        "2 Drug administration   01/08/2024 02:00",
        "   Description: Briefing" + blanks,
        "   Drug: Caffeine 1.5",
        "",
        "3 Drug administration   01/08/2024 03:00",
        "   Description: Briefing" + blanks,
        "",
        "4 Waypoint   01/08/2024 04:15",
        "   Description: Briefing" + blanks,
        "   Latitude: 51\xC2\xB0 30' N Longitude: 0\xC2\xB0 30' W ",
        "",
    };
    EXPECT_EQ(t.rows.listLines(), expected);

    // No start date: the name, an empty line, then straight to the events.
    Table bare;
    // A start date of 0 drops the time base caption and the starting date and position lines, so
    // "Events:" moves up to the fourth line.
    bare.s.Header.StartDate = 0;
    bare.addEvent(Critical, At(1, 1));
    bare.fill();
    const std::vector<std::string> head(bare.rows.listLines().begin(),
                                        bare.rows.listLines().begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"Schedule name: Night shift", "", "", "Events:"}));
}

// The call returns true only if it changed the list. It is false before the first fill and while
// the name is still the one shown.
TEST(MinuteTableRows, TheHeaderListFollowsARenameWithoutARefill)
{
    Table t;
    EXPECT_FALSE(t.rows.FollowScheduleName()) << "nothing filled, nothing to rename";
    t.fill();
    // This is a copy, so the comparison at the end shows that the rename replaced the first line
    // and left the others alone.
    const std::vector<std::string> before = t.rows.listLines();
    EXPECT_FALSE(t.rows.FollowScheduleName()) << "the name has not changed";
    t.s.Header.Name = "night.qxm";
    EXPECT_TRUE(t.rows.FollowScheduleName());
    std::vector<std::string> expected = before;
    expected.front() = "Schedule name: night.qxm";
    EXPECT_EQ(t.rows.listLines(), expected);
}

// The row that starts at 01:00 begins at minute 4381, so its middle is 4396, 75 minutes after the
// first: 75 / 60 = 1.25 degrees, or 1 degree 15 minutes.
TEST(MinuteTableRows, PositionOfTheRowsMiddleMinute)
{
    Table t(1, 1);
    t.s.LatTrack.redim(FirstMinute, t.s.MaxE);
    t.s.LonTrack.redim(FirstMinute, t.s.MaxE);
    for (std::int32_t m = FirstMinute; m <= t.s.MaxE; ++m) {
        t.s.LatTrack[m] = (m - FirstMinute) / 60.0; // one degree an hour
        t.s.LonTrack[m] = 10;
    }
    t.fill(30);
    // Row 2 starts at 01:00; its middle minute is 01:15.
    EXPECT_EQ(t.rows.cell(2, 4), "1\xC2\xB0 15' N 10\xC2\xB0 0' E");
    // One minute a row: m + 0.5 rounds to the even minute index (4322 for
    // 4321, 4322 for 4322).
    t.fill(1);
    EXPECT_EQ(t.rows.cell(0, 4), "0\xC2\xB0 1' N 10\xC2\xB0 0' E");
    EXPECT_EQ(t.rows.cell(1, 4), "0\xC2\xB0 1' N 10\xC2\xB0 0' E");
    // 4323.5 rounds up to the even 4324, three minutes after the first, so at one minute a row the
    // position goes from 1' straight to 3'.
    EXPECT_EQ(t.rows.cell(2, 4), "0\xC2\xB0 3' N 10\xC2\xB0 0' E");
}

// Missing data must give empty cells without a colour, not a read outside an array. The event at
// minute 100 lies before the first row, so row 0 still shows its date.
TEST(MinuteTableRows, NoReadLeavesTheArrays)
{
    // No model run yet, an event before the first minute, no position track.
    Table t(1, 1);
    t.s.Effectiveness.erase();
    t.addEvent(Waypoint, 100);
    t.fill();
    const MinuteTableLayout &l = t.rows.layout();
    EXPECT_EQ(t.rows.cell(0, l.EffectCol), "");
    EXPECT_EQ(t.rows.cellColour(0, l.EffectCol), std::nullopt);
    EXPECT_EQ(t.rows.cell(0, l.LatLonCol), "");
    EXPECT_EQ(t.rows.cell(0, 0), "01/08/2024");
    // The schedule shortened before the next fill: its last rows stay empty.
    t.s.Status.redim(1, FirstMinute + 59);
    t.s.MaxE = FirstMinute + 59;
    EXPECT_EQ(t.rows.cell(47, l.SleepCol), "0");
    EXPECT_EQ(t.rows.cell(47, l.EffectCol), "");
    // Row 48 is one past the last row and reads as empty text.
    EXPECT_EQ(t.rows.cell(48, 0), "");
}

// A cell counts as edited only while its text differs from the computed one, so typing the old
// value again takes the mark away. A fill drops typed texts without writing them to the schedule.
TEST(MinuteTableRows, TypedTextsLastUntilTheNextFill)
{
    Table t;
    t.fill();
    const int sleep = t.rows.layout().SleepCol;
    t.rows.setText(3, sleep, "1");
    EXPECT_EQ(t.rows.cell(3, sleep), "1");
    EXPECT_TRUE(t.rows.edited(3, sleep));
    // The computed text again is no edit.
    t.rows.setText(3, sleep, "0");
    EXPECT_FALSE(t.rows.edited(3, sleep));
    t.rows.setText(4, sleep, "1");
    t.fill();
    EXPECT_EQ(t.rows.cell(4, sleep), "0");
    EXPECT_FALSE(t.rows.anyEdited());
}

} // namespace
} // namespace quav
