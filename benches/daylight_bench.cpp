// The light/dark pass over a whole schedule: one track position and one
// zenith call per minute, with the waypoint walk of every minute. The third
// argument is the number of threads (0: one per processor); the time is the
// time on the clock, as the minutes are shared out over threads. Its floor
// is the zenith formula's own trigonometry per minute (BM_ZenithTrigFloor in
// zenith_bench) on one thread.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GetDaylight(benchmark::State &state)
{
    const int days = static_cast<int>(state.range(0));
    const int waypoints = static_cast<int>(state.range(1));
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.WorkerThreads = static_cast<unsigned>(state.range(2));
    app.programFolder = quav::ProgramFolder();
    quav::Schedule s(app);
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = quav::DateSerial(2024, 6, 1);
    s.Header.Lat = 38.85;
    s.Header.Lon = -77.04;
    s.Header.Version = 6;
    s.MaxE = quav::MaxEFor(days);
    s.ZDelta = -5;
    s.Status.redim(1, s.MaxE);
    if (waypoints > 0) {
        s.Events.redim(1, waypoints);
        s.Header.EventCount = static_cast<std::int16_t>(waypoints);
        for (int i = 1; i <= waypoints; ++i) {
            quav::EventRecord &e = s.Events[i];
            e.EventType = quav::EventKind::Waypoint;
            e.MinuteIndex = quav::FirstMinute + i * (s.MaxE - quav::FirstMinute) / (waypoints + 1);
            e.Lat = (i % 2) ? 51.47 : 38.85;
            e.Lon = (i % 2) ? -0.45 : -77.04;
        }
    }
    for (auto _ : state) {
        s.GetDaylight();
        benchmark::DoNotOptimize(s.Status[s.MaxE]);
    }
    state.SetItemsProcessed(state.iterations() * (s.MaxE - quav::FirstMinute + 1));
}

BENCHMARK(BM_GetDaylight)
    ->Args({7, 0, 0})
    ->Args({30, 0, 0})
    ->Args({30, 20, 0})
    ->Args({30, 20, 1})
    ->Args({365, 2, 0})
    ->Args({365, 2, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
