// The position track between waypoints and the light and daylight bits.
// Reference positions come from a spherical interpolation of unit vectors and
// the published great-circle example LAX-JFK; reference sun times from the
// NOAA solar position equations evaluated separately (geometric horizon,
// no refraction).

#include "DaylightSchedule.h"
#include "ModelTestSchedule.h"
#include "TestEditors.h"
#include "core/Convert.h"
#include "core/GreatCircles.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "core/SolarZenith.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::DaylightSchedule;

TEST(GreatCircles, DistanceCourseAndPointAlongAgainstReferences)
{
    GreatCircles gc;
    gc.Lat1 = 33 + 57.0 / 60;
    gc.Lon1 = -(118 + 24.0 / 60);
    gc.Lat2 = 40 + 38.0 / 60;
    gc.Lon2 = -(73 + 47.0 / 60);
    EXPECT_NEAR(gc.Distance(), 0.623585, 1e-6);
    EXPECT_NEAR(GreatCircles::RadToDeg(gc.InitialCourse()), 65.892, 1e-3);
    double lat = 0, lon = 0;
    ASSERT_TRUE(gc.PointAlong(100 * GreatCircles::Pi / (180 * 60), lat, lon)); // 100 nm
    EXPECT_NEAR(lat, 34.61697, 1e-4);
    EXPECT_NEAR(lon, -116.55139, 1e-4);

    // Coincident points: no distance, no course, the point itself.
    gc.Lat2 = gc.Lat1;
    gc.Lon2 = gc.Lon1;
    EXPECT_EQ(gc.Distance(), 0.0);
    EXPECT_EQ(gc.InitialCourse(), 0.0);
    ASSERT_TRUE(gc.PointAlong(0, lat, lon));
    EXPECT_NEAR(lat, gc.Lat1, 1e-12);
    EXPECT_NEAR(lon, gc.Lon1, 1e-12);

    // From the north pole: the rounded pi leaves cos(lat) near 1.6e-15, so
    // the general course formula runs and still heads south along lon 0.
    gc.Lat1 = 90;
    gc.Lon1 = 0;
    gc.Lat2 = 0;
    gc.Lon2 = 0;
    EXPECT_NEAR(gc.Distance(), GreatCircles::HalfPi, 1e-9);
    EXPECT_GT(std::fabs(std::cos(GreatCircles::DegToRad(90))), 1e-16);
    ASSERT_TRUE(gc.PointAlong(GreatCircles::DegToRad(30), lat, lon));
    EXPECT_NEAR(lat, 60, 1e-6);
}

TEST(Daylight, TrackRunsFromTheOriginThroughTheWaypointsAndPlacesOtherEvents)
{
    DaylightSchedule d(2, DateSerial(2024, 3, 20), 0, 0, 0);
    d.add(EventKind::DrugAdministration, 100, 1.5, 2.5); // lead-in: keeps its place
    d.add(EventKind::Waypoint, 5000, 10, 10);
    d.add(EventKind::Critical, 5500, 0, 0);
    d.add(-EventKind::Waypoint, 6000, 20, 20);
    d.ui.expectMessage("WARNING: The starting latitude and longitude are both zero.\n"
                       "Equitorial day length will be used. Edit the Schedule Properties\n"
                       "to change starting Lat/Long.");
    d.s.GetDaylight();

    EXPECT_EQ(d.s.WayPoints, 2);
    ASSERT_EQ(d.s.LatTrack.lower(), FirstMinute);
    ASSERT_EQ(d.s.LatTrack.upper(), d.s.MaxE);
    const struct
    {
        std::int32_t minute;
        double lat, lon;
    } cases[] = {
        {4321, 0, 0},                 // at the origin
        {5000, 10, 10},               // at the first waypoint
        {5500, 15.054671, 14.882489}, // half way along the second leg
        {6000, 20, 20},               // at the second waypoint
        {7200, 20, 20},               // stays there
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(d.s.LatTrack[c.minute], c.lat, 1e-5) << c.minute;
        EXPECT_NEAR(d.s.LonTrack[c.minute], c.lon, 1e-5) << c.minute;
    }
    // Between origin and first waypoint the track moves monotonically.
    for (std::int32_t m = 4322; m <= 5000; ++m)
        ASSERT_GT(d.s.LatTrack[m], d.s.LatTrack[m - 1]) << m;

    EXPECT_DOUBLE_EQ(d.s.Events[1].Lat, 1.5);
    EXPECT_DOUBLE_EQ(d.s.Events[1].Lon, 2.5);
    EXPECT_DOUBLE_EQ(d.s.Events[3].Lat, d.s.LatTrack[5500]);
    EXPECT_DOUBLE_EQ(d.s.Events[3].Lon, d.s.LonTrack[5500]);
    EXPECT_EQ(d.ui.progressCaptions, std::vector<std::string>{"Calculating Light/Dark"});
    EXPECT_FALSE(d.ui.progressVisible);
    EXPECT_EQ(d.ui.progressValues.back(), 100);
}

