#include "core/EventPlace.h"

#include "core/Locations.h"

namespace quav {

void PlaceEventAt(EventRecord &event, double lat, double lon)
{
    if (event.Lat == lat && event.Lon == lon)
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
