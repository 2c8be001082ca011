#pragma once

// Names for the events of a binary schedule file that carry no description.
// A file may hold such events (the record's description is simply blank);
// whoever takes its events, opening the file or importing them, names them
// the same way, so they arrive as the planner sees them in that file.

#include "core/Records.h"

#include <cstdint>
#include <vector>

namespace quav::files {

// How many unnamed events of each kind were named so far.
struct UnnamedEventCounts
{
    std::int16_t timezone = 0;
    std::int16_t drug = 0;
    std::int16_t critical = 0;
    std::int16_t waypoints = 0;
};

// Each event whose description is blank, in list order, is named after its
// kind and its number among the unnamed events of that kind: "Timezone event
// n", "Drug event n", "Critical event n", "Waypoint n", each count raised by
// one before use. An event of no known kind stays as it is. Throws
// std::overflow_error when a count passes 32767.
void NameUnnamedEvents(std::vector<EventRecord> &events, UnnamedEventCounts &counts);

} // namespace quav::files
