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
    LocationRecord CurrentLocation;
    LocationRecord DefaultLocation;
};

} // namespace quav
