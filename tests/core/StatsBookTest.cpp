// The five statistics grids, the display times they show and the text the
// window copies and saves, worked by hand.

#include "core/StatsBook.h"
#include "core/Convert.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows cells(const CellTable &g)
{
    Rows out;
    for (int r = 0; r < g.rows(); ++r) {
        out.emplace_back();
        for (int c = 0; c < g.columns(); ++c)
            out.back().push_back(g.text(r, c));
    }
    return out;
}

// Active copies of a schedule of `days` days from Friday 1 March 2024, zulu
// delta -5, everybody awake at effectiveness 90 and reservoir 2000.
struct Active
{
    test::TestPlatform ui;
    AppState app{ui};
    StatsMembers members;

    explicit Active(int days = 2)
    {
        members.nDays = static_cast<std::int16_t>(days);
        members.MaxE = MaxEFor(days);
        members.Date0 = DateSerial(2024, 3, 1);
        members.ZDelta = -5;
        app.ActiveHeader.StartDate = members.Date0;
        app.ActiveHeader.ZuluDelta = -5;
        app.ActiveHeader.Days = members.nDays;
        app.ActiveStatus.redim(1, members.MaxE);
        app.ActiveEffectiveness.redim(1, members.MaxE);
        app.ActiveReservoir.redim(1, members.MaxE);
        for (long m = 1; m <= members.MaxE; ++m) {
            app.ActiveEffectiveness[m] = 90;
            app.ActiveReservoir[m] = 2000;
        }
    }
    // Minutes of day `day` from hh:mm to before hh:mm.
    static std::int32_t at(int day, int hour, int minute = 0)
    {
        return FirstMinute + day * 1440 + hour * 60 + minute;
    }
    void mark(std::int32_t from, std::int32_t before, std::int16_t flag)
    {
        for (std::int32_t m = from; m < before; ++m)
            app.ActiveStatus[m] = static_cast<std::int16_t>(app.ActiveStatus[m] | flag);
    }
    void effectiveness(std::int32_t from, std::int32_t before, float value)
    {
        for (std::int32_t m = from; m < before; ++m)
            app.ActiveEffectiveness[m] = value;
    }
    void addEvent(std::int32_t minute, std::int16_t type, const std::string &description,
                  double lat = 0, double lon = 0, float zulu = 0)
    {
        const long n = app.ActiveHeader.EventCount + 1;
        if (app.ActiveEvents.empty())
            app.ActiveEvents.redim(1, n);
        else
            app.ActiveEvents.redimPreserve(n);
        EventRecord &e = app.ActiveEvents[n];
        e.MinuteIndex = minute;
        e.EventType = type;
        e.Description = description;
        e.Lat = lat;
        e.Lon = lon;
        e.ZuluDelta = zulu;
        app.ActiveHeader.EventCount = static_cast<std::int16_t>(n);
        members.nEvents = static_cast<std::int16_t>(n);
    }
};

// Asleep from the lead-in to 07:00, work 08:00-17:00, sleep 23:00-07:00,
// work 08:00-13:00 at effectiveness 70, asleep from 22:00 to the end.
struct TwoDays : Active
{
    TwoDays()
    {
        mark(1, at(0, 7), Flag::Asleep);
        mark(at(0, 8), at(0, 17), Flag::Work);
        mark(at(0, 23), at(1, 7), Flag::Asleep);
        mark(at(1, 8), at(1, 13), Flag::Work);
        effectiveness(at(1, 8), at(1, 13), 70);
        mark(at(1, 22), members.MaxE + 1, Flag::Asleep);
    }
};

TEST(CellTables, SummaryOfTwoDaysWorkedByHand)
{
    TwoDays t;
    StatsBook book(t.app);
    book.Load(t.members);
    const Rows expected = {
        {"Entire schedule", "Entire schedule", "Intervals", "Intervals", "Intervals", "Intervals"},
        {"Total Days", "2", "", "Work", "Wake", "Sleep"},
        {"First", "03/01/2024", "N", "2", "2", "1"},
        {"Last", "03/02/2024", "Mean", "420.0", "930.0", "480.0"},
        {"Average Sleep per Day", "510", "Median", "420.0", "930.0", "480.0"},
        {"Average Work per Day", "420", "SD", "169.7", "42.4", "0.0"},
        // (2580 x 90 + 300 x 70) / 2880
        {"Average Effectiveness", "87.92", "Shortest", "300", "900", "480"},
        {"", "", "Longest", "540", "960", "480"},
        // work (540 x 90 + 300 x 70) / 840; wake (960 x 90 + 900 x 83.33) / 1860
        {"", "", "Avg. Eff.", "82.86", "86.77", "90.00"},
    };
    EXPECT_EQ(cells(book.AllStats), expected);
    EXPECT_EQ(book.AllStats.span(0, 0), 2);
    EXPECT_EQ(book.AllStats.span(0, 1), 0);
    EXPECT_EQ(book.AllStats.span(0, 2), 4);
    EXPECT_EQ(book.AllStats.span(1, 0), 1);
    EXPECT_EQ(book.AllStats.look(0, 0), (CellLook{CellShade::Heading, CellAlign::Center}));
    EXPECT_EQ(book.AllStats.look(4, 0), (CellLook{CellShade::Heading, CellAlign::Right}));
    EXPECT_EQ(book.AllStats.look(5, 2), (CellLook{CellShade::Heading, CellAlign::Right}));
    EXPECT_EQ(book.AllStats.look(1, 4), (CellLook{CellShade::Heading, CellAlign::Center}));
    EXPECT_EQ(book.AllStats.look(7, 1).shade, CellShade::Window);
    EXPECT_EQ(book.AllStats.look(8, 0).shade, CellShade::Window);
    EXPECT_EQ(book.AllStats.look(6, 1).shade, CellShade::None);
}

