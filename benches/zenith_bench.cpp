// COMPUTESZA per call, loaded as quav loads it (by name from the program
// folder). A schedule day asks for it 1,440 times per light/dark pass.

#include "core/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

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

// The floor: the same minutes through only the trigonometric calls the
// zenith formula has to make (four sines, a tangent, an arc tangent, an arc
// sine, two sine-cosine pairs, a cosine and an arc cosine), at the very
// arguments the formula gives them, each call waiting for the results the
// formula's next step needs (a multiplication by zero ties them, as the
// formula's own arithmetic does). The formula's steps are worked out once,
// beforehand; a call of COMPUTESZA is reported as a ratio to this.
struct TrigArguments
{
    double g, g2, L, tanL, sinL, lat, omega, delta, H, cosz;
};

std::vector<TrigArguments> dayOfArguments(int year, int month, int day, double lat, double lon)
{
    const double rad = 0.017453292519943295, deg = 57.29577951308232;
    std::vector<TrigArguments> out;
    for (int minute = 0; minute < 1440; ++minute) {
        const double seconds = minute * 60.0;
        const double y = year, m = month;
        const double D = 367 * y - std::trunc(1.75 * (std::trunc((m + 9) * (1.0 / 12)) + y)) +
                         std::trunc(275 * m * (1.0 / 9)) + day;
        const double T = (D + seconds / 86400 - 730531.5) * (1.0 / 36525);
        const double T0 = (D - 730531.5) * (1.0 / 36525);
        TrigArguments a{};
        double g = std::fmod(357.528 + 35999.05 * T, 360.0);
        if (g < 0)
            g += 360;
        a.g = g * rad;
        a.g2 = 2 * g * rad;
        double L = std::fmod(280.46 + 36000.772 * T + 1.916 * std::sin(a.g) + 0.02 * std::sin(a.g2),
                             360.0);
        if (L < 0)
            L += 360;
        a.L = L * rad;
        a.tanL = 0.91747 * std::tan(a.L);
        a.sinL = 0.3978 * std::sin(a.L);
        double ra = std::atan(a.tanL) * deg;
        if (ra < 0)
            ra += 360;
        const int qL = static_cast<int>(L / 90) + 1;
        int qa = static_cast<int>(ra / 90) + 1;
        ra += 90.0 * (qL - qa);
        a.delta = std::asin(a.sinL);
        a.lat = lat * rad;
        double gmst = std::fmod(6.69737456 + 2400.051336 * T0 + 0.0000258622 * T0 * T0 +
                                    (seconds / 3600) * 1.002737909,
                                24.0);
        if (gmst < 0)
            gmst += 24;
        double omega = std::fmod(125.04452 - 1934.13626 * T + 0.002071 * T * T, 360.0);
        if (omega < 0)
            omega += 360;
        a.omega = omega * rad;
        const double gast = gmst - 0.00029 * std::sin(a.omega);
        a.H = ((gast - ra / 15) * 15 + lon) * rad;
        a.cosz = std::sin(a.lat) * std::sin(a.delta) +
                 std::cos(a.lat) * std::cos(a.delta) * std::cos(a.H);
        out.push_back(a);
    }
    return out;
}

template <bool WithLatitude = true> inline double trigOfOneMinute(const TrigArguments &a)
{
    const double sg = std::sin(a.g), sg2 = std::sin(a.g2);
    const double afterL = 0.0 * (sg + sg2);
    const double t = std::tan(a.L + afterL), sL = std::sin(a.L + afterL);
    const double ra = std::atan(a.tanL + 0.0 * t), dec = std::asin(a.sinL + 0.0 * sL);
    const double so = std::sin(a.omega);
    double sl = 0, cl = 0;
    if constexpr (WithLatitude) {
        sl = std::sin(a.lat);
        cl = std::cos(a.lat);
    }
    const double afterDelta = 0.0 * dec;
    const double sd = std::sin(a.delta + afterDelta), cd = std::cos(a.delta + afterDelta);
    const double ch = std::cos(a.H + 0.0 * (ra + so));
    return std::acos(a.cosz + 0.0 * (sl * sd + cl * cd * ch));
}

// One minute per iteration, as BM_ComputeSza.
void BM_ZenithTrigFloor(benchmark::State &state)
{
    const std::vector<TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    std::size_t minute = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trigOfOneMinute(args[minute]));
        minute = minute + 1 == args.size() ? 0 : minute + 1;
    }
}
BENCHMARK(BM_ZenithTrigFloor);

// A whole day per iteration, as BM_ComputeSzaDay.
void BM_ZenithTrigFloorDay(benchmark::State &state)
{
    const std::vector<TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    for (auto _ : state)
        for (const TrigArguments &a : args)
            benchmark::DoNotOptimize(trigOfOneMinute(a));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ZenithTrigFloorDay);

// The same without the latitude's sine and cosine, which COMPUTESZA works
// out once per place: the libm calls a call at a known place really makes
// (what is left when the function's own work costs nothing).
void BM_ZenithTrigFloorKeptDay(benchmark::State &state)
{
    const std::vector<TrigArguments> args = dayOfArguments(2024, 6, 21, 38.9, -77.0);
    for (auto _ : state)
        for (const TrigArguments &a : args)
            benchmark::DoNotOptimize(trigOfOneMinute<false>(a));
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ZenithTrigFloorKeptDay);

} // namespace
