#include "files/OldEvents.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"

#include <string>

namespace quav::files {

EventRecord OldEventFields(const OldEventRecord &old)
{
    EventRecord e;
    e.EventType = old.EventKind;
    e.MinuteIndex = old.MinuteIndex;
    e.Description = old.Description;
    e.DrugText = std::to_string(old.DrugNumber);
    e.Dose = old.Dose;
    e.Lat = old.Lat;
    e.Lon = old.Lon;
    return e;
}

void LookUpOldEventPlace(AppState &app, EventRecord &e)
{
    LocationRecord loc;
    loc.Lat = e.Lat;
    loc.Lon = e.Lon;
    // A place the tables do not know, or know as unknown, gets the zone of
    // its longitude (never what an earlier lookup left).
    const float longitudeZone = static_cast<float>(e.Lon / 15);
    loc.ZuluDelta = longitudeZone;
    // A binary schedule file never comes from the outside schedule writer:
    // its places are found by position.
    const std::string found = PublicStuff::LookUpPlace(app, loc, false);
    if (ToLower(found).find("unknown") != std::string::npos)
        loc.ZuluDelta = longitudeZone;
    e.ZuluDelta = loc.ZuluDelta;
    e.LocCode = loc.Code;
}

} // namespace quav::files
