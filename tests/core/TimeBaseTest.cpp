// Minute indices on the four clocks, the time-base suffixes, the
// daylight-saving marks and the automatic-sleep day clock.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quav {
namespace {

std::string Stamp(DateTime t)
{
    return FormatDateTime(t, "yyyy-MM-dd hh:mm");
}

struct Fixture
{
    test::TestPlatform ui;
    AppState app{ui};
    Schedule s{app};

    // A schedule of `days` days from 1 March 2024 00:00 on the home clock.
    explicit Fixture(int days = 2, std::int16_t zulu = -5)
    {
        s.Header.Days = static_cast<std::int16_t>(days);
        s.Header.StartDate = DateSerial(2024, 3, 1);
        s.Header.ZuluDelta = zulu;
        s.Date0 = s.Header.StartDate;
        s.nDays = s.Header.Days;
        s.MaxE = MaxEFor(days);
        s.ZDelta = Schedule::ZuluHours(zulu);
        s.Status.redim(1, s.MaxE);
    }
    void addEvent(std::int32_t minute, std::int16_t type, float zulu = 0)
    {
        const long n = s.Header.EventCount + 1;
        if (s.Events.empty())
            s.Events.redim(1, n);
        else
            s.Events.redimPreserve(n);
        s.Events[n].MinuteIndex = minute;
        s.Events[n].EventType = type;
        s.Events[n].ZuluDelta = zulu;
        s.Header.EventCount = static_cast<std::int16_t>(n);
    }
    void mark(std::int32_t from, std::int32_t to) { s.SetDSTEp(from, to, 1); }
};

TEST(TimeBase, ZuluHundredthsRule)
{
    struct Case
    {
        double stored;
        float hours;
    };
    const Case cases[] = {
        {-5, -5.0f},  {-550, -5.5f}, {550, 5.5f}, {49, 49.0f},   {-49, -49.0f}, {50, 0.5f},
        {-50, -0.5f}, {575, 5.75f},  {0, 0.0f},   {-300, -3.0f}, {1200, 12.0f}, {-1000, -10.0f},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(Schedule::ZuluHours(c.stored), c.hours) << c.stored;
}

// The four results of one conversion, checked against clock times worked out
// by hand from the start date, the zones and the marks.
TEST(TimeBase, EpochToDateSetsAllFourResults)
{
    struct Case
    {
        const char *what;
        std::int16_t headerZulu;
        bool startInDst;         // mark minute 4321
        bool markMinute;         // mark the converted minute itself
        std::int32_t waypointAt; // 0: no waypoint
        float waypointZulu;
        std::int32_t m;
        const char *base;
        const char *zulu;
        const char *local;
        float dateZuluDelta;
    };
    const Case cases[] = {
        {"west, no waypoint", -5, false, false, 0, 0, 4321 + 600, "2024-03-01 10:00",
         "2024-03-01 15:00", "2024-03-01 10:00", -5.0f},
        {"marked minute: local one hour on", -5, false, true, 0, 0, 4321 + 600, "2024-03-01 10:00",
         "2024-03-01 15:00", "2024-03-01 11:00", -5.0f},
        {"start in DST: base one hour on, even where unmarked", -5, true, false, 0, 0, 4321 + 600,
         "2024-03-01 11:00", "2024-03-01 15:00", "2024-03-01 10:00", -5.0f},
        {"hundredths at home, waypoint in hours*100", 550, false, false, 4321 + 60, -300,
         4321 + 600, "2024-03-01 10:00", "2024-03-01 04:30", "2024-03-01 01:30", -3.0f},
        {"waypoint after the minute does not count yet", 550, false, false, 4321 + 700, -300,
         4321 + 600, "2024-03-01 10:00", "2024-03-01 04:30", "2024-03-01 10:00", 5.5f},
        {"waypoint exactly at the minute counts", -5, false, false, 4321 + 600, 1, 4321 + 600,
         "2024-03-01 10:00", "2024-03-01 15:00", "2024-03-01 16:00", 1.0f},
        {"quarter-hour zone", 0, false, false, 4321, 575, 4321 + 15, "2024-03-01 00:15",
         "2024-03-01 00:15", "2024-03-01 06:00", 5.75f},
        {"lead-in minute", 0, false, false, 0, 0, 1, "2024-02-27 00:00", "2024-02-27 00:00",
         "2024-02-27 00:00", 0.0f},
    };
    for (const Case &c : cases) {
        Fixture f(2, c.headerZulu);
        if (c.startInDst)
            f.mark(4321, 4321);
        if (c.markMinute)
            f.mark(c.m, c.m);
        if (c.waypointAt)
            f.addEvent(c.waypointAt, Waypoint, c.waypointZulu);
        for (std::int16_t tb : {0, 1, 2, 3}) {
            f.app.TimeBase = tb;
            std::int32_t m = c.m;
            const DateTime r = f.s.EpochToDate(m);
            EXPECT_EQ(m, c.m) << c.what;
            EXPECT_EQ(Stamp(f.app.BaseDateTime), c.base) << c.what;
            EXPECT_EQ(Stamp(f.app.ZuluDateTime), c.zulu) << c.what;
            EXPECT_EQ(Stamp(f.app.LocalDateTime), c.local) << c.what;
            EXPECT_FLOAT_EQ(f.app.DateZuluDelta, c.dateZuluDelta) << c.what;
            const char *expected = tb == 1 ? c.local : tb == 2 ? c.zulu : c.base;
            EXPECT_EQ(Stamp(r), expected) << c.what << " time base " << tb;
        }
    }
}

TEST(TimeBase, EpochToDateClampsTheCallersIndex)
{
    Fixture f(2, 0);
    std::int32_t m = f.s.MaxE + 5;
    EXPECT_EQ(Stamp(f.s.EpochToDate(m)), "2024-03-03 00:00");
    EXPECT_EQ(m, f.s.MaxE + 1);

    m = 0;
    // The date of index 0 is one minute before minute 1; only the variable
    // is clamped.
    EXPECT_EQ(Stamp(f.s.EpochToDate(m)), "2024-02-26 23:59");
    EXPECT_EQ(m, 1);

    m = -100;
    EXPECT_EQ(Stamp(f.s.EpochToDate(m)), "2024-02-26 22:19");
    EXPECT_EQ(m, 1);
}

TEST(TimeBase, EpochToTimeSuffixes)
{
    struct Case
    {
        std::int16_t timeBase;
        std::int32_t m;
        bool marked;
        const char *text;
    };
    const Case cases[] = {
        {0, 4321 + 870, false, "14:30b"},
        {0, 4321 + 870, true, "15:30+"}, // local mark moves only local time; base shows "+"
        {1, 4321 + 870, false, "14:30L"},
        {1, 4321 + 870, true, "15:30L"},
        {2, 4321 + 870, false, "19:30z"},
        {3, 4411, false, "1.50e"},
        {3, 4321, false, "0.00e"},
        {3, 4261, false, "-1.00e"},
        {3, 4321 + 2880, false, "48.00e"},
        {7, 4321 + 870, false, ""},
    };
    for (const Case &c : cases) {
        Fixture f(2, -5);
        if (c.marked) {
            f.mark(c.m, c.m);
            // A schedule starting in DST: the base clock reads an hour on too.
            f.mark(4321, 4321);
        }
        f.app.TimeBase = c.timeBase;
        std::int32_t m = c.m;
        EXPECT_EQ(f.s.EpochToTime(m), c.text) << "time base " << c.timeBase << " minute " << c.m;
    }
}

TEST(TimeBase, BaseTimeSuffixFollowsTheMinutesOwnMark)
{
    // Starting in DST: every base time reads one hour on, the suffix tells
    // which minutes are themselves marked.
    Fixture f(2, 0);
    f.mark(1, 4321 + 599);
    std::int32_t marked = 4321 + 60;
    std::int32_t unmarked = 4321 + 600;
    EXPECT_EQ(f.s.EpochToTime(marked), "02:00+");
    EXPECT_EQ(f.s.EpochToTime(unmarked), "11:00b");
    EXPECT_EQ(f.s.GetDST(4321 + 599), "+");
    EXPECT_EQ(f.s.GetDST(4321 + 600), "");
}

TEST(TimeBase, EpochToBaseDateIgnoresMarks)
{
    Fixture f(2, -5);
    f.mark(1, f.s.MaxE);
    EXPECT_EQ(Stamp(f.s.EpochToBaseDate(4321)), "2024-03-01 00:00");
    EXPECT_EQ(Stamp(f.s.EpochToBaseDate(4321 + 1439)), "2024-03-01 23:59");
    EXPECT_EQ(Stamp(f.s.EpochToBaseDate(1)), "2024-02-27 00:00");
}

// Marks after SetDST as runs of (first, last, marked).
struct Run
{
    std::int32_t first;
    std::int32_t last;
    bool on;
};

void ExpectRuns(const Schedule &s, const std::vector<Run> &runs, const char *what)
{
    for (const Run &r : runs)
        for (std::int32_t m = r.first; m <= r.last; ++m)
            if (((s.Status[m] & Flag::DST) != 0) != r.on) {
                ADD_FAILURE() << what << ": minute " << m << " should be " << (r.on ? "on" : "off");
                return;
            }
}

TEST(TimeBase, SetDSTFollowsTheWaypoints)
{
    {
        Fixture f(5);
        f.s.DST = 1;
        f.s.SetDST();
        ExpectRuns(f.s, {{1, f.s.MaxE, true}}, "no events, DST on");
        f.s.DST = 0;
        f.s.SetDST();
        ExpectRuns(f.s, {{1, f.s.MaxE, false}}, "no events, DST off");
    }
    {
        // Event 1 a critical event; the minutes between it and the first
        // waypoint keep their marks.
        Fixture f(5);
        f.addEvent(4500, Critical);
        f.addEvent(5000, -Waypoint);
        f.addEvent(9000, Waypoint);
        f.mark(4321, 4321);
        f.mark(4600, 4700);
        f.s.SetDST();
        ExpectRuns(f.s,
                   {{1, 4499, true},
                    {4500, 4599, false},
                    {4600, 4700, true},
                    {4701, 4999, false},
                    {5000, 8999, true},
                    {9000, f.s.MaxE, false}},
                   "critical first");
    }
    {
        // A first waypoint before the schedule start changes minute 4321;
        // the lead span of the next round takes that new state.
        Fixture f(5);
        f.addEvent(3000, -Waypoint);
        f.addEvent(6000, Waypoint);
        f.s.SetDST();
        ExpectRuns(f.s, {{1, 5999, true}, {6000, f.s.MaxE, false}}, "waypoint in the lead-in");
    }
    {
        // Events but no waypoint: nothing changes.
        Fixture f(5);
        f.addEvent(5000, Critical);
        f.mark(100, 200);
        f.s.DST = 1;
        f.s.SetDST();
        ExpectRuns(f.s, {{1, 99, false}, {100, 200, true}, {201, f.s.MaxE, false}}, "no waypoint");
    }
    {
        // A waypoint at MaxE + 1 (the end of the last minute) marks nothing.
        Fixture f(1);
        f.addEvent(f.s.MaxE + 1, -Waypoint);
        f.s.SetDST();
        ExpectRuns(f.s, {{1, f.s.MaxE, false}}, "waypoint at the end");
    }
    {
        // Waypoints a file placed at the first and the last index there is:
        // nothing lies before the first, the last marks nothing.
        Fixture f(1);
        f.addEvent(std::numeric_limits<std::int32_t>::min(), -Waypoint);
        f.addEvent(5000, Waypoint);
        f.addEvent(std::numeric_limits<std::int32_t>::max(), -Waypoint);
        f.s.SetDST();
        ExpectRuns(f.s, {{1, 4999, true}, {5000, f.s.MaxE, false}}, "waypoints at the ends");
    }
}

// The marks SetDST leaves, against the rule followed step by step: before
// each waypoint's span the lead-in before the first event is filled with the
// start's mark as the waypoints before have left it.
TEST(TimeBase, SetDSTAgreesWithAFillBeforeEveryWaypoint)
{
    std::mt19937 rng(115);
    for (int round = 0; round < 300; ++round) {
        const int days = 1 + static_cast<int>(rng() % 3);
        Fixture f(days);
        const std::int32_t maxE = f.s.MaxE;
        std::uniform_int_distribution<std::int32_t> minute(1, maxE + 1);
        const int count = static_cast<int>(rng() % 12);
        for (int i = 0; i < count; ++i) {
            const int kind = static_cast<int>(rng() % 4);
            const std::int16_t type = kind == 3 ? Waypoint : kind == 2 ? -Waypoint : Critical;
            f.addEvent(minute(rng), type);
        }
        if (rng() % 2 && count > 0)
            std::sort(f.s.Events.data().begin(), f.s.Events.data().end(),
                      [](const EventRecord &a, const EventRecord &b) {
                          return a.MinuteIndex < b.MinuteIndex;
                      });
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = minute(rng), b = minute(rng);
            f.s.SetDSTEp(std::min(a, b), std::max(a, b), 1);
        }
        f.s.DST = static_cast<std::int16_t>(rng() % 2);

        VbArray<std::int16_t> expected = f.s.Status;
        {
            Schedule &s = f.s;
            std::swap(s.Status, expected);
            if (s.Header.EventCount <= 0) {
                s.SetDSTEp(1, s.MaxE, s.DST != 0 ? 1 : 0);
            } else {
                const long n = s.Header.EventCount;
                for (long i = 1; i <= n; ++i) {
                    const EventRecord &wp = s.Events[i];
                    if (std::abs(wp.EventType) != Waypoint)
                        continue;
                    s.SetDSTEp(1, s.Events[1].MinuteIndex - 1,
                               (s.Status[FirstMinute] & Flag::DST) ? 1 : 0);
                    std::int32_t end = s.MaxE;
                    for (long j = i + 1; j <= n; ++j)
                        if (std::abs(s.Events[j].EventType) == Waypoint) {
                            end = s.Events[j].MinuteIndex - 1;
                            break;
                        }
                    s.SetDSTEp(wp.MinuteIndex, end, wp.EventType < 1 ? 1 : 0);
                }
            }
            std::swap(s.Status, expected);
        }
        f.s.SetDST();
        ASSERT_EQ(f.s.Status.data(), expected.data()) << "round " << round;
    }
}

TEST(TimeBase, SetDSTEpSpans)
{
    Fixture f(1);
    f.s.SetDSTEp(10, 20, 1);
    f.s.SetDSTEp(15, 14, 0); // end before start: nothing
    f.s.SetDSTEp(18, 19, 0);
    f.s.Status[12] = static_cast<std::int16_t>(f.s.Status[12] | Flag::Asleep | Flag::Crewing);
    f.s.SetDSTEp(12, 12, -1); // any non-zero value is on
    ExpectRuns(
        f.s,
        {{1, 9, false}, {10, 17, true}, {18, 19, false}, {20, 20, true}, {21, f.s.MaxE, false}},
        "spans");
    // Only bit 1024 is touched.
    EXPECT_EQ(f.s.Status[12], Flag::Asleep | Flag::Crewing | Flag::DST);
    // Spans reaching past the status words are cut at their ends.
    f.s.SetDSTEp(f.s.MaxE - 1, f.s.MaxE + 100, 1);
    f.s.SetDSTEp(-5, 2, 1);
    ExpectRuns(f.s, {{1, 2, true}, {f.s.MaxE - 1, f.s.MaxE, true}}, "clipped");
}

TEST(TimeBase, DayMinuteOnBaseOrLocalClock)
{
    struct Case
    {
        bool baseClock;
        bool startInDst;
        std::int32_t m;
        std::int16_t minute;
    };
    // A waypoint 3 hours east of home from minute 4321 + 600 on.
    const Case cases[] = {
        {true, false, 4321 + 75, 75},     {true, true, 4321 + 75, 135},
        {true, false, 4321 + 1439, 1439}, {true, false, 4321 + 1440, 0},
        {false, false, 4321 + 75, 75},    {false, false, 4321 + 700, 880},
        {false, false, 4321 + 1300, 40}, // 21:40 at home is 00:40 the next day there
    };
    for (const Case &c : cases) {
        Fixture f(2, 0);
        f.addEvent(4321 + 600, Waypoint, 3);
        if (c.startInDst)
            f.mark(4321, 4321);
        f.app.AutoSlp.TZ = {c.baseClock, !c.baseClock};
        std::int32_t m = c.m;
        EXPECT_EQ(f.s.DayMinute(m), c.minute) << c.m << (c.baseClock ? " base" : " local");
    }
}

TEST(TimeBase, AutoSleepDayClock)
{
    Fixture f(5);
    f.s.LocalMidnights = {5761, 7201, 8641};
    f.s.LocalMidnightCount = 2;
    struct Case
    {
        std::int32_t m;
        std::int16_t day;
        std::int16_t minute;
    };
    const Case cases[] = {
        {5000, 0, 679}, {5760, 0, 1439}, {5761, 1, 0}, {7200, 1, 1439},
        {7201, 2, 0},   {8640, 2, 1439}, {8641, 2, 0}, {8700, 2, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(f.s.EpochToDay(c.m), c.day) << c.m;
        EXPECT_EQ(f.s.LocalDayMinute(c.m), c.minute) << c.m;
    }
}

} // namespace
} // namespace quav
