#pragma once

// Coordinates in an XML schedule file. The writer gives whole degrees and
// whole minutes (seconds always 0); the reader holds an event's coordinate
// to hundredths of a degree, in single precision, while it holds the home
// position unrounded. So an event that lay where the track puts it comes
// back from a file up to half a hundredth of a degree off the track, which
// is no move (PlaceHeldAsRead).

#include "core/Records.h"

#include <string>

namespace quav::files {

// Whole degrees of the absolute value and the dropped fraction in whole
// minutes, as the writer writes them (at least two digits; 40.9999 gives 40
// and 60).
void DegreesAndMinutes(double value, std::string &degrees, std::string &minutes);

// An event's coordinate as the reader holds it, from the texts of its
// Degrees, Minutes and Seconds: summed in single precision and rounded to
// hundredths of a degree as a single-precision value (halves to even). The
// sign is the direction's, which the caller applies.
double EventDegreesAsRead(const std::string &degrees, const std::string &minutes,
                          const std::string &seconds);

// True when an event the reader holds at (heldLat, heldLon) is one a file
// placed at (lat, lon): that position as this program writes it, or as it
// stands to the second (another writer's, or the file's home position that
// the track starts from), comes back from the reader at the same place.
bool PlaceHeldAsRead(double heldLat, double heldLon, double lat, double lon);

// The same for an event just read from an XML file, which stands at the
// track's place (lat, lon) of its minute when the file placed it there
// (Schedule::GetDaylight's StandsAtTrack).
bool EventHeldAsRead(const EventRecord &event, double lat, double lon);

} // namespace quav::files
