// Coordinates in an XML schedule file: written in whole minutes, an event's
// read back to hundredths of a degree; and whether an event the reader holds
// at a position lies where the track puts it, to the file's precision.

#include "files/XmlCoordinates.h"

#include "core/DaylightSchedule.h"

#include <gtest/gtest.h>

#include <string>

namespace quav::files {
namespace {

double single(double v)
{
    return static_cast<float>(v);
}

TEST(XmlCoordinates, WrittenInWholeMinutesAndReadToHundredths)
{
    const struct
    {
        double value;
        const char *degrees, *minutes;
        double read; // what the reader makes of the written texts
    } cases[] = {
        {50 + 2 / 60.0, "50", "02", 50.03},                               // 50.0333 rounds to 50.03
        {-(0 + 27 / 60.0), "0", "27", 0.45}, {45.107, "45", "06", 45.10}, // 6.42' is written 06
        {40.9999, "40", "60", 41.0},         {38.5, "38", "30", 38.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        std::string degrees, minutes;
        DegreesAndMinutes(c.value, degrees, minutes);
        EXPECT_EQ(degrees, c.degrees);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(EventDegreesAsRead(degrees, minutes, "0"), single(c.read));
    }
    // Seconds count too: 36" is a hundredth of a degree.
    EXPECT_EQ(EventDegreesAsRead("10", "0", "36"), single(10.01));
}

TEST(XmlCoordinates, AnEventHeldAsReadLiesWhereTheTrackPutsIt)
{
    // The home positions the track starts from, as the reader holds them.
    const double frankfurtLat = single(50 + 2 / 60.0), frankfurtLon = single(8 + 34 / 60.0);
    const double sydneyLat = single(-(33 + 52 / 60.0)), sydneyLon = single(151 + 12 / 60.0);
    const struct
    {
        const char *what;
        double heldLat, heldLon; // the event as the reader holds it
        double lat, lon;         // where the track puts it
        bool same;
    } cases[] = {
        {"at home, written with the home's attributes", 50.03, 8.57, frankfurtLat, frankfurtLon,
         true},
        {"south and west of nought", -33.87, 151.2, sydneyLat, sydneyLon, true},
        {"the track's own position", 50.03, 8.57, 50.03, 8.57, true},
        // 45.107 is written 45 06' and read 45.10; given to the second it
        // reads 45.11.
        {"written in whole minutes by this program", 45.10, 8.57, 45.107, frankfurtLon, true},
        {"given to the second by another writer", 45.11, 8.57, 45.107, frankfurtLon, true},
        {"a hundredth of a degree off both", 45.12, 8.57, 45.107, frankfurtLon, false},
        {"a minute of arc north of home", 50.05, 8.57, frankfurtLat, frankfurtLon, false},
        {"at Frankfurt, the track at London", 50.03, 8.57, 51 + 28 / 60.0, -(27 / 60.0), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceHeldAsRead(single(c.heldLat), single(c.heldLon), c.lat, c.lon), c.same);
    }
}

// An event just read from a file keeps its code and place texts through the
// first track while the file holds it at the track's place: its
// coordinates to hundredths of a degree (50.03 and 8.57 against the track's
// 50.03333 and 8.56667), the home it starts from unrounded in single
// precision. Frankfurt lies at 50 02' N 8 34' E, Dover AFB at 39 08' N
// 75 28' W; the event is at minute 6000, a waypoint (when there is one) at
// 5000.
TEST(XmlCoordinates, AnEventReadAtTheTracksPlaceKeepsItsCodeThroughTheTrack)
{
    const double frankfurtLat = 50 + 2 / 60.0, frankfurtLon = 8 + 34 / 60.0;
    const double doverLat = 39 + 8 / 60.0, doverLon = -(75 + 28 / 60.0);
    const test::CodedEventCase cases[] = {
        {"read from a file at its home", single(frankfurtLat), single(frankfurtLon), 0, 0, 0, 50.03,
         8.57, true},
        {"read from a file at Dover AFB, its home", single(doverLat), single(doverLon), 0, 0, 0,
         39.13, -75.47, true},
        {"read from a file, a waypoint at London before it", single(frankfurtLat),
         single(frankfurtLon), 5000, 51.47, -0.45, 50.03, 8.57, false},
        {"read from a file a hundredth of a degree off its home", single(frankfurtLat),
         single(frankfurtLon), 0, 0, 0, 50.04, 8.57, false},
    };
    for (const test::CodedEventCase &c : cases)
        test::ExpectCodedEventOnTrack(c, EventHeldAsRead);
}

} // namespace
} // namespace quav::files