// The first and last day by the calendar, for a start that carries a time
// of day (a schedule file may hold one) two days before 30 December 1899:
// before that day a date-time counts its day backwards and its time of day
// forwards, so whole days added as a plain number would end on the 30th.
TEST(CellTables, TheLastDayOfAStartWithATimeOfDayBefore1900)
{
    Active t(3);
    t.members.Date0 = MakeDateTime(1899, 12, 29, 12);
    t.app.ActiveHeader.StartDate = t.members.Date0;
    StatsBook book(t.app);
    book.Load(t.members);
    EXPECT_EQ(book.AllStats.text(2, 1), "12/29/1899");
    EXPECT_EQ(book.AllStats.text(3, 1), "12/31/1899");
}

TEST(CellTables, WorkGridOfTwoDaysWorkedByHand)
{
    TwoDays t;
    StatsBook book(t.app);
    book.Load(t.members);
    const Rows expected = {
        {"Start", "Start", "Start", "End", "End", "End", "Stats", "Stats", "Stats"},
        {"Day", "Date", "Time", "Day", "Date", "Time", "Dur", "Eff", "%BCL"},
        {"Fri", "03/01/2024", "08:00", "Fri", "03/01/2024", "17:00", "540", "90.00", "0.00"},
        {"Sat", "03/02/2024", "08:00", "Sat", "03/02/2024", "13:00", "300", "70.00", "100.00"},
        {"", "", "", "", "", "", "420.00", "82.86", "35.71"},
    };
    EXPECT_EQ(cells(book.WorkStats), expected);
    EXPECT_EQ(book.WorkStats.fixedRows(), 2);
    EXPECT_EQ(book.WorkStats.span(0, 0), 3);
    EXPECT_EQ(book.WorkStats.span(0, 3), 3);
    EXPECT_EQ(book.WorkStats.span(0, 6), 3);
    EXPECT_EQ(book.WorkStats.span(1, 1), 1);
    EXPECT_EQ(book.WorkStats.columnTemplate(1), "XX:XX:X");
    EXPECT_EQ(book.WorkStats.columnTemplate(8), "XXXXX");
    EXPECT_DOUBLE_EQ(book.work.MeanDur, 420);

    ASSERT_EQ(book.WakeStats.rows(), 5);
    EXPECT_EQ(book.WakeStats.text(3, 5), "22:00");
    EXPECT_EQ(book.WakeStats.text(3, 6), "900");
    EXPECT_EQ(book.WakeStats.text(2, 2), "07:00");
    EXPECT_EQ(book.WakeStats.text(2, 5), "23:00");
    // One sleep interval: the lead-in sleep and the one running at the end
    // are left out.
    ASSERT_EQ(book.SleepStats.rows(), 4);
    EXPECT_EQ(book.SleepStats.text(2, 2), "23:00");
    EXPECT_EQ(book.SleepStats.text(2, 5), "07:00");
    EXPECT_EQ(book.SleepStats.text(2, 6), "480");
}

