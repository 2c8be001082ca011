// The start dates a schedule can have: a stored one from 6 January 100 (its
// lead-in days begin on 3 January, and its clocks may run 28 hours behind),
// a typed one from 31 December 1899 (a start of 0 marks a window without
// dates), and both late enough in 9999 that every base, local and Zulu time
// up to the end of the last day, with any zone and daylight saving time, is
// on or before 31 December 9999 23:59. A home zone beyond 14 hours, which
// files may hold, needs more room at both ends.

#include "core/ScheduleDates.h"

#include "core/Convert.h"
#include "core/MinuteClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace quav;

namespace {

const double inf = std::numeric_limits<double>::infinity();

TEST(ScheduleDates, AScheduleFitsWhenItsStartAndEveryClockToItsEndAreOnTheCalendar)
{
    const struct
    {
        const char *what;
        DateTime start;
        std::int64_t days;
        bool stored;     // read from a file or an import
        bool typed;      // typed in Schedule Properties or File > New
        double home = 0; // hours from Zulu time
    } cases[] = {
        {"a week of today", DateSerial(2026, 3, 2), 7, true, true},
        {"the longest binary file", DateSerial(2000, 1, 1), 32767, true, true},
        // The last day ends at 00:00 on 30 December 9999: 29 hours later,
        // the clock furthest ahead reads 31 December 05:00.
        {"23 December 9999, 7 days", DateSerial(9999, 12, 23), 7, true, true},
        {"24 December 9999, 7 days", DateSerial(9999, 12, 24), 7, false, false},
        {"29 December 9999, 1 day", DateSerial(9999, 12, 29), 1, true, true},
        {"30 December 9999, 1 day", DateSerial(9999, 12, 30), 1, false, false},
        {"31 December 9999, 1 day", DateSerial(9999, 12, 31), 1, false, false},
        {"1 January 9999, 999 days", DateSerial(9999, 1, 1), 999, false, false},
        // A start within a day: the end plus 29 hours must not pass 23:59.
        {"29 December 9999 18:00, 1 day", DateSerial(9999, 12, 29) + 0.75, 1, true, true},
        {"29 December 9999 19:00, 1 day", DateSerial(9999, 12, 29) + 19.0 / 24, 1, false, false},
        {"3.0e7 days (year 84000)", 3.0e7, 1, false, false},
        {"1e300", 1e300, 1, false, false},
        {"31 December 1899", 1.0, 1, true, true},
        {"31 December 1899 06:00", 1.25, 1, true, true},
        // A stored schedule without dates.
        {"30 December 1899", 0.0, 1, true, false},
        {"30 December 1899 18:00", 0.75, 1, true, false},
        // Before 1900 the time of day counts forward: 29 December 1899 06:00.
        {"-1.25", -1.25, 1, true, false},
        {"15 December 1899", DateSerial(1899, 12, 15), 7, true, false},
        // The three lead-in days start 28 hours after 1 January 100 00:00
        // at the earliest: the start is 5 January 100 04:00.
        {"6 January 100", DateSerial(100, 1, 6), 1, true, false},
        {"5 January 100 05:00", DateSerial(100, 1, 5) - 5.0 / 24, 1, true, false},
        {"5 January 100 03:00", DateSerial(100, 1, 5) - 3.0 / 24, 1, false, false},
        {"5 January 100", DateSerial(100, 1, 5), 1, false, false},
        {"4 January 100", DateSerial(100, 1, 4), 1, false, false},
        {"6 January 100, at home 14 hours east", DateSerial(100, 1, 6), 1, true, false, 14},
        {"6 January 100, at home 14 hours west", DateSerial(100, 1, 6), 1, true, false, -14},
        // At home 40 hours east, local time runs up to 54 hours behind: the
        // start is 6 January 100 06:00 at the earliest.
        {"6 January 100, at home 40 hours east", DateSerial(100, 1, 6), 1, false, false, 40},
        {"7 January 100, at home 40 hours east", DateSerial(100, 1, 7), 1, true, false, 40},
        // At home 50 hours west, local time runs up to 65 hours ahead.
        {"29 December 9999, 1 day, at home 50 hours west", DateSerial(9999, 12, 29), 1, false,
         false, -50},
        {"28 December 9999, 1 day, at home 50 hours west", DateSerial(9999, 12, 28), 1, true, true,
         -50},
        {"a home zone that is no number", DateSerial(2026, 3, 2), 7, false, false, std::nan("")},
        {"-700000.5", -700000.5, 1, false, false},
        {"-1e300", -1e300, 1, false, false},
        {"not a number", std::nan(""), 1, false, false},
        {"infinite", inf, 1, false, false},
        {"minus infinite", -inf, 1, false, false},
        {"a negative length", DateSerial(2026, 3, 2), -1, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScheduleDatesShown(c.start, c.days, c.home), c.stored) << c.what;
        EXPECT_EQ(ScheduleDatesProblem(c.start, c.days, c.home).empty(), c.stored) << c.what;
        EXPECT_EQ(TypedStartShown(c.start, c.days, c.home), c.typed) << c.what;
        EXPECT_EQ(TypedStartProblem(c.start, c.days, c.home).empty(), c.typed) << c.what;
    }
}

TEST(ScheduleDates, TheFirstAndLastStartsLeaveTheRoomOfTheClocksAtEitherEnd)
{
    const struct
    {
        std::int64_t days;
        DateTime last;
    } cases[] = {
        {1, DateSerial(9999, 12, 29)},
        {7, DateSerial(9999, 12, 23)},
        {999, DateSerial(9999, 12, 29) - 998},
        {32767, DateSerial(9999, 12, 29) - 32766},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(LastScheduleStart(c.days, 0), c.last) << c.days;
        EXPECT_TRUE(ScheduleDatesShown(c.last, c.days, 0)) << c.days;
        EXPECT_FALSE(ScheduleDatesShown(c.last + 1, c.days, 0)) << c.days;
    }
    EXPECT_LT(LastScheduleStart(3000000, 0), FirstTypedStart);
    EXPECT_GT(LastScheduleStart(3000000, 0), FirstScheduleStart(0));
    EXPECT_LT(LastScheduleStart(4000000, 0), FirstScheduleStart(0));

    // The first start: three lead-in days and the room behind, whole days.
    const struct
    {
        double home;
        DateTime first;
    } firsts[] = {{0, DateSerial(100, 1, 6)},
                  {14, DateSerial(100, 1, 6)},
                  {-14, DateSerial(100, 1, 6)},
                  {40, DateSerial(100, 1, 7)}};
    for (const auto &c : firsts) {
        EXPECT_DOUBLE_EQ(FirstScheduleStart(c.home), c.first) << c.home;
        EXPECT_TRUE(ScheduleDatesShown(c.first, 1, c.home)) << c.home;
        EXPECT_FALSE(ScheduleDatesShown(c.first - 1, 1, c.home)) << c.home;
    }
    // Within 14 hours the room is the same for every home zone.
    for (const double home : {-14.0, -5.5, 0.0, 9.5, 14.0}) {
        EXPECT_DOUBLE_EQ(ClockLead(home), ClockLeadMinutes) << home;
        EXPECT_DOUBLE_EQ(ClockLag(home), ClockLagMinutes) << home;
    }
    EXPECT_DOUBLE_EQ(ClockLag(40), 54 * 60);
    EXPECT_DOUBLE_EQ(ClockLead(-50), 65 * 60);
}

TEST(ScheduleDates, TheClockFurthestAheadAtTheEndOfTheLatestScheduleIsStillOnTheCalendar)
{
    // The latest one-day schedule, starting in daylight saving time, at home
    // 14 hours behind Zulu, with a waypoint 14 hours ahead of it: local time
    // runs 28 hours and the daylight-saving hour ahead of base standard time.
    const DateTime start = LastScheduleStart(1, -14);
    const std::int32_t maxE = MaxEFor(1);
    VbArray<std::int16_t> status;
    status.redim(1, maxE);
    for (long m = 1; m <= maxE; ++m)
        status[m] = Flag::DST;
    VbArray<EventRecord> events;
    events.redim(1, 1);
    events[1].EventType = Waypoint;
    events[1].MinuteIndex = 1;
    events[1].ZuluDelta = 14;
    MinuteClockSource source;
    source.startDate = start;
    source.zuluHours = -14;
    source.homeHours = -14;
    source.status = &status;
    source.events = &events;
    source.eventCount = 1;

    // The end of the last minute, where an interval that runs to the end of
    // the schedule ends.
    const MinuteClocks end = ClocksAt(source, maxE + 1);
    const DateTime standard = AddMinutes(start, 1440);
    EXPECT_NEAR((end.local - standard) * 1440, ClockLeadMinutes, 1e-3);
    EXPECT_EQ(FormatDateTime(end.local, "MM/dd/yyyy HH:mm"), "12/31/9999 05:00");
    EXPECT_EQ(FormatDateTime(end.zulu, "MM/dd/yyyy HH:mm"), "12/30/9999 14:00");
    EXPECT_EQ(FormatDateTime(end.base, "MM/dd/yyyy HH:mm"), "12/30/9999 01:00");
    // The last hour of the schedule: sixty different local times.
    EXPECT_EQ(FormatDateTime(ClocksAt(source, maxE - 59).local, "HH:mm"), "04:00");
    EXPECT_EQ(FormatDateTime(ClocksAt(source, maxE).local, "HH:mm"), "04:59");
}

TEST(ScheduleDates, TheClockFurthestBehindAtTheStartOfTheEarliestScheduleIsStillOnTheCalendar)
{
    // The earliest schedule, at home 14 hours ahead of Zulu, with a waypoint
    // 14 hours behind it at its first minute: local time runs 28 hours
    // behind base time, and Zulu time 14.
    const DateTime start = FirstScheduleStart(14);
    ASSERT_EQ(FormatDateTime(start, "MM/dd/yyyy"), "01/06/0100");
    const std::int32_t maxE = MaxEFor(1);
    VbArray<std::int16_t> status;
    status.redim(1, maxE);
    VbArray<EventRecord> events;
    events.redim(1, 1);
    events[1].EventType = Waypoint;
    events[1].MinuteIndex = 1;
    events[1].ZuluDelta = -14;
    MinuteClockSource source;
    source.startDate = start;
    source.zuluHours = 14;
    source.homeHours = 14;
    source.status = &status;
    source.events = &events;
    source.eventCount = 1;

    const MinuteClocks first = ClocksAt(source, 1);
    EXPECT_EQ(FormatDateTime(first.base, "MM/dd/yyyy HH:mm"), "01/03/0100 00:00");
    EXPECT_EQ(FormatDateTime(first.local, "MM/dd/yyyy HH:mm"), "01/01/0100 20:00");
    EXPECT_EQ(FormatDateTime(first.zulu, "MM/dd/yyyy HH:mm"), "01/02/0100 10:00");
    // A day earlier its local time would fall before the calendar.
    EXPECT_FALSE(ScheduleDatesShown(start - 1, 1, 14));
}

TEST(ScheduleDates, TheRefusalNamesTheStartDatesAScheduleCanHaveAndTheCalendar)
{
    const std::string fit = ", which keeps its base, local and Zulu times, in any time zone and "
                            "with daylight saving time, within the dates the program can show, "
                            "01/01/0100 to 12/31/9999.";
    const struct
    {
        bool typed; // else stored
        DateTime start;
        std::int64_t days;
        std::string text;
        double home = 0;
    } cases[] = {
        // A typed start before 31 December 1899 is refused for the dates some
        // displays leave out, not for the calendar.
        {true, DateSerial(1899, 12, 15), 7,
         "A starting date of 12/15/1899 cannot be typed: the graph's day labels, the schedule "
         "information box and the header lines of the Tabular View show a schedule's dates "
         "only when it starts on 12/31/1899 or later. A schedule of 7 days can be given a "
         "starting date from 12/31/1899 to 12/23/9999."},
        {true, DateSerial(1850, 6, 14), 2,
         "A starting date of 06/14/1850 cannot be typed: the graph's day labels, the schedule "
         "information box and the header lines of the Tabular View show a schedule's dates "
         "only when it starts on 12/31/1899 or later. A schedule of 2 days can be given a "
         "starting date from 12/31/1899 to 12/28/9999."},
        {false, DateSerial(1850, 6, 14), 2, ""},
        {true, DateSerial(9999, 12, 31), 1,
         "A schedule of 1 day cannot start on 12/31/9999: it can start on a date from "
         "12/31/1899 to 12/29/9999" +
             fit},
        {false, DateSerial(9999, 12, 31), 1,
         "A schedule of 1 day cannot start on 12/31/9999: it can start on a date from "
         "01/06/0100 to 12/29/9999" +
             fit},
        {false, DateSerial(100, 1, 4), 1,
         "A schedule of 1 day cannot start on 01/04/0100: it can start on a date from "
         "01/06/0100 to 12/29/9999" +
             fit},
        {false, DateSerial(100, 1, 6), 1,
         "A schedule of 1 day cannot start on 01/06/0100: it can start on a date from "
         "01/07/0100 to 12/29/9999" +
             fit,
         40},
        {true, DateSerial(9999, 12, 29), 1,
         "A schedule of 1 day cannot start on 12/29/9999: it can start on a date from "
         "12/31/1899 to 12/28/9999" +
             fit,
         -50},
        {false, DateSerial(100, 1, 3), 2,
         "A schedule of 2 days cannot start on 01/03/0100: it can start on a date from "
         "01/06/0100 to 12/28/9999" +
             fit},
        {false, 1e300, 1,
         "A schedule of 1 day cannot start after 12/31/9999: it can start on a date from "
         "01/06/0100 to 12/29/9999" +
             fit},
        {true, -1e300, 7,
         "A schedule of 7 days cannot start before 01/01/0100: it can start on a date from "
         "12/31/1899 to 12/23/9999" +
             fit},
        {false, std::nan(""), 7,
         "A schedule of 7 days cannot start on a date that is no number: it can start on a "
         "date from 01/06/0100 to 12/23/9999" +
             fit},
        {true, DateSerial(2000, 1, 1), 3000000,
         "A schedule of 3000000 days cannot start on any date: its base, local and Zulu times "
         "would not fit in the dates the program can show, 01/01/0100 to 12/31/9999."},
        {false, DateSerial(2000, 1, 1), 4000000,
         "A schedule of 4000000 days cannot start on any date: its base, local and Zulu times "
         "would not fit in the dates the program can show, 01/01/0100 to 12/31/9999."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.typed ? TypedStartProblem(c.start, c.days, c.home)
                          : ScheduleDatesProblem(c.start, c.days, c.home),
                  c.text);
}

TEST(ScheduleDates, AMinuteOutsideTheScheduleFitsWhenEveryClockOfItIsOnTheCalendar)
{
    // Outside its own minutes 1..MaxE + 1, a minute's clocks run from 28
    // hours behind to 29 hours ahead of its base standard time.
    const DateTime spring2024 = DateSerial(2024, 3, 4);
    const DateTime late9999 = DateSerial(9999, 12, 20);
    const DateTime early100 = DateSerial(100, 1, 10);
    const DateTime first100 = DateSerial(100, 1, 6);
    const std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
    const std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
    const struct
    {
        const char *what;
        DateTime start;
        std::int64_t days;
        std::int64_t minute;
        bool shown;
        std::string text;
        double home = 0;
    } cases[] = {
        {"the first lead-in minute", spring2024, 10, 1, true, "on 03/01/2024 00:00"},
        {"the first minute of day 1", spring2024, 10, 4321, true, "on 03/04/2024 00:00"},
        {"MaxE + 1", spring2024, 10, MaxEFor(10) + 1, true, "on 03/14/2024 00:00"},
        {"before the lead-in", spring2024, 10, 0, true, "on 02/29/2024 23:59"},
        {"a year after the end", spring2024, 10, 4321 + 365 * 1440, true, "on 03/04/2025 00:00"},
        // 2147479326 minutes after 03/04/2024 00:00: 1491305 days and 126 minutes.
        {"the last 32-bit index", spring2024, 10, int32Max, true, "on 03/25/6107 02:06"},
        {"the first 32-bit index", spring2024, 10, int32Min, false, "before 01/01/0100"},
        // 29 hours before 31 December 9999 23:59, and a minute later.
        {"12/30/9999 18:59", late9999, 1, 4321 + 10 * 1440 + 18 * 60 + 59, true,
         "on 12/30/9999 18:59"},
        {"12/30/9999 19:00", late9999, 1, 4321 + 10 * 1440 + 19 * 60, false, "on 12/30/9999 19:00"},
        {"the calendar's last day", late9999, 1, 4321 + 11 * 1440, false, "on 12/31/9999 00:00"},
        {"past the calendar", late9999, 1, 4321 + 12 * 1440, false, "after 12/31/9999"},
        // 28 hours after 1 January 100 00:00, and a minute earlier.
        {"01/02/0100 04:00", early100, 1, 4321 - (7 * 1440 + 20 * 60), true, "on 01/02/0100 04:00"},
        {"01/02/0100 03:59", early100, 1, 4321 - (7 * 1440 + 20 * 60) - 1, false,
         "on 01/02/0100 03:59"},
        // At home 40 hours east, local time runs up to 54 hours behind.
        {"01/02/0100 04:00, at home 40 hours east", early100, 1, 4321 - (7 * 1440 + 20 * 60), false,
         "on 01/02/0100 04:00", 40},
        {"01/03/0100 06:00, at home 40 hours east", early100, 1, 4321 - (6 * 1440 + 18 * 60), true,
         "on 01/03/0100 06:00", 40},
        // The earliest stored schedule: its own lead-in is checked with it,
        // and the minute before has the same room.
        {"minute 1 from 01/06/0100", first100, 1, 1, true, "on 01/03/0100 00:00"},
        {"minute 0 from 01/06/0100", first100, 1, 0, true, "on 01/02/0100 23:59"},
        {"the first day's first minute", first100, 1, 4321 - 5 * 1440 - 1, false,
         "before 01/01/0100"},
        {"a start that is no number", std::nan(""), 1, 4321, false, "on a date that is no number"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MinuteDatesShown(c.start, c.days, c.minute, c.home), c.shown) << c.what;
        EXPECT_EQ(MinuteDateText(c.start, c.minute), c.text) << c.what;
    }
}

} // namespace
