#include "core/ScheduleDates.h"

#include "core/Convert.h"

#include <cmath>

namespace quav {

namespace {

// A date-time as a straight count of days. Before the epoch the day counts
// backwards but the time of day forwards (-1.25 is 29 December 1899 06:00,
// which is 0.75 days before the epoch).
double linearDays(DateTime value)
{
    const double day = std::trunc(value);
    return day + std::fabs(value - day);
}

constexpr double MinutesPerDay = 1440.0;

std::string calendarText(DateTime day)
{
    return FormatDateTime(day, "MM/dd/yyyy");
}

} // namespace

bool ScheduleDatesShown(DateTime startDate, std::int64_t days)
{
    if (!std::isfinite(startDate) || days < 0)
        return false;
    const double start = linearDays(startDate);
    // Minute 1 lies the lead-in before the start, minute MaxE one minute
    // before the end of the last day.
    const double first = start - LeadIn / MinutesPerDay;
    const double last = start + (static_cast<double>(days) * MinutesPerDay - 1.0) / MinutesPerDay;
    return first >= FirstCalendarDay && last < LastCalendarDay + 1.0;
}

std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days)
{
    if (ScheduleDatesShown(startDate, days))
        return {};
    std::string from;
    if (std::isnan(startDate))
        from = "a start date that is no number";
    else if (linearDays(startDate) < FirstCalendarDay)
        from = "a date before " + calendarText(FirstCalendarDay);
    else if (linearDays(startDate) >= LastCalendarDay + 1.0)
        from = "a date after " + calendarText(LastCalendarDay);
    else
        from = calendarText(startDate);
    return "A schedule of " + std::to_string(days) + (days == 1 ? " day" : " days") + " from " +
           from + ", with its 3 lead-in days, does not fit in the dates the program can show, " +
           calendarText(FirstCalendarDay) + " to " + calendarText(LastCalendarDay) + ".";
}

} // namespace quav