TEST(CellTables, SleepReservoirColumnsAndRows)
{
    TwoDays t;
    t.app.RightAxisCurve = 3;
    for (std::int32_t m = Active::at(0, 23); m < Active::at(1, 7); ++m)
        t.app.ActiveReservoir[m] = m < Active::at(1, 3) ? 2500 : 2600;
    StatsBook book(t.app);
    book.Load(t.members);
    ASSERT_EQ(book.SleepStats.columns(), 10);
    EXPECT_EQ(book.SleepStats.text(0, 9), "Stats");
    EXPECT_EQ(book.SleepStats.text(1, 9), "Slp Res");
    EXPECT_EQ(book.SleepStats.text(2, 9), "2550.00");
    EXPECT_EQ(book.SleepStats.text(3, 9), "2550.00");
    EXPECT_EQ(book.WorkStats.text(2, 9), "2000.00");
    ASSERT_EQ(book.AllStats.rows(), 10);
    EXPECT_EQ(book.AllStats.text(7, 0), "Average Reservoir");
    // (2400 x 2000 + 240 x 2500 + 240 x 2600) / 2880
    EXPECT_EQ(book.AllStats.text(7, 1), "2091.67");
    EXPECT_EQ(book.AllStats.text(9, 2), "Avg. Res.");
    EXPECT_EQ(book.AllStats.text(9, 5), "2550.00");
    EXPECT_EQ(book.AllStats.look(8, 0).shade, CellShade::Window);
    EXPECT_EQ(book.AllStats.look(7, 0).shade, CellShade::Heading);
}

TEST(CellTables, KindsWithoutIntervalsAndSchedulesWithoutEventsLeaveTheirGridsEmpty)
{
    TwoDays t;
    t.addEvent(Active::at(0, 12), 2, "Brief");
    StatsBook book(t.app);
    book.Load(t.members);
    EXPECT_FALSE(book.WorkStats.empty());
    EXPECT_FALSE(book.EventTable.empty());

    // The same window, now for a schedule awake throughout without events.
    Active awake;
    StatsBook again(awake.app);
    again.Load(t.members); // members of two days: nEvents 1, but no events are active
    ASSERT_EQ(again.WakeStats.rows(), 4);
    // The wake span running to MaxE ends at MaxE's own time, not the minute after.
    EXPECT_EQ(again.WakeStats.text(2, 4), "03/02/2024");
    EXPECT_EQ(again.WakeStats.text(2, 5), "23:59");
    EXPECT_EQ(again.WakeStats.text(2, 6), "2880");
    Active none;
    none.members.nEvents = 0;
    StatsBook empty(none.app);
    empty.Load(none.members);
    EXPECT_TRUE(empty.WorkStats.empty());
    EXPECT_TRUE(empty.SleepStats.empty());
    EXPECT_TRUE(empty.EventTable.empty());
    EXPECT_EQ(empty.AllStats.text(2, 5), "0");
    EXPECT_EQ(empty.AllStats.text(3, 5), "-1.0");
    EXPECT_EQ(empty.AllStats.text(6, 5), "-1");
    EXPECT_EQ(empty.AllStats.text(3, 3), "0.0");
    EXPECT_EQ(empty.AllStats.text(7, 3), "0");
    EXPECT_EQ(empty.AllStats.text(8, 3), "0.00");
}

TEST(CellTables, EventsGrid)
{
    Active t(1);
    t.app.ActiveEffectiveness[Active::at(0, 9)] = 81.254f;
    t.addEvent(Active::at(0, 9), 2, "Brief, then launch");
    t.addEvent(Active::at(0, 14, 30), -3, "Arrive", 38.5, -77.25, -8);
    t.addEvent(MaxEFor(1) + 50, 7, "Beyond");
    StatsBook book(t.app);
    t.app.TimeBase = 1;
    book.Load(t.members);
    ASSERT_EQ(book.EventTable.rows(), 4);
    EXPECT_EQ(book.EventTable.fixedRows(), 1);
    const std::vector<std::string> heads = {"Day", "Date", "Time", "Eff.",
                                            "Lat", "Lon",  "Type", "Description"};
    EXPECT_EQ(cells(book.EventTable)[0], heads);
    EXPECT_EQ(cells(book.EventTable)[1],
              (std::vector<std::string>{"Fri", "03/01/2024", "09:00", "81.25", "0\xC2\xB0 0' N",
                                        "0\xC2\xB0 0' E", "Critical",
                                        "Brief, then launch" + std::string(32, ' ')}));
    // Local time: three hours behind home after the waypoint.
    EXPECT_EQ(book.EventTable.text(2, 2), "11:30");
    EXPECT_EQ(book.EventTable.text(2, 4), "38\xC2\xB0 30' N");
    EXPECT_EQ(book.EventTable.text(2, 5), "77\xC2\xB0 15' W");
    EXPECT_EQ(book.EventTable.text(2, 6), "Waypoint");
    // An event beyond the schedule or of an unknown kind: empty cells.
    EXPECT_EQ(book.EventTable.text(3, 3), "");
    EXPECT_EQ(book.EventTable.text(3, 6), "");
}

TEST(CellTables, ALoadThatCannotReadTheScheduleEmptiesEveryGrid)
{
    TwoDays t;
    StatsBook book(t.app);
    book.Load(t.members);
    t.app.ActiveReservoir.redim(1, 100);
    EXPECT_THROW(book.Load(t.members), StatsLoadError);
    for (const std::string &tab : StatsTabs)
        EXPECT_TRUE(book.grid(tab)->empty()) << tab;
    EXPECT_EQ(book.grid("Other"), nullptr);
}

