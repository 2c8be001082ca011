// The light/dark pass over a whole schedule: one track position and one
// zenith call per minute, with the waypoint walk of every minute. The third
// argument is the number of threads (0: one per processor the process may
// run on); the time is the time on the clock, as the minutes are shared out
// over threads, and the CPU time is the whole process's.
//
// Its floor, BM_GetDaylightFloor, runs for the same schedule only the
// library calls the pass has to make: at every minute the zenith formula's
// trigonometry (ZenithFloor.h; the latitude's sine and cosine only where the
// latitude changes, as the zenith library keeps them), and on a leg between
// waypoints the great-circle point's (a sine-cosine pair, two arc tangents
// and a sine), at the pass's own arguments. The one-thread pass is reported
// as a ratio to it.

#include "ZenithFloor.h"

#include "core/Convert.h"
#include "core/GreatCircles.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace quav;

// A schedule of `days` from 1 June 2024 at Washington, with `waypoints`
// waypoints spread evenly over it, flying to London and back.
void Build(Schedule &s, int days, int waypoints)
{
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = DateSerial(2024, 6, 1);
    s.Header.Lat = 38.85;
    s.Header.Lon = -77.04;
    s.Header.Version = 6;
    s.MaxE = MaxEFor(days);
    s.ZDelta = -5;
    s.Status.redim(1, s.MaxE);
    if (waypoints > 0) {
        s.Events.redim(1, waypoints);
        s.Header.EventCount = static_cast<std::int16_t>(waypoints);
        for (int i = 1; i <= waypoints; ++i) {
            EventRecord &e = s.Events[i];
            e.EventType = EventKind::Waypoint;
            e.MinuteIndex = FirstMinute + i * (s.MaxE - FirstMinute) / (waypoints + 1);
            e.Lat = (i % 2) ? 51.47 : 38.85;
            e.Lon = (i % 2) ? -0.45 : -77.04;
        }
    }
}

void BM_GetDaylight(benchmark::State &state)
{
    platform::SilentPlatform ui;
    AppState app(ui);
    app.WorkerThreads = static_cast<unsigned>(state.range(2));
    app.programFolder = ProgramFolder();
    Schedule s(app);
    Build(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        s.GetDaylight();
        benchmark::DoNotOptimize(s.Status[s.MaxE]);
    }
    state.SetItemsProcessed(state.iterations() * (s.MaxE - FirstMinute + 1));
}

BENCHMARK(BM_GetDaylight)
    ->Args({7, 0, 0})
    ->Args({30, 0, 0})
    ->Args({30, 0, 1})
    ->Args({30, 20, 0})
    ->Args({30, 20, 1})
    ->Args({365, 2, 0})
    ->Args({365, 2, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// What the floor calls at one minute.
struct FloorMinute
{
    bench::TrigArguments zenith;
    bool latitudeChanged = false;
    bool onLeg = false;
    double d = 0;   // arc along the leg
    double u = 0;   // the arc sine's arc tangent argument
    double lat = 0; // the point's latitude, radians
    double v = 0;   // the course's arc tangent argument
};

// The pass's own arguments, worked out once: the UTC date and time of every
// minute as the pass rounds them, the position it gave the minute, and on a
// leg the steps of the great-circle point.
std::vector<FloorMinute> FloorArguments(const Schedule &s)
{
    std::vector<const EventRecord *> waypoints;
    for (long i = 1; i <= s.Header.EventCount; ++i)
        if (std::abs(s.Events[i].EventType) == EventKind::Waypoint)
            waypoints.push_back(&s.Events[i]);
    std::vector<FloorMinute> out;
    std::size_t next = 0;
    double lastLatitude = 0;
    // The Zulu time of the first minute in whole seconds, by the calendar,
    // and 60 seconds more for every minute after it.
    const std::int64_t firstZulu =
        DateTimeToSeconds(AddMinutes(s.Header.StartDate, -static_cast<double>(s.ZDelta) * 60.0));
    for (std::int32_t a = FirstMinute; a <= s.MaxE; ++a) {
        FloorMinute f;
        const std::int64_t total = firstZulu + static_cast<std::int64_t>(a - FirstMinute) * 60;
        const std::int64_t day = WholeDays(total);
        const DateParts date = SplitSeconds(day * 86400);
        const double latitude = s.LatTrack[a];
        f.zenith = bench::ZenithArguments(date.year, date.month, date.day,
                                          static_cast<double>(total - day * 86400), latitude,
                                          s.LonTrack[a]);
        f.latitudeChanged = a == FirstMinute || std::bit_cast<std::uint64_t>(latitude) !=
                                                    std::bit_cast<std::uint64_t>(lastLatitude);
        lastLatitude = latitude;

        while (next < waypoints.size() && waypoints[next]->MinuteIndex < a)
            ++next;
        if (next < waypoints.size()) {
            GreatCircles gc;
            gc.Lat1 = next > 0 ? waypoints[next - 1]->Lat : s.Header.Lat;
            gc.Lon1 = next > 0 ? waypoints[next - 1]->Lon : s.Header.Lon;
            gc.Lat2 = waypoints[next]->Lat;
            gc.Lon2 = waypoints[next]->Lon;
            const std::int32_t p = next > 0 ? waypoints[next - 1]->MinuteIndex : FirstMinute;
            const std::int32_t n = waypoints[next]->MinuteIndex;
            if (n > p) {
                const double distance = gc.Distance();
                const GreatCircles::Route r = gc.RouteFromPoints();
                f.onLeg = true;
                f.d = distance * static_cast<double>(a - p) / static_cast<double>(n - p);
                const double sinD = std::sin(f.d), cosD = std::cos(f.d);
                const double x = sinD * r.cosLat1 * r.cosCourse + cosD * r.sinLat1;
                f.u = x / (1 + std::sqrt(1 - x * x));
                f.lat = 2 * std::atan(f.u);
                const double yy = sinD * r.sinCourse * r.cosLat1;
                const double xx = cosD - r.sinLat1 * std::sin(f.lat);
                f.v = std::fabs(xx) > std::fabs(yy) ? yy / xx : xx / yy;
            }
        }
        out.push_back(f);
    }
    return out;
}

void BM_GetDaylightFloor(benchmark::State &state)
{
    platform::SilentPlatform ui;
    AppState app(ui);
    app.WorkerThreads = 1;
    app.programFolder = ProgramFolder();
    Schedule s(app);
    Build(s, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    s.GetDaylight();
    const std::vector<FloorMinute> minutes = FloorArguments(s);
    for (auto _ : state) {
        for (const FloorMinute &f : minutes) {
            double tie = 0;
            if (f.onLeg) {
                // Each step waits for the one before, as in the pass.
                const double sd = std::sin(f.d), cd = std::cos(f.d);
                const double u = std::atan(f.u + 0.0 * (sd + cd));
                const double sl = std::sin(f.lat + 0.0 * u);
                tie = 0.0 * std::atan(f.v + 0.0 * sl);
            }
            bench::TrigArguments z = f.zenith;
            z.g += tie;
            if (f.latitudeChanged)
                benchmark::DoNotOptimize(bench::TrigOfOneMinute<true>(z));
            else
                benchmark::DoNotOptimize(bench::TrigOfOneMinute<false>(z));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(minutes.size()));
}

BENCHMARK(BM_GetDaylightFloor)
    ->Args({30, 0})
    ->Args({30, 20})
    ->Args({365, 2})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