// Where the track puts a coded event at another place, the code and place
// texts go with the place they named; where it puts it at the same place
// (rounded on its way at most), they stay. Frankfurt lies at 50 02' N
// 8 34' E, London at 51 28' N 0 27' W, Dover AFB at 39 08' N 75 28' W; the
// event is at minute 6000, a waypoint (when there is one) at 5000 or 7000.
TEST(Daylight, TheTrackTakesACodeAwayOnlyWithThePlaceItNames)
{
    const double frankfurtLat = 50 + 2 / 60.0, frankfurtLon = 8 + 34 / 60.0;
    const double londonLat = 51 + 28 / 60.0, londonLon = -(27 / 60.0);
    const double doverLat = 39 + 8 / 60.0, doverLon = -(75 + 28 / 60.0);
    const auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const test::CodedEventCase cases[] = {
        {"at home, stored as the home", frankfurtLat, frankfurtLon, 0, 0, 0, frankfurtLat,
         frankfurtLon, true},
        {"at home, the home held in single precision", single(frankfurtLat), single(frankfurtLon),
         0, 0, 0, frankfurtLat, frankfurtLon, true},
        {"a waypoint at London before it", frankfurtLat, frankfurtLon, 5000, londonLat, londonLon,
         frankfurtLat, frankfurtLon, false},
        {"a waypoint a minute of arc off before it", frankfurtLat, frankfurtLon, 5000,
         frankfurtLat + 1 / 60.0, frankfurtLon, frankfurtLat, frankfurtLon, false},
        {"on the way to London", frankfurtLat, frankfurtLon, 7000, londonLat, londonLon,
         frankfurtLat, frankfurtLon, false},
        {"away from home with no waypoint there", doverLat, doverLon, 0, 0, 0, frankfurtLat,
         frankfurtLon, false},
        {"away from home at a waypoint there", doverLat, doverLon, 5000, frankfurtLat, frankfurtLon,
         frankfurtLat, frankfurtLon, true},
        // Hundredths of a degree, as an XML file holds an event's place:
        // once on the track 0.2' off is a move.
        {"hundredths of a degree, not read from a file", single(frankfurtLat), single(frankfurtLon),
         0, 0, 0, 50.03, 8.57, false},
    };
    for (const test::CodedEventCase &c : cases)
        test::ExpectCodedEventOnTrack(c);
}

TEST(Daylight, TrackCrossesTheDateLineTheShortWay)
{
    DaylightSchedule d(2, DateSerial(2024, 3, 20), 10, 170, 11);
    d.add(EventKind::Waypoint, 6321, 10, -170);
    d.s.GetDaylight();
    for (std::int32_t m = FirstMinute; m <= 6321; ++m)
        ASSERT_GE(std::fabs(d.s.LonTrack[m]), 170 - 1e-9) << m;
    EXPECT_NEAR(d.s.LatTrack[5321], 10.151082, 1e-5);
    EXPECT_NEAR(std::fabs(d.s.LonTrack[5321]), 180, 1e-5);
    EXPECT_NEAR(d.s.LonTrack[6321], -170, 1e-9);
}

TEST(Daylight, WaypointsInTheLeadInOrAtTheFirstMinute)
{
    const struct
    {
        std::int32_t waypointMinute;
    } cases[] = {{3000}, {FirstMinute}};
    for (const auto &c : cases) {
        DaylightSchedule d(1, DateSerial(2024, 3, 20), 40, -75, -5);
        d.add(EventKind::Waypoint, c.waypointMinute, 51.5, -0.45);
        d.s.GetDaylight();
        for (std::int32_t m : {FirstMinute, FirstMinute + 1, d.s.MaxE}) {
            EXPECT_NEAR(d.s.LatTrack[m], 51.5, 1e-9) << c.waypointMinute << " " << m;
            EXPECT_NEAR(d.s.LonTrack[m], -0.45, 1e-9) << c.waypointMinute << " " << m;
        }
    }
}

