#pragma once

// The texts of the small boxes and labels over a schedule's graph, apart
// from any widget: the interval readouts under the pointer, the event panel,
// the schedule and import information boxes. Lines are joined with CR LF
// where the text is one piece; the widgets show them as they come.

#include "core/Records.h"
#include "core/VbArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quav {

class Schedule;

// The minute under a pointer at x on the graph surface (x units per minute
// xInc), a half going to the even neighbour.
std::int32_t PointerMinute(double x, double xInc);

// The number (1-based) of the first interval of the list holding minute m;
// 0 when none, or when the list has no intervals (its first record starts
// before minute 1).
long IntervalUnder(const VbArray<IntervalRecord> &list, std::int32_t m);

// The readout of work interval i / sleep interval i of the schedule, in the
// time base in force. A part that cannot be built is left out.
std::string WorkIntervalText(Schedule &s, long i);
std::string SleepIntervalText(Schedule &s, long i);

// The lines of the event panel for event n (1..EventCount); none outside
// that range. Looks the place up (which may ask for a name), and takes the
// zulu delta the lookup found into the event.
std::vector<std::string> EventPanelLines(Schedule &s, std::int16_t n);

// The schedule information box (6 to 13 lines) and the import box (2 lines).
std::vector<std::string> SchedInfoLines(Schedule &s);
std::vector<std::string> ImportInfoLines(const Schedule &s);

} // namespace quav
