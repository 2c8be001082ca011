#pragma once

// The location tables read from cities.txt and bases.txt (core/Locations.h)
// and the location records the dialogs exchange: one part of the
// application state.

#include "core/Records.h"

#include <cstdint>
#include <vector>

namespace quav {

struct LocationTables
{
    std::vector<LocationRecord> CityTable;
    std::vector<LocationRecord> BaseTable;
    std::int16_t CityCount = 0;
    std::int16_t BaseCount = 0;
    // The location dialog's list choice LocList: -1 neither chosen yet,
    // 0 Cities, 1 Bases. The lookup reads it.
    std::int16_t LocListChoice = -1;
    // The place the location dialog works on, in place: each dialog that
    // shows the location dialog (schedule properties, event, import options)
    // fills it from what it edits before, and takes it back after. Nothing
    // else reads it: a place looked up for a schedule, an event or a file
    // is looked up on a record of its own (PublicStuff::LookUpPlace).
    LocationRecord CurrentLocation;
    LocationRecord DefaultLocation;
    // The place the import options dialog chose for the schedules it
    // imports; the imports read it, only that dialog writes it.
    LocationRecord ImportLocation;
};

} // namespace quav