TEST(Daylight, ZeroOriginWarnsOnlyWhenTheLastShownPositionIsZeroToo)
{
    DaylightSchedule quiet(1, DateSerial(2024, 3, 20), 0, 0, 0);
    quiet.s.LastLat = 38.85;
    quiet.s.GetDaylight(); // no prompt expected
    EXPECT_EQ(quiet.s.LatTrack.upper(), quiet.s.MaxE);

    DaylightSchedule noDate(1, 0, 0, 0, 0);
    noDate.s.GetDaylight(); // no start date: nothing at all
    EXPECT_TRUE(noDate.s.LatTrack.empty());
    EXPECT_TRUE(noDate.ui.progressCaptions.empty());
}

// Sun times on the home clock: Washington (zulu -5 hours, also given as
// hundredths) on 20 June 2024 has a geometric sunrise at 09:48 UTC and sunset
// at 00:32 UTC the next day.
TEST(Daylight, SunTimesFollowTheHomeClockAndTheZuluDelta)
{
    for (std::int16_t zulu : {std::int16_t(-5), std::int16_t(-500)}) {
        DaylightSchedule d(1, DateSerial(2024, 6, 20), 38.85, -77.0333, zulu);
        d.s.ZDelta = zulu;
        d.s.GetDaylight();
        const auto [rise, set] = d.span(FirstMinute, d.s.MaxE, Flag::Daylight);
        EXPECT_NEAR(rise, At(1, 4, 48), 3) << zulu;
        EXPECT_NEAR(set, At(1, 19, 32), 3) << zulu;
        EXPECT_FALSE(d.light(At(1, 0, 0)));
        EXPECT_TRUE(d.daylight(At(1, 12, 0)));
    }
}

// Flying from Washington to London: after arriving the sun sets on London's
// clock (20:16 UTC, 15:16 on the Washington base clock) and the last light
// (sun 10 degrees down) follows at 21:56 UTC.
TEST(Daylight, SunTimesAfterATrackAcrossTimeZones)
{
    DaylightSchedule d(2, DateSerial(2024, 6, 20), 38.85, -77.0333, -5);
    d.add(EventKind::Waypoint, At(1, 18), 38.85, -77.0333);
    d.add(EventKind::Waypoint, At(2, 0), 51.4667, -0.45);
    d.s.GetDaylight();
    // Until 20:00 base (01:00 UTC), before London's next morning.
    const auto [rise, set] = d.span(At(2, 6), At(2, 20), Flag::Daylight);
    EXPECT_EQ(rise, At(2, 6));
    EXPECT_NEAR(set, At(2, 15, 16), 3);
    const auto [lightFrom, lightTo] = d.span(At(2, 6), At(2, 20), Flag::Light);
    EXPECT_NEAR(lightTo, At(2, 16, 56), 3);
}

// Every minute's bits follow its zenith angle: up to 90 light and daylight,
// up to 100 light only, beyond that neither; the lead-in is not touched.
TEST(Daylight, BitsFollowTheZenithAngleAtEveryMinute)
{
    DaylightSchedule d(1, DateSerial(2024, 3, 20), 0.5, 0.5, 0);
    for (std::int32_t m = 1; m <= d.s.MaxE; ++m)
        d.s.Status[m] = static_cast<std::int16_t>(Flag::Light | Flag::Daylight | Flag::Asleep);
    d.s.GetDaylight();
    EXPECT_EQ(d.s.Status[LeadIn], Flag::Light | Flag::Daylight | Flag::Asleep);
    int dark = 0, twilight = 0, day = 0;
    for (std::int32_t m = FirstMinute; m <= d.s.MaxE; ++m) {
        const DateTime utc = d.s.Header.StartDate + (m - FirstMinute) / 1440.0;
        const double z = *PublicStuff::SolarZenithAngle(d.app, utc, 0.5, 0.5);
        const std::int16_t bits = d.s.Status[m] & (Flag::Light | Flag::Daylight);
        ASSERT_EQ(d.s.Status[m] & Flag::Asleep, Flag::Asleep);
        if (z <= 90) {
            ASSERT_EQ(bits, Flag::Light | Flag::Daylight) << m;
            ++day;
        } else if (z <= 100) {
            ASSERT_EQ(bits, Flag::Light) << m;
            ++twilight;
        } else {
            ASSERT_EQ(bits, 0) << m;
            ++dark;
        }
    }
    EXPECT_GT(dark, 0);
    EXPECT_GT(twilight, 0);
    EXPECT_GT(day, 0);
    // Equinox near the equator: twelve hours of sun, 06:08 to 18:08 UTC.
    const auto [rise, set] = d.span(FirstMinute, d.s.MaxE, Flag::Daylight);
    EXPECT_NEAR(rise, At(1, 6, 6), 3);
    EXPECT_NEAR(set, At(1, 18, 6), 3);
}

