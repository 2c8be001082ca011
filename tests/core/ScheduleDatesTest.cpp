// The calendar a schedule must fit in: every minute from the first lead-in
// minute to the last minute of the last day on a date from 1 January 100 to
// 31 December 9999.

#include "core/ScheduleDates.h"

#include "core/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace quav;

namespace {

const double inf = std::numeric_limits<double>::infinity();

TEST(ScheduleDates, EveryMinuteLeadInIncludedFallsOnTheCalendar)
{
    const struct
    {
        const char *what;
        DateTime start;
        std::int64_t days;
        bool shown;
    } cases[] = {
        {"a week of today", DateSerial(2026, 3, 2), 7, true},
        {"the longest binary file", DateSerial(2000, 1, 1), 32767, true},
        // The last day ends on 31 December 9999 at 23:59.
        {"26 December 9999, 6 days", DateSerial(9999, 12, 26), 6, true},
        {"26 December 9999, 7 days", DateSerial(9999, 12, 26), 7, false},
        {"31 December 9999, 1 day", DateSerial(9999, 12, 31), 1, true},
        // A start at noon puts the last minute at 11:59 of the day after.
        {"31 December 9999 noon, 1 day", DateSerial(9999, 12, 31) + 0.5, 1, false},
        {"3.0e7 days (year 84000)", 3.0e7, 1, false},
        {"1e300", 1e300, 1, false},
        // The lead-in of three days starts on 1 January 100 at the earliest.
        {"4 January 100", DateSerial(100, 1, 4), 1, true},
        {"4 January 100 06:00", DateSerial(100, 1, 4) - 0.25, 1, true},
        {"3 January 100", DateSerial(100, 1, 3), 1, false},
        {"-700000.5", -700000.5, 1, false},
        {"-1e300", -1e300, 1, false},
        // Before 1900 the time of day counts forward: 29 December 1899 06:00.
        {"-1.25", -1.25, 1, true},
        {"not a number", std::nan(""), 1, false},
        {"infinite", inf, 1, false},
        {"minus infinite", -inf, 1, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScheduleDatesShown(c.start, c.days), c.shown) << c.what;
        EXPECT_EQ(ScheduleDatesProblem(c.start, c.days).empty(), c.shown) << c.what;
    }
}

TEST(ScheduleDates, TheRefusalNamesTheStartTheLengthAndTheCalendar)
{
    const std::string calendar =
        ", with its 3 lead-in days, does not fit in the dates the program can show, "
        "01/01/0100 to 12/31/9999.";
    const struct
    {
        DateTime start;
        std::int64_t days;
        std::string text;
    } cases[] = {
        {DateSerial(9999, 12, 26), 7, "A schedule of 7 days from 12/26/9999" + calendar},
        {DateSerial(100, 1, 3), 2, "A schedule of 2 days from 01/03/0100" + calendar},
        {1e300, 1, "A schedule of 1 day from a date after 12/31/9999" + calendar},
        {-1e300, 7, "A schedule of 7 days from a date before 01/01/0100" + calendar},
        {std::nan(""), 7, "A schedule of 7 days from a start date that is no number" + calendar},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleDatesProblem(c.start, c.days), c.text);
}

} // namespace
