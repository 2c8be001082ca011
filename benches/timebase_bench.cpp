// Clock conversions as the minute table, the exports and the graph's axis
// use them: one conversion per minute of a 30-day schedule with a waypoint
// every 12 hours; and the rewrite of the daylight-saving marks.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

struct Setup
{
    quav::platform::SilentPlatform ui;
    quav::AppState app{ui};
    quav::Schedule s{app};

    Setup()
    {
        const int days = 30;
        s.Header.Days = days;
        s.Header.StartDate = quav::DateSerial(2024, 3, 1);
        s.Header.ZuluDelta = -5;
        s.ZDelta = -5;
        s.MaxE = quav::MaxEFor(days);
        s.Status.redim(1, s.MaxE);
        const int waypoints = days * 2;
        s.Events.redim(1, waypoints);
        for (int i = 1; i <= waypoints; ++i) {
            s.Events[i].MinuteIndex = quav::FirstMinute + (i - 1) * 720;
            s.Events[i].EventType = static_cast<std::int16_t>(i % 3 == 0 ? -3 : 3);
            s.Events[i].ZuluDelta = static_cast<float>(i % 12 - 6);
        }
        s.Header.EventCount = static_cast<std::int16_t>(waypoints);
    }
};

void BM_EpochToTimeEveryMinute(benchmark::State &state)
{
    Setup b;
    b.app.TimeBase = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        for (std::int32_t m = 1; m <= b.s.MaxE; ++m) {
            std::int32_t k = m;
            benchmark::DoNotOptimize(b.s.EpochToTime(k));
        }
    }
    state.SetItemsProcessed(state.iterations() * b.s.MaxE);
}
BENCHMARK(BM_EpochToTimeEveryMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SetDST(benchmark::State &state)
{
    Setup b;
    for (auto _ : state) {
        b.s.SetDST();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetDST)->Unit(benchmark::kMillisecond);

} // namespace
