#pragma once

// Whether a schedule's minutes fall on dates the program can show. Every
// date of a schedule is counted from its start date, and the calendar ends
// at 1 January 100 and 31 December 9999: a time beyond would be shown as the
// calendar's last (or first) second, so a schedule whose base, local or Zulu
// times could reach past either end is refused wherever one is made or read.

#include "core/Records.h"

#include <cstdint>
#include <string>

namespace quav {

// The earliest start date: 31 December 1899. A start date of 0 (30 December
// 1899) marks a window that holds no schedule yet, and the graph, the tables
// and the information box show a schedule's dates only when its start lies
// after that day.
constexpr DateTime FirstScheduleStart = 1.0;

// How far the clocks of a minute may run ahead of its base standard time.
// Zones are at most 14 hours from Zulu (the location dialog takes no more),
// so Zulu time is at most 14 hours ahead; local time is base standard time
// moved by a waypoint's zone less the home zone, so up to 28 hours ahead,
// and daylight saving time adds an hour to base and local time.
constexpr double ClockLeadMinutes = (28 + 1) * 60;

// True when a schedule of `days` days can start on `startDate`: the start
// lies on FirstScheduleStart or after it, and every clock of every minute up
// to the end of the last day, with ClockLeadMinutes to spare, stays at or
// before 31 December 9999 23:59. Not-a-number and infinite starts never fit.
bool ScheduleDatesShown(DateTime startDate, std::int64_t days);

// The last whole day a schedule of `days` days can start on (below
// FirstScheduleStart when it is too long for any start).
DateTime LastScheduleStart(std::int64_t days);

// Why such a schedule cannot be shown, as one sentence for the user that
// names the start dates it can have and the calendar; empty when it can.
std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days);

} // namespace quav
