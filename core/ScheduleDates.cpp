#include "core/ScheduleDates.h"

#include "core/Convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quav {

namespace {

constexpr double MinutesPerDay = 1440.0;

// 31 December 9999 23:59, the last minute the calendar shows, in minutes from
// the epoch (exact in a double).
constexpr double LastCalendarMinute = (LastCalendarDay + 1.0) * MinutesPerDay - 1.0;

// Base standard time of a minute of a schedule starting on `startDate`, in
// minutes from the epoch.
double baseMinutes(DateTime startDate, std::int64_t minute)
{
    return LinearDays(startDate) * MinutesPerDay + static_cast<double>(minute - FirstMinute);
}

std::string calendarText(DateTime day)
{
    return FormatDateTime(day, "MM/dd/yyyy");
}

std::string daysText(std::int64_t days)
{
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

// Minutes from the epoch of 1 January 100 00:00, the first minute the
// calendar shows.
constexpr double FirstCalendarMinute = FirstCalendarDay * MinutesPerDay;

// The base standard time of the first lead-in minute, and of the end of the
// last day (an interval that runs to the end of the schedule ends there), in
// minutes from the epoch.
double firstMinuteAt(double start)
{
    return start * MinutesPerDay - static_cast<double>(LeadIn);
}
double endAt(double start, std::int64_t days)
{
    return start * MinutesPerDay + static_cast<double>(days) * MinutesPerDay;
}

// Both rules share the room at either end and differ only in the earliest
// start.
bool datesShown(DateTime startDate, std::int64_t days, double homeHours, DateTime firstStart)
{
    if (!std::isfinite(startDate) || days < 0)
        return false;
    const double start = LinearDays(startDate);
    return start >= firstStart &&
           firstMinuteAt(start) - ClockLag(homeHours) >= FirstCalendarMinute &&
           endAt(start, days) + ClockLead(homeHours) <= LastCalendarMinute;
}

std::string datesProblem(DateTime startDate, std::int64_t days, double homeHours,
                         DateTime firstStart)
{
    if (datesShown(startDate, days, homeHours, firstStart))
        return {};
    const std::string calendar = "the dates the program can show, " +
                                 calendarText(FirstCalendarDay) + " to " +
                                 calendarText(LastCalendarDay) + ".";
    const DateTime first = std::max(firstStart, FirstScheduleStart(homeHours));
    const DateTime lastStart = LastScheduleStart(days, homeHours);
    if (days < 0 || !std::isfinite(first) || !std::isfinite(lastStart) || lastStart < first)
        return "A schedule of " + daysText(days) +
               " cannot start on any date: its base, local and Zulu times would not fit in " +
               calendar;
    // A typed start before the first one that can be typed is on the
    // calendar, but its dates would not be shown.
    if (firstStart > FirstScheduleStart(homeHours) && std::isfinite(startDate) &&
        LinearDays(startDate) >= FirstCalendarDay && LinearDays(startDate) < firstStart)
        return "A starting date of " + calendarText(startDate) +
               " cannot be typed: the graph's day labels, the schedule information box and the "
               "header lines of the Tabular View show a schedule's dates only when it starts on " +
               calendarText(firstStart) + " or later. A schedule of " + daysText(days) +
               " can be given a starting date from " + calendarText(first) + " to " +
               calendarText(lastStart) + ".";
    std::string start;
    if (std::isnan(startDate))
        start = "on a date that is no number";
    else if (LinearDays(startDate) < FirstCalendarDay)
        start = "before " + calendarText(FirstCalendarDay);
    else if (LinearDays(startDate) >= LastCalendarDay + 1.0)
        start = "after " + calendarText(LastCalendarDay);
    else
        start = "on " + calendarText(startDate);
    return "A schedule of " + daysText(days) + " cannot start " + start +
           ": it can start on a date from " + calendarText(first) + " to " +
           calendarText(lastStart) +
           ", which keeps its base, local and Zulu times, in any time zone and with daylight "
           "saving time, within " +
           calendar;
}

} // namespace

double ClockLead(double homeHours)
{
    if (std::isnan(homeHours))
        return std::numeric_limits<double>::infinity();
    // Local time runs ahead by a waypoint's zone (up to 14 hours) less the
    // home zone, and an hour more in daylight saving time.
    return std::max(ClockLeadMinutes, (15 - homeHours) * 60);
}

double ClockLag(double homeHours)
{
    if (std::isnan(homeHours))
        return std::numeric_limits<double>::infinity();
    // Local time runs behind by the home zone less a waypoint's zone (down
    // to -14 hours).
    return std::max(ClockLagMinutes, (homeHours + 14) * 60);
}

bool ScheduleDatesShown(DateTime startDate, std::int64_t days, double homeHours)
{
    return datesShown(startDate, days, homeHours, FirstCalendarDay);
}

bool TypedStartShown(DateTime startDate, std::int64_t days, double homeHours)
{
    return datesShown(startDate, days, homeHours, FirstTypedStart);
}

DateTime FirstScheduleStart(double homeHours)
{
    return std::ceil((FirstCalendarMinute + static_cast<double>(LeadIn) + ClockLag(homeHours)) /
                     MinutesPerDay);
}

DateTime LastScheduleStart(std::int64_t days, double homeHours)
{
    return std::floor((LastCalendarMinute - ClockLead(homeHours)) / MinutesPerDay) -
           static_cast<double>(days);
}

std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days, double homeHours)
{
    return datesProblem(startDate, days, homeHours, FirstCalendarDay);
}

std::string TypedStartProblem(DateTime startDate, std::int64_t days, double homeHours)
{
    return datesProblem(startDate, days, homeHours, FirstTypedStart);
}

bool MinuteDatesShown(DateTime startDate, std::int64_t days, std::int64_t minute, double homeHours)
{
    if (!std::isfinite(startDate))
        return false;
    const std::int64_t afterLast = LeadIn + days * 1440 + 1; // MaxE + 1
    if (days >= 0 && minute >= 1 && minute <= afterLast)
        return true;
    const double at = baseMinutes(startDate, minute);
    return at - ClockLag(homeHours) >= FirstCalendarMinute &&
           at + ClockLead(homeHours) <= LastCalendarMinute;
}

std::string MinuteDateText(DateTime startDate, std::int64_t minute)
{
    const double at = baseMinutes(startDate, minute);
    if (std::isnan(at))
        return "on a date that is no number";
    if (at < FirstCalendarDay * MinutesPerDay)
        return "before " + calendarText(FirstCalendarDay);
    if (at > LastCalendarMinute)
        return "after " + calendarText(LastCalendarDay);
    return "on " + FormatDateTime(MinutesToDateTime(static_cast<std::int64_t>(std::floor(at))),
                                  "MM/dd/yyyy HH:mm");
}

} // namespace quav
