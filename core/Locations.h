#pragma once

// The location tables (cities.txt with three-letter codes, bases.txt with
// four-letter codes) in the shared data folder, the lookup of a place by code
// or position, the addition of a place to its file, and the degree-and-minute
// text of a coordinate. The tables live in AppState (CityTable, BaseTable).
//
// Location file: CR LF lines; line 1 is a header (skipped because it holds
// "Zulu_offset"); "*" starts a comment; data rows are
//   name,code,DDMMN,DDDMMW,zulu delta
// separated by commas (semicolons and tabs also separate when reading).
// Each line is read on its own as a line of a text file (DecodeText): as
// UTF-8 where its bytes are well-formed UTF-8 (a row typed in a text editor
// or added by an earlier build), else as code page 1252. A new row is
// written in code page 1252, what the page lacks as the nearest letters (in
// UTF-8 when its 1252 bytes would read back as UTF-8);
// codes are counted in characters and looked up as given, or in that form
// in a table where no row holds the code as given. When a row is
// added, the comment lines stay at the top under the header and the other
// lines are kept in the one text order (TextOrderKey).

#include "core/AppState.h"

#include <cstdint>
#include <string>

namespace quav {

// Makes sure the shared data folder holds both location files, copying them
// from the program folder when missing.
void CheckSharedData(AppState &app);

// Reads "cities.txt" or "bases.txt" from the shared data folder into its
// table; returns the number of rows (0 and the table kept when none).
std::int16_t ReadLocFile(AppState &app, const std::string &fileName);

namespace PublicStuff {

// Looks AppState::CurrentLocation up by code and position; fills its Name,
// Code and ZuluDelta and returns "name - code" (see Locations.cpp). Only
// the dialogs that work on CurrentLocation (the location, event, schedule
// properties and import dialogs) call it.
std::string GetLocationName(AppState &app);

// The same lookup on a record of the caller's own: `place` holds the
// position, code and zone to look up and gets the name, code and zone
// found. `fromConverter` says whether the place belongs to a schedule of
// the outside schedule writer, whose places are known by their codes. Code
// that names a place for a schedule, an event or a file uses this, so that
// it never disturbs the record a dialog is working on.
std::string LookUpPlace(AppState &app, LocationRecord &place, bool fromConverter);

// A location code as the lookup of a place at (lat, lon) should take it: a
// base's code counts only while the position lies at that base. The lookup
// finds a base by its code wherever the position lies, so a code left from
// a place the position has since moved away from would name that place.
// Codes no base table row has are kept.
std::string PlaceCodeAt(const AppState &app, const std::string &code, double lat, double lon);

// Adds CurrentLocation (or `place`) as a row to cities.txt (a code of three
// characters) or bases.txt, rewrites the file (its comment lines at the
// top, the other lines sorted) and reloads its table.
void AddLocationToFile(AppState &app);
void AddLocationToFile(AppState &app, LocationRecord &place);

// A latitude within +-90 and a longitude within +-180 degrees, each a
// finite number.
bool LatitudeOnTheGlobe(double lat);
bool LongitudeOnTheGlobe(double lon);
bool OnTheGlobe(double lat, double lon);

// The furthest a place's zone lies from Zulu time, in hours: the location
// dialog takes no more, and the dates of a schedule are checked for zones up
// to it (ClockLeadMinutes).
inline constexpr double MostZuluHours = 14;

// A zulu delta as stored (hours, or hundredths of an hour when its
// magnitude exceeds 49) in hours.
double StoredZuluHours(double stored);

// A stored zulu delta that is a number and lies within MostZuluHours hours.
bool ZoneOnTheGlobe(double stored);

// A zone in hours that a place can be given: a number within MostZuluHours
// hours of Zulu time, either whole or at least half an hour from Zulu time.
// A fraction is kept in hundredths of an hour, and hundredths of 49 or less
// would read back as whole hours (0.3 hours kept as 30 reads as 30 hours).
bool ZoneHoursKept(double hours);

// The same for a stored zulu delta (hours, or hundredths by the rule).
bool ZoneKept(double stored);

// Why the zone typed as `typed` in the location dialog cannot be kept, as a
// sentence naming what the box takes; empty when it can. The box takes a
// plain number of hours (blanks around it, a sign, a point and at most two
// decimals, as hundredths are what a fraction is kept in) that
// ZoneHoursKept accepts: no comma, exponent or other character.
std::string ZoneTypedProblem(const std::string &typed);

// The zone such a typed text is kept as: hours when typed without a point,
// hundredths of an hour when typed with one (5 as 5, 5.0 as 500, 5.55 as
// 555). Only for texts ZoneTypedProblem accepts.
float StoredZoneTyped(const std::string &typed);

// A stored zulu delta as the location dialog and the schedule properties
// show it: its hours to the hundredth, so that the text shown is one the
// box takes and reads back as shown.
std::string ZoneText(double stored);

// The zone the location dialog proposes for a place no table knows: the
// longitude's hours in tenths, moved to the nearer of 0 and half an hour
// when that would lie under half an hour from Zulu time, so that every
// proposal is one the dialog keeps.
std::string ProposedZoneText(double lon);

// Whole degrees, whole minutes and hemisphere letter of a coordinate; the
// minutes are rounded (a half up) and a rounded 60 carries into the degrees.
// Every degrees-and-minutes text on screen and on paper comes from here.
void DegreesToDM(double value, bool isLatitude, std::string &degrees, std::string &minutes,
                 std::string &hemisphere);

// The degree sign in the program's texts (UTF-8, as the windows show text).
inline constexpr const char *DegreeSign = "\xC2\xB0";

// "38° 52' N": whole degrees, the degree sign, a blank, whole minutes, an
// apostrophe, a blank and the hemisphere letter (DegreesToDM).
std::string DegreesMinutesText(double value, bool isLatitude);

// A row of a location file as written: fields joined by "," with the
// coordinates as DDMM[NS] and DDDMM[EW].
std::string LocationFileRow(const LocationRecord &place);

} // namespace PublicStuff

} // namespace quav
