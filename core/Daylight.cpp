// The position track and the light and daylight bits of every minute.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EditorsHost.h"
#include "core/GreatCircles.h"
#include "core/Schedule.h"
#include "core/SolarZenith.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace quav {

namespace {

// The place of one minute on the track: the origin before the first
// waypoint, along the great circle between two waypoints at an even share of
// the distance per minute, and at the last waypoint after it.
struct TrackWalker
{
    double originLat = 0;
    double originLon = 0;
    GreatCircles gc;
    // Minutes only grow, so the first waypoint at or after the minute only
    // moves forward: next is its index, and the segment's arc is kept until
    // it moves.
    std::size_t next = 0;
    std::size_t distanceFor = static_cast<std::size_t>(-1);
    double distance = 0;

    bool positionAt(const std::vector<const EventRecord *> &waypoints, MinuteIndex a, double &lat,
                    double &lon)
    {
        while (next < waypoints.size() && waypoints[next]->MinuteIndex < a)
            ++next;
        gc.Lat1 = next > 0 ? waypoints[next - 1]->Lat : originLat;
        gc.Lon1 = next > 0 ? waypoints[next - 1]->Lon : originLon;
        const MinuteIndex p = next > 0 ? waypoints[next - 1]->MinuteIndex : FirstMinute;
        if (next == waypoints.size()) {
            lat = gc.Lat1;
            lon = gc.Lon1;
            return true;
        }
        const EventRecord *w = waypoints[next];
        gc.Lat2 = w->Lat;
        gc.Lon2 = w->Lon;
        const MinuteIndex n = w->MinuteIndex;
        if (n <= p) {
            // A first waypoint at the schedule's first minute: that minute is there.
            lat = gc.Lat2;
            lon = gc.Lon2;
            return true;
        }
        if (distanceFor != next) {
            distance = gc.Distance();
            distanceFor = next;
        }
        if (!std::isfinite(distance))
            return false;
        return gc.PointAlong(distance * static_cast<double>(a - p) / static_cast<double>(n - p), lat,
                             lon);
    }
};

} // namespace

std::int16_t Schedule::LightFlags(double zenith)
{
    if (zenith <= 90)
        return Flag::Light | Flag::Daylight;
    if (zenith <= 100)
        return Flag::Light;
    return 0; // also NaN
}

void Schedule::GetDaylight()
{
    AppState &app = m_app;
    const bool tableShown = app.Editors && app.Editors->EventTableVisible();

    if (Header.StartDate == 0)
        return;

    if (Header.Lat == 0 && Header.Lon == 0 && LastLat == 0 && LastLon == 0)
        app.ui.message("WARNING: The starting latitude and longitude are both zero.\n"
                       "Equitorial day length will be used. Edit the Schedule Properties\n"
                       "to change starting Lat/Long.");

    // Working tracks for FirstMinute..MaxE; the walk below writes every minute.
    VbArray<double> latWork(FirstMinute, MaxE);
    VbArray<double> lonWork(FirstMinute, MaxE);
    if (!tableShown) {
        LatTrack.redim(FirstMinute, MaxE);
        LonTrack.redim(FirstMinute, MaxE);
    }

    // The events in use and their waypoints, in list order.
    const std::int16_t eventCount = tableShown ? app.ActiveHeader.EventCount : Header.EventCount;
    VbArray<EventRecord> &eventsInUse = tableShown ? app.ActiveEvents : Events;
    VbArray<EventRecord> events;
    if (eventCount > 0) {
        events.redim(1, eventCount);
        for (long i = 1; i <= eventCount; ++i)
            events[i] = eventsInUse.valueAt(i);
    }
    std::vector<const EventRecord *> waypoints;
    for (long i = 1; i <= events.upper(); ++i)
        if (std::abs(events[i].EventType) == EventKind::Waypoint)
            waypoints.push_back(&events[i]);
    WayPoints = static_cast<std::int16_t>(waypoints.size());

    if (!tableShown)
        app.ui.progressShow("Calculating Light/Dark");

    if (std::fabs(ZDelta) > 49)
        ZDelta /= 100;

    TrackWalker walker;
    walker.originLat = Header.Lat;
    walker.originLon = Header.Lon;
    double lat = Header.Lat;
    double lon = Header.Lon;
    int lastPercent = -1;

    for (MinuteIndex a = FirstMinute; a <= MaxE; ++a) {
        // A failed great-circle step leaves the person where the previous
        // minute put them.
        double newLat = lat;
        double newLon = lon;
        if (walker.positionAt(waypoints, a, newLat, newLon)) {
            lat = newLat;
            lon = newLon;
        }
        latWork[a] = lat;
        lonWork[a] = lon;

        if (tableShown)
            continue;
        const DateTime utc = Header.StartDate + static_cast<double>(a - FirstMinute) / 1440.0
                             - static_cast<double>(ZDelta) / 24.0;
        const std::optional<double> zenith = PublicStuff::SolarZenithAngle(app, utc, lat, lon);
        if (Status.contains(a)) {
            std::int16_t &word = Status[a];
            word = static_cast<std::int16_t>(word & ~(Flag::Light | Flag::Daylight));
            // Without a zenith angle the minute counts as dark; the user has
            // been told once that the solar library is missing.
            if (zenith)
                word = static_cast<std::int16_t>(word | LightFlags(*zenith));
        }
        if (MaxE > FirstMinute) {
            const double percent = static_cast<double>(a - FirstMinute) * 100.0
                                   / static_cast<double>(MaxE - FirstMinute);
            if (percent > lastPercent) {
                const int shown = static_cast<int>(RoundHalfEven(percent));
                if (shown != lastPercent) {
                    app.ui.progressSet(shown);
                    lastPercent = shown;
                }
            }
        }
    }

    // Events that are not waypoints are where the track puts them.
    for (long i = 1; i <= events.upper(); ++i) {
        EventRecord &e = events[i];
        if (std::abs(e.EventType) == EventKind::Waypoint)
            continue;
        if (latWork.contains(e.MinuteIndex)) {
            e.Lat = latWork[e.MinuteIndex];
            e.Lon = lonWork[e.MinuteIndex];
        }
    }

    if (tableShown) {
        app.ActiveLatTrack = latWork;
        app.ActiveLonTrack = lonWork;
    } else {
        LatTrack = latWork;
        LonTrack = lonWork;
    }
    for (long i = 1; i <= events.upper(); ++i)
        if (eventsInUse.contains(i))
            eventsInUse[i] = events[i];
    if (!tableShown)
        app.ui.progressHide();
}

} // namespace quav
