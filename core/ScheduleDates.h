#pragma once

// Whether a schedule's minutes fall on dates the program can show. Every
// date of a schedule is counted from its start date, and the calendar ends
// at 1 January 100 and 31 December 9999: a time beyond would be shown as the
// calendar's last (or first) second, so a schedule whose base, local or Zulu
// times could reach past either end is refused wherever one is made or read.

#include "core/Convert.h"
#include "core/Records.h"

#include <cstdint>
#include <string>

namespace quav {

// The earliest start a stored schedule can have, 4 January 100: its three
// lead-in days begin on the calendar's first day. Stored files may hold any
// start from there, a start of 0 (a schedule without dates) among them.
constexpr DateTime FirstStoredStart = FirstCalendarDay + LeadIn / 1440;

// The earliest start date that can be typed for a schedule: 31 December
// 1899. A start of 0 marks a window without dates, and the graph, the tables
// and the information box show a schedule's dates only for a later start.
constexpr DateTime FirstTypedStart = 1.0;

// How far the clocks of a minute may run ahead of its base standard time.
// Zones are at most 14 hours from Zulu (the location dialog takes no more),
// so Zulu time is at most 14 hours ahead; local time is base standard time
// moved by a waypoint's zone less the home zone, so up to 28 hours ahead,
// and daylight saving time adds an hour to base and local time.
constexpr double ClockLeadMinutes = (28 + 1) * 60;

// How far they may run behind it: Zulu time up to 14 hours, local time up to
// 28 (daylight saving time only ever adds).
constexpr double ClockLagMinutes = 28 * 60;

// True when a stored schedule of `days` days can start on `startDate`: the
// start lies on FirstStoredStart or after it, and every clock of every
// minute up to the end of the last day, with ClockLeadMinutes to spare,
// stays at or before 31 December 9999 23:59. Not-a-number and infinite
// starts never fit.
bool ScheduleDatesShown(DateTime startDate, std::int64_t days);

// The same for a start typed for a schedule, which lies on FirstTypedStart
// or after it.
bool TypedStartShown(DateTime startDate, std::int64_t days);

// The last whole day a schedule of `days` days can start on (below the
// earliest start when it is too long for any start).
DateTime LastScheduleStart(std::int64_t days);

// Why such a stored schedule, or a schedule with such a typed start, cannot
// be shown, as one sentence for the user that names the start dates it can
// have and the calendar; empty when it can.
std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days);
std::string TypedStartProblem(DateTime startDate, std::int64_t days);

// True when minute `minute` of a schedule of `days` days starting on
// `startDate` (whose own dates ScheduleDatesShown accepts) falls on dates the
// program can show. The schedule's own minutes 1..MaxE + 1 always do: its
// start date was checked for them. A minute outside them, such as an event's
// before the start or after the end, does when its base, local and Zulu
// times, in any time zone and with daylight saving time (ClockLagMinutes
// behind to ClockLeadMinutes ahead of its base standard time), stay within
// 1 January 100 00:00 and 31 December 9999 23:59.
bool MinuteDatesShown(DateTime startDate, std::int64_t days, std::int64_t minute);

// Where such a minute lies on the base clock, as the user reads it: "before
// 01/01/0100", "after 12/31/9999", "on 03/25/6107 02:06" (or "on a date that
// is no number").
std::string MinuteDateText(DateTime startDate, std::int64_t minute);

} // namespace quav
