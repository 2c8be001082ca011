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
    LocationRecord &loc = app.CurrentLocation;
    loc.Lat = e.Lat;
    loc.Lon = e.Lon;
    loc.Code = "";
    loc.Name = "";
    const std::string found = PublicStuff::GetLocationName(app);
    if (ToLower(found).find("unknown") != std::string::npos)
        loc.ZuluDelta = static_cast<float>(e.Lon / 15);
    e.ZuluDelta = loc.ZuluDelta;
    e.LocCode = loc.Code;
}

} // namespace quav::files
