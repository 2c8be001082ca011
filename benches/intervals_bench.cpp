// GetIntervals over a whole schedule: two passes over every minute and the
// work figures; it runs at every redraw of the graph.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GetIntervals(benchmark::State &state)
{
    const int days = static_cast<int>(state.range(0));
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    quav::Schedule s(app);
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = quav::DateSerial(2024, 6, 1);
    s.MaxE = quav::MaxEFor(days);
    s.Status.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    // Nights 23:00-07:00 and work 08:00-17:00 every day.
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        if (minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60)
            s.Status[m] = quav::Flag::Asleep | 4;
        else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60)
            s.Status[m] = quav::Flag::Work | quav::Flag::Crewing;
        s.Effectiveness[m] = 70.0f + static_cast<float>(minuteOfDay % 30);
    }
    for (auto _ : state) {
        s.GetIntervals();
        benchmark::DoNotOptimize(s.SchedWorkIntervals[1].MeanEffectiveness);
    }
    state.SetItemsProcessed(state.iterations() * s.MaxE);
}

BENCHMARK(BM_GetIntervals)->Arg(7)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