// The pass splits the time of each minute into date and seconds: the bits
// follow the zenith of the time split on its own, across midnight and the
// year's end, before the day count's start, with a clock that is not a
// whole hour from UTC and with a start half a second off the minute.
TEST(Daylight, BitsFollowTheZenithAngleAcrossDaysAndClocks)
{
    const struct
    {
        DateTime start;
        double zulu;
        double lat, lon;
    } cases[] = {
        {DateSerial(2024, 12, 30) + 0.25, -5, 40, -75},
        {DateSerial(1850, 6, 29), 5.5, 28.6, 77.2},
        {DateSerial(2024, 2, 28), -0.0125, 0.5, 0.5},
        {DateSerial(2024, 6, 20) + 0.5 / 86400, 9.75, -33.9, 151.2},
    };
    for (const auto &c : cases) {
        DaylightSchedule d(3, c.start, c.lat, c.lon, 0);
        d.s.ZDelta = c.zulu;
        d.s.GetDaylight();
        int day = 0, night = 0;
        for (std::int32_t m = FirstMinute; m <= d.s.MaxE; ++m) {
            const DateTime utc = AddMinutes(c.start, (m - FirstMinute) - c.zulu * 60.0);
            const double z = *PublicStuff::SolarZenithAngle(d.app, utc, c.lat, c.lon);
            ASSERT_EQ(d.s.Status[m] & (Flag::Light | Flag::Daylight), Schedule::LightFlags(z))
                << c.start << " " << c.zulu << " minute " << m;
            ++(z <= 90 ? day : night);
        }
        EXPECT_GT(day, 0) << c.start;
        EXPECT_GT(night, 0) << c.start;
    }
}

