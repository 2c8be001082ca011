// The position track and the light and daylight bits of every minute.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EditorsHost.h"
#include "core/EventPlace.h"
#include "core/GreatCircles.h"
#include "core/MinutePieces.h"
#include "core/Schedule.h"
#include "core/SolarZenith.h"
#include "core/VectorState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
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
    // moves forward: next is its index, and the segment's arc and route are
    // kept until it moves.
    std::size_t next = 0;
    std::size_t distanceFor = static_cast<std::size_t>(-1);
    double distance = 0;
    GreatCircles::Route route;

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
            route = gc.RouteFromPoints();
            distanceFor = next;
        }
        if (!std::isfinite(distance))
            return false;
        return GreatCircles::PointAlong(
            route, distance * static_cast<double>(a - p) / static_cast<double>(n - p), lat, lon);
    }
};

// The date of the last day a run of minutes was in: the minutes of a day
// share it, so the calendar is worked out once per day, not per minute.
struct DayKept
{
    std::int64_t day = std::numeric_limits<std::int64_t>::min();
    DateParts date;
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

void Schedule::GetDaylight(StandsAtTrack standsAtTrack)
{
    AppState &app = m_app;
    const bool tableShown = app.Editors && app.Editors->EventTableVisible();

    if (Header.StartDate == 0)
        return;

    if (Header.Lat == 0 && Header.Lon == 0 && LastLat == 0 && LastLon == 0)
        app.ui.message("WARNING: The starting latitude and longitude are both zero.\n"
                       "Equitorial day length will be used. Edit the Schedule Properties\n"
                       "to change starting Lat/Long.");

    // Working tracks for FirstMinute..MaxE; the walk below writes every
    // minute, so the schedule's own tracks are walked in place when they
    // have these bounds already: a year's tracks are 8 MB that need neither
    // zeroing nor copying on every pass.
    VbArray<double> latWork;
    VbArray<double> lonWork;
    if (!tableShown) {
        latWork = std::move(LatTrack);
        lonWork = std::move(LonTrack);
    }
    for (VbArray<double> *work : {&latWork, &lonWork})
        if (work->lower() != FirstMinute || work->upper() != MaxE)
            work->redim(FirstMinute, MaxE);
    // Should the walk fail, the schedule keeps tracks of its bounds.
    struct TracksKept
    {
        bool on;
        VbArray<double> &lat, &lon;
        MinuteIndex first, last;
        ~TracksKept()
        {
            if (on && lat.empty()) {
                lat.redim(first, last);
                lon.redim(first, last);
            }
        }
    } kept{!tableShown, LatTrack, LonTrack, FirstMinute, MaxE};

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

    // The library is loaded (and a missing one reported) here, on this
    // thread, before the minutes are shared out.
    ZenithLibrary::Function computeSza = nullptr;
    if (!tableShown && MaxE >= FirstMinute)
        computeSza = ZenithFunction(app);

    // Once the track is known the minutes do not depend on each other, so
    // they are shared out over the processors; every minute gets exactly the
    // position, angle and bits that one pass from the first minute would give
    // it. A minute whose great-circle step fails stays where the previous
    // minute is, which is only known once the pieces before it are done: such
    // minutes are left for a pass in minute order at the end.
    double *const latTrack = latWork.data().data();
    double *const lonTrack = lonWork.data().data();
    std::int16_t *const status = Status.data().data();
    const long statusLower = Status.lower();
    const long statusUpper = Status.upper();
    const auto latAt = [&](MinuteIndex a) -> double & { return latTrack[a - FirstMinute]; };
    const auto lonAt = [&](MinuteIndex a) -> double & { return lonTrack[a - FirstMinute]; };
    // Minutes whose step failed, from all pieces (rare: no per-minute table).
    std::vector<MinuteIndex> stepFailed;
    std::mutex stepFailedLock;
    // The Zulu time of the first schedule minute in whole seconds from the
    // epoch, worked out by the calendar; every later minute is 60 seconds
    // on. Before 30 December 1899 a date-time counts its day backwards and
    // its time of day forwards, so minutes added to it as a plain fraction
    // of a day would name another day and time.
    const std::int64_t firstZulu =
        DateTimeToSeconds(AddMinutes(Header.StartDate, -static_cast<double>(ZDelta) * 60.0));

    // The light and daylight bits of minute a at the position of the track.
    const auto light = [&](MinuteIndex a, DayKept &lastDay) {
        if (tableShown || a < statusLower || a > statusUpper)
            return;
        std::int16_t &stored = status[a - statusLower];
        std::int16_t word = static_cast<std::int16_t>(stored & ~(Flag::Light | Flag::Daylight));
        // Without a zenith angle the minute counts as dark; the user has
        // been told once that the solar library is missing.
        if (computeSza) {
            // The date and time fields as whole numbers: the seconds of the
            // day are the hour, minute and second fields added up, exactly.
            const std::int64_t total = firstZulu + static_cast<std::int64_t>(a - FirstMinute) * 60;
            const std::int64_t day = WholeDays(total);
            if (day != lastDay.day) {
                lastDay.date = SplitSeconds(day * 86400);
                lastDay.day = day;
            }
            const DateParts &p = lastDay.date;
            const double seconds = static_cast<double>(total - day * 86400);
            word = static_cast<std::int16_t>(
                word | LightFlags(computeSza(p.year, p.month, p.day, seconds, latAt(a), lonAt(a))));
        }
        stored = word;
    };

    const auto piece = [&](MinuteIndex first, MinuteIndex last) {
        ClearUpperVectorState();
        TrackWalker walker;
        walker.originLat = Header.Lat;
        walker.originLon = Header.Lon;
        DayKept lastDay;
        std::vector<MinuteIndex> failed;
        for (MinuteIndex a = first; a <= last; ++a) {
            double lat = 0, lon = 0;
            if (!walker.positionAt(waypoints, a, lat, lon)) {
                failed.push_back(a);
                continue;
            }
            latAt(a) = lat;
            lonAt(a) = lon;
            light(a, lastDay);
        }
        if (!failed.empty()) {
            const std::lock_guard<std::mutex> lock(stepFailedLock);
            stepFailed.insert(stepFailed.end(), failed.begin(), failed.end());
        }
    };

    int lastPercent = -1;
    const auto showProgress = [&](std::int64_t done) {
        if (tableShown || MaxE <= FirstMinute || done <= 0)
            return;
        // Each whole percentage once, in order, as a pass in minute order
        // shows them.
        const double percent =
            static_cast<double>(done - 1) * 100.0 / static_cast<double>(MaxE - FirstMinute);
        const int reached = static_cast<int>(RoundHalfEven(percent));
        while (lastPercent < reached)
            app.ui.progressSet(++lastPercent);
    };

    ForMinutePieces(FirstMinute, MaxE, app.WorkerThreads, piece, showProgress);

    // In minute order, so that a run of failed minutes stays where the
    // minute before the run is.
    std::sort(stepFailed.begin(), stepFailed.end());
    DayKept lastDay;
    for (const MinuteIndex a : stepFailed) {
        latAt(a) = a > FirstMinute ? latAt(a - 1) : Header.Lat;
        lonAt(a) = a > FirstMinute ? lonAt(a - 1) : Header.Lon;
        light(a, lastDay);
    }

    // Events that are not waypoints are where the track puts them. One that
    // comes to lie at another place leaves its code and place texts behind.
    // One the caller says stands at the track's place already (as a file
    // just read holds it) takes the track's figures, which later passes
    // give again, and keeps what it called its place.
    for (long i = 1; i <= events.upper(); ++i) {
        EventRecord &e = events[i];
        if (std::abs(e.EventType) == EventKind::Waypoint || !latWork.contains(e.MinuteIndex))
            continue;
        const double lat = latWork[e.MinuteIndex];
        const double lon = lonWork.valueAt(e.MinuteIndex, e.Lon);
        if (standsAtTrack && standsAtTrack(e, lat, lon)) {
            e.Lat = lat;
            e.Lon = lon;
        } else {
            PlaceEventAt(e, lat, lon);
        }
    }

    if (tableShown) {
        app.ActiveLatTrack = latWork;
        app.ActiveLonTrack = lonWork;
    } else {
        LatTrack = std::move(latWork);
        LonTrack = std::move(lonWork);
    }
    for (long i = 1; i <= events.upper(); ++i)
        if (eventsInUse.contains(i))
            eventsInUse[i] = events[i];
    if (!tableShown)
        app.ui.progressHide();
}

} // namespace quav
