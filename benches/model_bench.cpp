// One model run over a year of nightly sleep and weekday work, without the
// trace: the cost of every schedule change that runs the model.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace quav;

void BuildYear(Schedule &s, int days)
{
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = DateSerial(2024, 1, 8);
    s.Date0 = s.Header.StartDate;
    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(days);
    s.Status.redim(1, s.MaxE);
    s.Header.Model = Schedule::BuiltInModel();
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const std::int32_t day = (m - 1) / 1440;
        const std::int32_t minute = (m - 1) % 1440;
        std::int16_t flags = 0;
        if (minute < 7 * 60 || minute >= 23 * 60)
            flags |= Flag::Asleep | (day % 3 == 0 ? 4 : 0);
        if (minute >= 8 * 60 && minute < 16 * 60 && day % 7 < 5)
            flags |= Flag::Work;
        if (minute >= 7 * 60 && minute < 17 * 60)
            flags |= Flag::Light | (minute >= 8 * 60 && minute < 16 * 60 ? Flag::Daylight : 0);
        s.Status[m] = flags;
    }
}

// Runs the model over `days` once, then once per iteration: an open
// schedule has run the model already (its arrays exist), so what is
// measured is the run after a change.
void RunYear(benchmark::State &state, int days)
{
    platform::SilentPlatform ui;
    AppState app(ui);
    app.ModelParams.SetupTextBoxes();
    Schedule s(app);
    BuildYear(s, days);
    s.ModelIt();
    for (auto _ : state) {
        s.ModelIt();
        benchmark::DoNotOptimize(s.Effectiveness.data().data());
    }
    state.SetItemsProcessed(state.iterations() * s.MaxE);
}

// The run keeps to one thread: the CPU time of the whole process is its time.
void BM_ModelIt(benchmark::State &state)
{
    RunYear(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ModelIt)->Arg(30)->Arg(365)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The floor: the same minutes through only the transcendental calls the
// run has to make, at the arguments it gives them: the two cosines of the
// circadian rhythm every minute and the exponential of the sleep inertia in
// the first 240 minutes of every wake. The arguments are taken from a run
// beforehand; BM_ModelIt is reported as a ratio to this.
void BM_ModelItFloor(benchmark::State &state)
{
    platform::SilentPlatform ui;
    AppState app(ui);
    app.ModelParams.SetupTextBoxes();
    Schedule s(app);
    BuildYear(s, static_cast<int>(state.range(0)));
    s.ModelIt();
    const ModelParameterSet &mp = s.Header.Model;
    std::vector<double> day, halfDay, inertia;
    std::int32_t awake = 0;
    float wakeIntensity = 0;
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const float T = static_cast<float>(m / 60.0);
        const float CP = s.Acrophase[m];
        day.push_back(6.28318530717958 * static_cast<double>(T - CP) / 24.0);
        halfDay.push_back(12.56637061435916 * static_cast<double>(T - CP - mp.P12) / 24.0);
        if (s.Status[m] & Flag::Asleep) {
            awake = 0;
            continue;
        }
        if (awake == 0)
            wakeIntensity = s.SleepIntensity[m];
        if (++awake <= 240) {
            const float D = wakeIntensity > 0 ? wakeIntensity : 0.01f;
            inertia.push_back(static_cast<double>(-awake * mp.iTC / D));
        }
    }
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t i = 0; i < day.size(); ++i)
            sum += std::cos(day[i]) + mp.Beta * std::cos(halfDay[i]);
        for (double x : inertia)
            sum += std::exp(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * s.MaxE);
}
BENCHMARK(BM_ModelItFloor)
    ->Arg(30)
    ->Arg(365)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
