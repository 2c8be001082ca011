// COMPUTESZA per call, loaded as quav loads it (by name from the program
// folder). A schedule day asks for it 1,440 times per light/dark pass.

#include "ZenithFloor.h"

#include "core/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quav;
using ComputeSza = double (*)(int, int, int, double, double, double);

ComputeSza load()
{
    static ComputeSza fn = [] {
        const std::string path = quav::ProgramFolder() + "/libzenithcalc.so";
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        return handle ? reinterpret_cast<ComputeSza>(dlsym(handle, "COMPUTESZA")) : nullptr;
    }();
    return fn;
}

// One call per iteration, walking the minutes of a day.
void BM_ComputeSza(benchmark::State &state, int year)
{
    const ComputeSza sza = load();
    if (!sza) {
        state.SkipWithError("libzenithcalc.so not found beside the benchmark");
        return;
    }
    int minute = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sza(year, 6, 21, minute * 60.0, 38.9, -77.0));
        minute = (minute + 1) % 1440;
    }
}

BENCHMARK_CAPTURE(BM_ComputeSza, year2024, 2024);
// Far from 2000 the angle reductions would take many rounds if done step by step.
BENCHMARK_CAPTURE(BM_ComputeSza, year2500, 2500);

// A whole day of minutes, the unit of a light/dark pass.
void BM_ComputeSzaDay(benchmark::State &state)
{
    const ComputeSza sza = load();
    if (!sza) {
        state.SkipWithError("libzenithcalc.so not found beside the benchmark");
        return;
    }
    for (auto _ : state)
        for (int minute = 0; minute < 1440; ++minute)
            benchmark::DoNotOptimize(sza(2024, 6, 21, minute * 60.0, 38.9, -77.0));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ComputeSzaDay);

// Calls with nothing in common: every call another day, time and place, so
// nothing a thread keeps from its last call applies (the cost of a single
// look-up, or of a caller that jumps about).
void BM_ComputeSzaScattered(benchmark::State &state)
{
    const ComputeSza sza = load();
    if (!sza) {
        state.SkipWithError("libzenithcalc.so not found beside the benchmark");
        return;
    }
    struct Call
    {
        int year, month, day;
        double seconds, lat, lon;
    };
    std::vector<Call> calls;
    std::mt19937 rng(29);
    std::uniform_int_distribution<int> year(1990, 2060), month(1, 12), day(1, 28), second(0, 86399);
    std::uniform_real_distribution<double> lat(-70.0, 70.0), lon(-180.0, 180.0);
    for (int i = 0; i < 1440; ++i)
        calls.push_back({year(rng), month(rng), day(rng), static_cast<double>(second(rng)),
                         lat(rng), lon(rng)});
    for (auto _ : state)
        for (const Call &c : calls)
            benchmark::DoNotOptimize(sza(c.year, c.month, c.day, c.seconds, c.lat, c.lon));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ComputeSzaScattered);

// The floor (ZenithFloor.h) for the same minutes; a call of COMPUTESZA is
// reported as a ratio to this.
std::vector<bench::TrigArguments> dayOfArguments(int year, int month, int day, double lat,
                                                 double lon)
{
    std::vector<bench::TrigArguments> out;
    for (int minute = 0; minute < 1440; ++minute)
        out.push_back(bench::ZenithArguments(year, month, day, minute * 60.0, lat, lon));
    return out;
}

// One minute per iteration, as BM_ComputeSza.
void BM_ZenithTrigFloor(benchmark::State &state)
{
    const std::vector<bench::TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    std::size_t minute = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::TrigOfOneMinute(args[minute]));
        minute = minute + 1 == args.size() ? 0 : minute + 1;
    }
}
BENCHMARK(BM_ZenithTrigFloor);

// A whole day per iteration, as BM_ComputeSzaDay.
void BM_ZenithTrigFloorDay(benchmark::State &state)
{
    const std::vector<bench::TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    for (auto _ : state)
        for (const bench::TrigArguments &a : args)
            benchmark::DoNotOptimize(bench::TrigOfOneMinute(a));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ZenithTrigFloorDay);

// The same without the latitude's sine and cosine, which COMPUTESZA works
// out once per place: the libm calls a call at a known place really makes
// (what is left when the function's own work costs nothing).
void BM_ZenithTrigFloorKeptDay(benchmark::State &state)
{
    const std::vector<bench::TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    for (auto _ : state)
        for (const bench::TrigArguments &a : args)
            benchmark::DoNotOptimize(bench::TrigOfOneMinute<false>(a));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ZenithTrigFloorKeptDay);

} // namespace
