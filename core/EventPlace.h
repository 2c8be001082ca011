#pragma once

// Where an event lies and what its place is called. An event's location
// code and place texts name the place it lay at when it was given them: they
// go when the planner moves the event, and a base's code counts only while
// the event lies at that base (PlaceCodeAt).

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

// The planner moves an event to (lat, lon): a position typed or picked, or
// the track's at another minute. When that is another place, the location
// code and the place texts (LocationIdent, LocationName) go with the old
// position. At the same place nothing changes, the event's own figures
// included.
void PlaceEventAt(EventRecord &event, double lat, double lon);

// The track puts an event at (lat, lon) (a schedule read, the route
// changed): the event takes the position when it is another place, and
// keeps its code and place texts, which the planner gave it or the file
// brought; nobody moved the event.
void TrackEventAt(EventRecord &event, double lat, double lon);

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