// The same plan at Chicago (41.88 N, 87.63 W, the base clock 6 hours behind
// Zulu time) started on 10 June 1850 and on 10 June 1950. Before 30 December
// 1899 a date-time counts its day backwards and its time of day forwards;
// the sun of every minute is still the sun of that minute's own date and
// time. A century moves sunrise and sunset on the same calendar day by a
// minute at most (by the NOAA equations), so each change of the light and
// daylight bits may lie up to 2 minutes from its partner; everything else
// in the status words is the same. By those equations, on 10 June 1850 the
// sun rises at 04:20 and sets at 19:20 base time, and it is light (the sun
// less than 10 degrees down) from 03:12 to 20:28.
TEST(Daylight, TheSameDayOfTheYearIn1850And1950GetsTheSameLight)
{
    constexpr int days = 4;
    constexpr std::int32_t tolerance = 2;
    struct Changes
    {
        std::vector<std::int32_t> minutes; // after the first schedule minute
        std::vector<bool> on;
    };
    struct Run
    {
        DaylightSchedule d;
        Changes light, daylight;
        explicit Run(int year) : d(days, DateSerial(year, 6, 10), 41.88, -87.63, -6)
        {
            // Asleep 23:00-07:00, at work 09:00-17:00.
            for (int day = 1; day <= days; ++day)
                for (std::int32_t m = At(day, 0); m < At(day + 1, 0); ++m) {
                    const std::int32_t clock = (m - FirstMinute) % 1440;
                    const bool asleep = clock < 7 * 60 || clock >= 23 * 60;
                    const bool work = clock >= 9 * 60 && clock < 17 * 60;
                    d.s.Status[m] = static_cast<std::int16_t>((asleep ? Flag::Asleep : 0) |
                                                              (work ? Flag::Work : 0));
                }
            d.s.GetDaylight();
            for (std::int32_t m = FirstMinute + 1; m <= d.s.MaxE; ++m)
                for (auto [bit, changes] :
                     {std::pair{Flag::Light, &light}, std::pair{Flag::Daylight, &daylight}}) {
                    const bool now = (d.s.Status[m] & bit) != 0;
                    if (now != ((d.s.Status[m - 1] & bit) != 0)) {
                        changes->minutes.push_back(m - FirstMinute);
                        changes->on.push_back(now);
                    }
                }
        }
    };
    const Run early(1850), late(1950);

    for (const auto &[what, a, b] : {std::tuple{"light", &early.light, &late.light},
                                     std::tuple{"daylight", &early.daylight, &late.daylight}}) {
        SCOPED_TRACE(what);
        // Sunrise and sunset (or first and last light) on every day.
        ASSERT_EQ(a->minutes.size(), 2u * days);
        ASSERT_EQ(b->minutes.size(), 2u * days);
        for (std::size_t i = 0; i < a->minutes.size(); ++i) {
            EXPECT_EQ(a->on[i], b->on[i]) << i;
            EXPECT_NEAR(a->minutes[i], b->minutes[i], tolerance) << i;
        }
    }
    const std::int16_t plan = ~(Flag::Light | Flag::Daylight);
    for (std::int32_t m = FirstMinute; m <= early.d.s.MaxE; ++m)
        ASSERT_EQ(early.d.s.Status[m] & plan, late.d.s.Status[m] & plan) << m;

    // 1850 on its own: dark at midnight, sun at noon, every day.
    for (int day = 1; day <= days; ++day) {
        EXPECT_FALSE(early.d.light(At(day, 0))) << day;
        EXPECT_FALSE(early.d.light(At(day, 23, 59))) << day;
        EXPECT_TRUE(early.d.daylight(At(day, 12))) << day;
    }
    const auto [rise, set] = early.d.span(At(1, 0), At(1, 23, 59), Flag::Daylight);
    EXPECT_NEAR(rise, At(1, 4, 20), 3);
    EXPECT_NEAR(set, At(1, 19, 20), 3);
    const auto [dawn, dusk] = early.d.span(At(1, 0), At(1, 23, 59), Flag::Light);
    EXPECT_NEAR(dawn, At(1, 3, 12), 3);
    EXPECT_NEAR(dusk, At(1, 20, 28), 3);
}

TEST(Daylight, LightFlagsAtTheBoundaries)
{
    const struct
    {
        double zenith;
        std::int16_t flags;
    } cases[] = {{0, Flag::Light | Flag::Daylight},
                 {90, Flag::Light | Flag::Daylight},
                 {90.0001, Flag::Light},
                 {100, Flag::Light},
                 {100.0001, 0},
                 {180, 0},
                 {std::nan(""), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Schedule::LightFlags(c.zenith), c.flags) << c.zenith;
}

TEST(Daylight, WhileTheEventTableIsShownOnlyTheActiveCopiesChange)
{
    DaylightSchedule d(1, DateSerial(2024, 3, 20), 40, -75, -5);
    test::TestEditors editors(d.app);
    editors.tableVisible = true;
    d.add(EventKind::Waypoint, 5000, 50, -70);
    d.s.Status[5000] = Flag::Asleep;
    d.s.CopyArrays();
    d.app.ActiveHeader.EventCount = 2;
    d.app.ActiveEvents.redimPreserve(2);
    d.app.ActiveEvents[2].EventType = EventKind::Critical;
    d.app.ActiveEvents[2].MinuteIndex = 5000;

    d.s.GetDaylight();

    EXPECT_TRUE(d.s.LatTrack.empty());
    EXPECT_EQ(d.s.Status[5000], Flag::Asleep);
    EXPECT_TRUE(d.ui.progressCaptions.empty());
    ASSERT_TRUE(d.app.ActiveLatTrack.contains(5000));
    EXPECT_NEAR(d.app.ActiveLatTrack[5000], 50, 1e-9);
    EXPECT_NEAR(d.app.ActiveEvents[2].Lat, 50, 1e-9);
    EXPECT_NEAR(d.app.ActiveEvents[2].Lon, -70, 1e-9);
    EXPECT_EQ(d.s.Header.EventCount, 1);
}

} // namespace
} // namespace quav
