#pragma once

// A schedule of a few days for the position track and its light bits, and
// the check of an event coded for Frankfurt that the track puts at its
// minute, for events as core places them and as a file just read holds
// them alike.

#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "support/core/TestEvents.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace quav::test {

struct DaylightSchedule
{
    test::TestPlatform ui;
    AppState app{ui};
    Schedule s{app};

    DaylightSchedule(int days, DateTime start, double lat, double lon, std::int16_t zulu)
    {
        app.programFolder = ProgramFolder();
        test::LayOutDays(s, days, start);
        s.Header.Lat = lat;
        s.Header.Lon = lon;
        s.Header.ZuluDelta = zulu;
        s.Header.Version = 6;
        s.ZDelta = zulu;
    }

    EventRecord &add(std::int16_t type, std::int32_t minute, double lat, double lon)
    {
        return test::AppendEvent(s, type, minute, lat, lon);
    }

    bool daylight(std::int32_t m) const { return (s.Status[m] & Flag::Daylight) != 0; }
    bool light(std::int32_t m) const { return (s.Status[m] & Flag::Light) != 0; }
    // First and last minute of from..to with the bit set.
    std::pair<std::int32_t, std::int32_t> span(std::int32_t from, std::int32_t to,
                                               std::int16_t bit) const
    {
        std::int32_t first = 0, last = 0;
        for (std::int32_t m = from; m <= to; ++m)
            if (s.Status[m] & bit) {
                if (!first)
                    first = m;
                last = m;
            }
        return {first, last};
    }
};

// A critical event coded FRA at minute 6000 of a two-day schedule from
// 1 March 2004, with a waypoint (when there is one) before or after it.
struct CodedEventCase
{
    const char *what;
    double homeLat, homeLon;
    // A waypoint at minute `waypointMinute` (none at 0).
    std::int32_t waypointMinute;
    double waypointLat, waypointLon;
    // The event's stored position, where it lay when it was named.
    double eventLat, eventLon;
    bool kept;
};

// Lays the track with `standsAtTrack` and checks that the event keeps its
// code and place texts when `kept`, loses them otherwise, and lies where
// the track puts it.
inline void ExpectCodedEventOnTrack(const CodedEventCase &c,
                                    Schedule::StandsAtTrack standsAtTrack = nullptr)
{
    SCOPED_TRACE(c.what);
    DaylightSchedule d(2, DateSerial(2004, 3, 1), c.homeLat, c.homeLon, 1);
    const bool waypointBefore = c.waypointMinute > 0 && c.waypointMinute < 6000;
    if (waypointBefore)
        d.add(EventKind::Waypoint, c.waypointMinute, c.waypointLat, c.waypointLon);
    const long n = d.s.Header.EventCount + 1;
    EventRecord &e = d.add(EventKind::Critical, 6000, c.eventLat, c.eventLon);
    e.LocCode = "FRA";
    e.LocationIdent = "FRANKFURT - FRA";
    e.LocationName = "Frankfurt Main";
    if (c.waypointMinute > 6000)
        d.add(EventKind::Waypoint, c.waypointMinute, c.waypointLat, c.waypointLon);

    d.s.GetDaylight(standsAtTrack);

    const EventRecord &placed = d.s.Events[n];
    EXPECT_EQ(Trim(placed.LocCode.text()), c.kept ? "FRA" : "");
    EXPECT_EQ(Trim(placed.LocationIdent.text()), c.kept ? "FRANKFURT - FRA" : "");
    EXPECT_EQ(Trim(placed.LocationName.text()), c.kept ? "Frankfurt Main" : "");
    // The event lies where the track puts it, to within the rounding of
    // the place where it keeps its own figures.
    EXPECT_NEAR(placed.Lat, d.s.LatTrack[6000], 0.005 + 1e-6);
    EXPECT_NEAR(placed.Lon, d.s.LonTrack[6000], 0.005 + 1e-6);
    if (standsAtTrack && c.kept) {
        // Settled on the track, so the next pass finds it there.
        EXPECT_EQ(placed.Lat, d.s.LatTrack[6000]);
        EXPECT_EQ(placed.Lon, d.s.LonTrack[6000]);
        d.s.GetDaylight();
        EXPECT_EQ(Trim(d.s.Events[n].LocCode.text()), "FRA") << "the next pass";
    }
}

} // namespace quav::test
