#pragma once

// Whether a schedule's minutes fall on dates the program can show. Every
// date of a schedule is counted from its start date, and the calendar ends
// at 1 January 100 and 31 December 9999: minutes beyond would all be shown
// as the calendar's last (or first) second, so a schedule that reaches past
// either end is refused wherever one is made or read.

#include "core/Records.h"

#include <cstdint>
#include <string>

namespace quav {

// True when every minute of a schedule of `days` days from `startDate`, the
// three lead-in days before it included, falls on a date from 1 January 100
// to 31 December 9999. Not-a-number and infinite starts are never shown.
bool ScheduleDatesShown(DateTime startDate, std::int64_t days);

// Why such a schedule cannot be shown, as one sentence for the user; empty
// when it can.
std::string ScheduleDatesProblem(DateTime startDate, std::int64_t days);

} // namespace quav
