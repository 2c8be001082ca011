#pragma once

// Whether a schedule's minutes fall on dates the program can show. Every
// date of a schedule is counted from its start date, and the calendar runs
// from 1 January 100 to 31 December 9999: a time beyond either end would be
// shown as the calendar's first or last second, so a schedule whose base,
// local or Zulu times could reach past either end is refused wherever one is
// made or read. Both ends leave the same room: as far as the clocks of a
// minute can run behind its base standard time at the start, and ahead of
// it at the end.

#include "core/Convert.h"
#include "core/Records.h"

#include <cstdint>
#include <string>

namespace quav {

// The earliest start date that can be typed for a schedule: 31 December
// 1899. A start of 0 marks a window without dates, and the graph's day
// labels, the schedule information box and the header lines of the minute
// table show a schedule's dates only for a later start (the other tables and
// windows show them for any start).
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

// The same for a schedule whose home zone lies `homeHours` from Zulu time.
// Within 14 hours they are the two above, whatever the zone, so that a home
// zone changed later needs no new check. A home zone further out, which
// files may hold, moves Zulu and local time further: the room grows with it.
// A zone that is no number leaves no room at all (the result is infinite).
double ClockLead(double homeHours);
double ClockLag(double homeHours);

// True when a stored schedule of `days` days, at home `homeHours` from Zulu
// time, can start on `startDate`: every clock of every minute from the
// start of its lead-in, ClockLag behind, to the end of its last day,
// ClockLead ahead, stays within 1 January 100 00:00 and 31 December 9999
// 23:59. Starts that are no number or infinite never fit.
bool ScheduleDatesShown(DateTime startDate, std::int64_t days, double homeHours);

// The same for a start typed for a schedule, which lies on FirstTypedStart
// or after it.
bool TypedStartShown(DateTime startDate, std::int64_t days, double homeHours);

// The first whole day a stored schedule can start on: three lead-in days and
// ClockLag after the calendar's first day.
DateTime FirstScheduleStart(double homeHours);

// The last whole day a schedule of `days` days can start on (below the
// earliest start when it is too long for any start).
DateTime LastScheduleStart(std::int64_t days, double homeHours);

// Why such a stored schedule, or a schedule with such a typed start, cannot
// be shown, for the user: the start dates it can have and the reason, the
// calendar or, for a typed start before FirstTypedStart, the displays that
// show dates only from then on; empty when it can.
std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days, double homeHours);
std::string TypedStartProblem(DateTime startDate, std::int64_t days, double homeHours);

// True when minute `minute` of a schedule of `days` days starting on
// `startDate` at home `homeHours` from Zulu time (whose own dates
// ScheduleDatesShown accepts) falls on dates the program can show. The
// schedule's own minutes 1..MaxE + 1 always do: its start date was checked
// for them. A minute outside them, such as an event's before the start or
// after the end, does when its base, local and Zulu times, in any time zone
// and with daylight saving time (ClockLag behind to ClockLead ahead of its
// base standard time), stay within 1 January 100 00:00 and 31 December 9999
// 23:59.
bool MinuteDatesShown(DateTime startDate, std::int64_t days, std::int64_t minute, double homeHours);

// Where such a minute lies on the base clock, as the user reads it: "before
// 01/01/0100", "after 12/31/9999", "on 03/25/6107 02:06" (or "on a date that
// is no number").
std::string MinuteDateText(DateTime startDate, std::int64_t minute);

} // namespace quav
