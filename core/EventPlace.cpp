#include "core/EventPlace.h"

#include "core/Locations.h"

#include <cmath>

namespace quav {

namespace {

// A ten-thousandth of a degree is some 11 metres: far above the rounding of
// a position held in single precision (under a hundred-thousandth of a
// degree at 180), far below a minute of arc.
constexpr double SamePlaceDegrees = 1e-4;

} // namespace

bool SamePlace(double lat1, double lon1, double lat2, double lon2)
{
    double dLon = std::fabs(lon1 - lon2);
    // 180 E and 180 W are one meridian.
    if (dLon > 180)
        dLon = 360 - dLon;
    return std::fabs(lat1 - lat2) <= SamePlaceDegrees && dLon <= SamePlaceDegrees;
}

void PlaceEventAt(EventRecord &event, double lat, double lon)
{
    if (SamePlace(event.Lat, event.Lon, lat, lon))
        return;
    event.Lat = lat;
    event.Lon = lon;
    event.LocCode = std::string();
    event.LocationIdent = std::string();
    event.LocationName = std::string();
}

std::string EventPlaceCode(const AppState &app, const EventRecord &event, bool fromConverter)
{
    // The outside schedule writer's places are known by their codes alone.
    if (fromConverter)
        return event.LocCode.text();
    return PublicStuff::PlaceCodeAt(app, event.LocCode.text(), event.Lat, event.Lon);
}

std::string LookUpEventPlace(AppState &app, const EventRecord &event, bool fromConverter,
                             LocationRecord &place)
{
    place = LocationRecord{};
    place.Lat = event.Lat;
    place.Lon = event.Lon;
    place.ZuluDelta = event.ZuluDelta;
    place.Code = EventPlaceCode(app, event, fromConverter);
    return PublicStuff::LookUpPlace(app, place, fromConverter);
}

std::string EventPlaceText(AppState &app, const EventRecord &event, bool fromConverter)
{
    LocationRecord place;
    return LookUpEventPlace(app, event, fromConverter, place);
}

} // namespace quav
