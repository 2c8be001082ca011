// COMPUTESZA per call, loaded as quav loads it (by name from the program
// folder). A schedule day asks for it 1,440 times per light/dark pass.

#include "core/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <string>

namespace {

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

} // namespace
