/*
 * Gives events without a description a name made of their kind and a running number. The counts
 * belong to the caller and are raised but never reset here, so passing the same counts with a
 * second list continues the numbering.
 */
#include "files/EventNames.h"

#include "core/Convert.h"

#include <cstdlib>
#include <string>

namespace quav::files {

void NameUnnamedEvents(std::vector<EventRecord> &events, UnnamedEventCounts &counts)
{
    for (EventRecord &e : events) {
        // An event that already has a description raises no count.
        if (!e.Description.text().empty())
            continue;
        std::string name;
        // The sign is dropped, so a type and its negative share one name and one count.
        switch (std::abs(static_cast<int>(e.EventType))) {
        case EventKind::TimeZoneChange:
            counts.timezone = AddInt16(counts.timezone, 1);
            name = "Timezone event " + std::to_string(counts.timezone);
            break;
        case EventKind::DrugAdministration:
            counts.drug = AddInt16(counts.drug, 1);
            name = "Drug event " + std::to_string(counts.drug);
            break;
        case EventKind::Critical:
            counts.critical = AddInt16(counts.critical, 1);
            name = "Critical event " + std::to_string(counts.critical);
            break;
        case EventKind::Waypoint:
            counts.waypoints = AddInt16(counts.waypoints, 1);
            name = "Waypoint " + std::to_string(counts.waypoints);
            break;
        default:
            continue; // no kind to name it after
        }
        e.Description = name;
    }
}

} // namespace quav::files
