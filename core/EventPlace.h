#pragma once

// Where an event lies and what its place is called. An event's location
// code and place texts name the place it lay at when it was given them; the
// lookup finds a base by its code wherever the event lies, so a code is
// kept only while the event stays where it was.

#include "core/AppState.h"
#include "core/Records.h"

#include <string>

namespace quav {

// Moves an event to (lat, lon). When the position changes, the location
// code and the place texts (LocationIdent, LocationName) go with the old
// position; an event put where it already lies keeps them.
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
