// An event's place: a move to another place leaves the old place's code and
// texts behind, and a position rounded on its way (held in single precision)
// is no move at all. The track's placements are in DaylightTest and
// PublicStuffTest.

#include "core/EventPlace.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

EventRecord CodedAt(double lat, double lon)
{
    EventRecord e;
    e.Lat = lat;
    e.Lon = lon;
    e.LocCode = "FRA";
    e.LocationIdent = "FRANKFURT - FRA";
    e.LocationName = "Frankfurt Main";
    return e;
}

bool Named(const EventRecord &e)
{
    return e.LocCode.text() == "FRA" && e.LocationIdent.text() == "FRANKFURT - FRA" &&
           e.LocationName.text() == "Frankfurt Main";
}

TEST(EventPlace, ARoundingOfThePlaceIsNoMoveAndAnyOtherPositionIs)
{
    // Frankfurt, 50 02' N 8 34' E, as a file gives it.
    const double lat = 50 + 2 / 60.0;
    const double lon = 8 + 34 / 60.0;
    struct Case
    {
        const char *what;
        double lat, lon;
        bool same;
    };
    const Case cases[] = {
        {"the very position", lat, lon, true},
        {"held in single precision", static_cast<double>(static_cast<float>(lat)),
         static_cast<double>(static_cast<float>(lon)), true},
        {"a minute of arc north", lat + 1 / 60.0, lon, false},
        {"a minute of arc east", lat, lon + 1 / 60.0, false},
        {"a tenth of a minute south", lat - 0.1 / 60.0, lon, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SamePlace(lat, lon, c.lat, c.lon), c.same);

        EventRecord moved = CodedAt(lat, lon);
        PlaceEventAt(moved, c.lat, c.lon);
        EXPECT_EQ(Named(moved), c.same);
        // At the same place the event keeps its own figures, as the file gave them.
        EXPECT_DOUBLE_EQ(moved.Lat, c.same ? lat : c.lat);
        EXPECT_DOUBLE_EQ(moved.Lon, c.same ? lon : c.lon);
    }
    // The date line: 180 E and 180 W are one meridian.
    EXPECT_TRUE(SamePlace(10, 180, 10, -180));
    EXPECT_FALSE(SamePlace(10, 179.9, 10, -179.9));
}

} // namespace
} // namespace quav
