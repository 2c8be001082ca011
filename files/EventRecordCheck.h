#pragma once

// The check every reader makes of the event records a file brings into a
// schedule, before the schedule takes any of them: opening a binary or an
// XML schedule file, and importing the events of another schedule file.
// The records are checked as a file's header is: a value that the program
// cannot show or work with refuses the whole file, with a message that names
// the event and the value. Events before the start or after the end of the
// schedule are kept; files hold them.

#include "core/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quav::files {

// Why event `number` (its place among the file's events, from 1) cannot be
// taken into a schedule of `days` days from `startDate`, at home `homeHours`
// from Zulu time, when it stands at minute `minute` there, as one sentence
// for the user; empty when it can.
// Refused are:
// - a minute whose base, local or Zulu date, in any time zone and with
//   daylight saving time, lies off the calendar (MinuteDatesShown);
// - a latitude beyond 90 or a longitude beyond 180 degrees, or one that is
//   no finite number (the location dialog takes no more);
// - a zulu delta more than 14 hours from Zulu time by the hundredths rule,
//   or one that is no finite number (likewise).
// The minute is 64 bits so a reader can check a minute before it is known
// to fit an index.
std::string EventRecordProblem(std::size_t number, const EventRecord &event, std::int64_t minute,
                               DateTime startDate, std::int64_t days, double homeHours);

// The first problem of events 1..n of a list as the schedule of `header`
// holds them (at their own MinuteIndex); empty when there is none.
std::string EventRecordsProblem(const std::vector<EventRecord> &events,
                                const ScheduleHeader &header);

} // namespace quav::files
