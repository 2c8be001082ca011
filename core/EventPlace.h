#pragma once

// Where an event lies and what its place is called. An event's location
// code and place texts name the place it lay at when it was given them: they
// go when the event comes to lie at another place, whoever puts it there,
// and a base's code counts only while the event lies at that base
// (PlaceCodeAt).

#include "core/AppState.h"
#include "core/Records.h"

#include <string>

namespace quav {

// True when two positions are one place. A position passes through single
// precision on some of its ways (the header's, and the track that starts
// from it), which moves it by far less than this; any position typed or
// picked (a minute of arc is 1/60 degree) or met a minute further along a
// route lies farther off.
bool SamePlace(double lat1, double lon1, double lat2, double lon2);

// Puts an event at (lat, lon): a position the planner typed or picked, or
// the track's at its minute (the planner chose another minute, or the route
// or the home changed under it). When that is another place, the location
// code and the place texts (LocationIdent, LocationName) go with the old
// position, since they name where the event no longer lies. At the same
// place nothing changes, the event's own figures included.
void PlaceEventAt(EventRecord &event, double lat, double lon);

// Looks the event's own place up now, on `place` (never on
// AppState::CurrentLocation): its position, zone and code, the code only
// while the event lies at the place it names (PlaceCodeAt). `place` gets the
// name, code and zone the tables give; the result is the display text.
// `fromConverter` is the event's schedule's own flag (Schedule::XTW).
std::string LookUpEventPlace(AppState &app, const EventRecord &event, bool fromConverter,
                             LocationRecord &place);

// The same when only the text is wanted.
std::string EventPlaceText(AppState &app, const EventRecord &event, bool fromConverter);

// The code the event's place is looked up with: its own, while it lies at
// the place that code names.
std::string EventPlaceCode(const AppState &app, const EventRecord &event, bool fromConverter);

} // namespace quav
