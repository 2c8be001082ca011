#include "files/XmlCoordinates.h"

#include "core/Convert.h"
#include "core/EventPlace.h"

#include <cmath>

namespace quav::files {

namespace {

// One coordinate as the reader gives it back, signed as the value.
double withSign(double value, double size)
{
    return value < 0 ? -size : size;
}

// The coordinate written by this program and read back.
double writtenAndRead(double value)
{
    std::string degrees, minutes;
    DegreesAndMinutes(value, degrees, minutes);
    return withSign(value, EventDegreesAsRead(degrees, minutes, "0"));
}

// The coordinate as it stands read back: the home position is summed in
// single precision as an event's is, unrounded, so an event written with
// the same attributes is this sum rounded.
double readAsItStands(double value)
{
    const float sum = static_cast<float>(std::fabs(value));
    return withSign(value, static_cast<float>(RoundHalfEven(sum, 2)));
}

} // namespace

void DegreesAndMinutes(double value, std::string &degrees, std::string &minutes)
{
    const double a = std::fabs(value);
    const double whole = std::floor(a);
    degrees = GeneralText(static_cast<long long>(whole));
    minutes = FormatNumber((a - whole) * 60.0, "00");
}

double EventDegreesAsRead(const std::string &degrees, const std::string &minutes,
                          const std::string &seconds)
{
    const float sum = static_cast<float>(Val(degrees)) + static_cast<float>(Val(minutes)) / 60.0f +
                      static_cast<float>(Val(seconds)) / 3600.0f;
    return static_cast<float>(RoundHalfEven(sum, 2));
}

bool PlaceHeldAsRead(double heldLat, double heldLon, double lat, double lon)
{
    return SamePlace(heldLat, heldLon, writtenAndRead(lat), writtenAndRead(lon)) ||
           SamePlace(heldLat, heldLon, readAsItStands(lat), readAsItStands(lon));
}

bool EventHeldAsRead(const EventRecord &event, double lat, double lon)
{
    return PlaceHeldAsRead(event.Lat, event.Lon, lat, lon);
}

} // namespace quav::files
