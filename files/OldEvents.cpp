#include "files/OldEvents.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"

#include <string>

namespace quav::files {

EventRecord ConvertOldEvent(AppState &app, const OldEventRecord &old)
{
    EventRecord e;
    e.EventType = old.EventKind;
    e.MinuteIndex = old.MinuteIndex;
    e.Description = old.Description;
    e.DrugText = std::to_string(old.DrugNumber);
    e.Dose = old.Dose;
    e.Lat = old.Lat;
    e.Lon = old.Lon;

    LocationRecord &loc = app.CurrentLocation;
    loc.Lat = old.Lat;
    loc.Lon = old.Lon;
    loc.Code = "";
    loc.Name = "";
    const std::string found = PublicStuff::GetLocationName(app);
    if (ToLower(found).find("unknown") != std::string::npos)
        loc.ZuluDelta = static_cast<float>(old.Lon / 15);
    e.ZuluDelta = loc.ZuluDelta;
    e.LocCode = loc.Code;
    return e;
}

} // namespace quav::files