TEST(StatsTimes, DisplayTimesPerTimeBase)
{
    Active t(2);
    // A waypoint three hours west of home at 12:00, another that the event
    // count leaves out, and daylight-saving time from day 1 03:00.
    t.addEvent(Active::at(0, 12), 3, "West", 0, 0, -8);
    t.addEvent(Active::at(0, 18), 3, "Stale", 0, 0, 5);
    t.app.ActiveHeader.EventCount = 1;
    for (std::int32_t m = Active::at(1, 3); m <= t.members.MaxE; ++m)
        t.app.ActiveStatus[m] = Flag::DST;
    StatsBook book(t.app);
    book.Load(t.members);

    struct Case
    {
        std::int16_t timeBase;
        std::int32_t minute;
        const char *time;
        const char *suffix;
    };
    const Case cases[] = {
        {0, Active::at(0, 1), "2024-03-01 01:00", ""},
        {0, Active::at(1, 4), "2024-03-02 04:00", ""},
        {1, Active::at(0, 1), "2024-03-01 01:00", ""},
        {1, Active::at(0, 12), "2024-03-01 09:00", ""},
        {1, Active::at(0, 20), "2024-03-01 17:00", ""}, // the stale waypoint does not count
        {1, Active::at(1, 4), "2024-03-02 02:00", "+"},
        {2, Active::at(0, 1), "2024-03-01 06:00", "z"},
        {2, Active::at(1, 4), "2024-03-02 09:00", "z"},
        {3, Active::at(0, 12), "2024-03-01 12:00", ""},
        {0, 0, "2024-02-26 23:59", ""}, // before the lead-in: still counted from the start
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("time base " + std::to_string(c.timeBase) + " minute " +
                     std::to_string(c.minute));
        t.app.TimeBase = c.timeBase;
        EXPECT_EQ(FormatDateTime(book.EpToDisplayDate(c.minute), "yyyy-MM-dd hh:mm"), c.time);
        EXPECT_EQ(book.GetTimeType(c.minute), c.suffix);
    }

    // A schedule that starts in daylight-saving time reads an hour later on
    // the base clock, and every base time carries "+".
    t.app.ActiveStatus[FirstMinute] = Flag::DST;
    t.app.TimeBase = 0;
    EXPECT_EQ(FormatDateTime(book.EpToDisplayDate(Active::at(0, 1)), "hh:mm"), "02:00");
    EXPECT_EQ(book.GetTimeType(Active::at(0, 1)), "+");
}

TEST(StatsText, ClipboardAndFileTextOfAGrid)
{
    CellTable g;
    g.reset(3, 4, 2);
    for (int c = 0; c < 4; ++c)
        g.set(0, c, c < 3 ? "Start" : "Stats");
    g.set(1, 0, "Day");
    g.set(1, 1, "Day");
    g.set(1, 2, " Time ");
    g.set(1, 3, ".");
    g.set(2, 0, "Fri");
    g.set(2, 1, "Brief, \"go\"");
    g.set(2, 2, "08:00+");

    EXPECT_EQ(StatsDataText(g, "Week one", "Work", '\t', false),
              "Week one\tWork\r\n"
              "Start\t\t\tStats\r\n"
              "Day\tDay\tTime\t\r\n"
              "Fri\tBrief, \"go\"\t08:00+\t\r\n");
    EXPECT_EQ(StatsDataText(g, "Week one", "Work", ',', true),
              "Week one\tWork\r\n"
              "Start,,,Stats\r\n"
              "Day,Day,Time,\r\n"
              "Fri,\"Brief, \"\"go\"\"\",08:00+,\r\n");

    // Row 0 compares its first cell with an empty text.
    CellTable blank;
    blank.reset(1, 3);
    blank.set(0, 1, "A");
    blank.set(0, 2, "A");
    EXPECT_EQ(StatsDataText(blank, "S", "Summary", ',', true), "S\tSummary\r\n,A,\r\n");
}

TEST(StatsText, SummaryOfTwoDaysAsCopied)
{
    TwoDays t;
    StatsBook book(t.app);
    book.Load(t.members);
    const std::string text = StatsDataText(book.AllStats, "Two days", "Summary", '\t', false);
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n", 20) + 2) + 2),
              "Two days\tSummary\r\n"
              "Entire schedule\t\tIntervals\t\t\t\r\n"
              "Total Days\t2\t\tWork\tWake\tSleep\r\n");
    EXPECT_NE(text.find("\r\nAverage Sleep per Day\t510\tMedian\t420.0\t930.0\t480.0\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 31), "\t\tAvg. Eff.\t82.86\t86.77\t90.00\r\n");
}

} // namespace
} // namespace quav
