#include "core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using ComputeSza = double (*)(int, int, int, double, double, double);

const std::string &libraryPath()
{
    static const std::string path = quav::ProgramFolder() + "/libzenithcalc.so";
    return path;
}

// The library as quav loads it: by file name from the program folder.
ComputeSza computeSza()
{
    static void *handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return reinterpret_cast<ComputeSza>(dlsym(handle, "COMPUTESZA"));
}

class Zenith : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sza = computeSza();
        ASSERT_NE(sza, nullptr) << libraryPath() << ": " << (dlerror() ? dlerror() : "");
    }
    ComputeSza sza = nullptr;
};

TEST_F(Zenith, ReferenceValues)
{
    const struct
    {
        int year, month, day;
        double seconds, lat, lon;
        double zenith;
    } cases[] = {
        {2000, 1, 1, 43200, 0, 0, 23.05},     // declination about -23.03
        {2000, 3, 20, 43200, 0, 0, 1.85},     // near the equinox
        {2024, 6, 21, 43200, 51.5, 0, 28.06}, // summer noon in the north
        {2024, 6, 21, 0, 38.9, -77.0, 84.57}, // evening, L in the second quadrant
        {2024, 6, 21, 61200, 38.9, -77.0, 15.61}, {2024, 12, 21, 0, 90, 0, 113.44}, // polar night
    };
    for (const auto &c : cases)
        EXPECT_NEAR(sza(c.year, c.month, c.day, c.seconds, c.lat, c.lon), c.zenith, 0.01)
            << c.year << "-" << c.month << "-" << c.day << " " << c.seconds << "s at " << c.lat
            << ", " << c.lon;
}

TEST_F(Zenith, RightAscensionFollowsTheQuadrantOfTheSunsLongitude)
{
    // Over a year the zenith at local noon on the equator follows the
    // declination smoothly; a right ascension left in the wrong quadrant
    // would throw it by about 180 degrees of hour angle (zenith near 180).
    double previous = sza(2024, 1, 1, 43200, 0, 0);
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; day += 3) {
            const double z = sza(2024, month, day, 43200, 0, 0);
            EXPECT_LT(z, 24.0) << month << "/" << day;
            EXPECT_LT(std::fabs(z - previous), 4.0) << month << "/" << day;
            previous = z;
        }
}

TEST_F(Zenith, AlwaysAnAngleForFiniteInputAndNaNAtOnceOtherwise)
{
    // Sweep positions and times, the poles and the date line included: every
    // result is an angle, also where the cosine falls a hair outside +-1.
    for (int year : {1900, 1999, 2000, 2024, 2100, 2500})
        for (int month : {1, 3, 6, 9, 12})
            for (double seconds : {0.0, 21600.0, 43200.0, 64800.0, 86399.0})
                for (double lat : {-90.0, -45.0, 0.0, 23.44, 66.5, 90.0})
                    for (double lon : {-180.0, -77.0, 0.0, 100.5, 180.0}) {
                        const double z = sza(year, month, 15, seconds, lat, lon);
                        ASSERT_TRUE(z >= 0.0 && z <= 180.0)
                            << year << " " << month << " " << seconds << " " << lat << " " << lon
                            << " -> " << z;
                    }
    // Far from the year 2000 the call still ends (constant-time reductions)
    // with an angle.
    for (int year : {-100000, 1, 9999, 1000000, std::numeric_limits<int>::max()}) {
        const double z = sza(year, 6, 1, 43200, 10, 10);
        EXPECT_TRUE(z >= 0.0 && z <= 180.0) << year << " -> " << z;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(sza(2024, 6, 21, nan, 0, 0)));
    EXPECT_TRUE(std::isnan(sza(2024, 6, 21, inf, 0, 0)));
    EXPECT_TRUE(std::isnan(sza(2024, 6, 21, 0, -inf, 0)));
    EXPECT_TRUE(std::isnan(sza(2024, 6, 21, 0, 0, nan)));
}

// The computation written out step by step with its reduction loops, as a
// reference for the library's constant-time reductions.
double steppedZenith(int year, int month, int day, double seconds, double lat, double lon)
{
    const double rad = 0.017453292519943295, deg = 57.29577951308232;
    const double y = year, m = month;
    const double D = 367 * y - std::trunc(1.75 * (std::trunc((m + 9) * (1.0 / 12)) + y)) +
                     std::trunc(275 * m * (1.0 / 9)) + day;
    const double T = (D + seconds / 86400 - 730531.5) * (1.0 / 36525);
    const double T0 = (D - 730531.5) * (1.0 / 36525);
    double g = 357.528 + 35999.05 * T;
    while (g < 0)
        g += 360;
    while (g >= 360)
        g -= 360;
    double L = 280.46 + 36000.772 * T + 1.916 * std::sin(g * rad) + 0.02 * std::sin(2 * g * rad);
    while (L < 0)
        L += 360;
    while (L >= 360)
        L -= 360;
    const int qL = static_cast<int>(std::trunc(L * (1.0 / 90))) + 1;
    double a = std::atan(0.91747 * std::tan(L * rad)) * deg;
    if (a < 0)
        a += 360;
    int qa = static_cast<int>(std::trunc(a / 90)) + 1;
    while (qa > qL) {
        a -= 90;
        --qa;
    }
    while (qa < qL) {
        a += 90;
        ++qa;
    }
    const double delta = std::asin(0.3978 * std::sin(L * rad));
    double gmst =
        6.69737456 + 2400.051336 * T0 + 0.0000258622 * T0 * T0 + (seconds / 3600) * 1.002737909;
    while (gmst > 24)
        gmst -= 24;
    while (gmst < 0)
        gmst += 24;
    double omega = 125.04452 - 1934.13626 * T + 0.002071 * T * T;
    while (omega >= 360)
        omega -= 360;
    while (omega < 0)
        omega += 360;
    const double gast = gmst - 0.00029 * std::sin(omega * rad);
    const double H = (gast - a * (1.0 / 15)) * 15 + lon;
    const double cosz = std::sin(lat * rad) * std::sin(delta) +
                        std::cos(lat * rad) * std::cos(delta) * std::cos(H * rad);
    return std::acos(std::clamp(cosz, -1.0, 1.0)) * deg;
}

TEST_F(Zenith, SameAsTheStepByStepReductions)
{
    int compared = 0;
    for (int year : {1800, 1900, 1970, 2000, 2001, 2024, 2100, 2400})
        for (int month = 1; month <= 12; month += 1)
            for (int day : {1, 15, 28})
                for (double seconds = 0; seconds < 86400; seconds += 3541) {
                    const double lat = -80 + (compared % 17) * 10.0;
                    const double lon = -179 + (compared % 23) * 16.0;
                    ASSERT_EQ(sza(year, month, day, seconds, lat, lon),
                              steppedZenith(year, month, day, seconds, lat, lon))
                        << year << "-" << month << "-" << day << " " << seconds << " " << lat << " "
                        << lon;
                    ++compared;
                }
    EXPECT_GT(compared, 7000);
}

// A million random calls, bit for bit the same as the step-by-step
// computation: the dates a schedule can hold (mostly this century and the
// next, some far off), whole seconds as the caller passes them and now and
// then a fraction, every latitude and longitude.
TEST_F(Zenith, AMillionRandomCallsBitForBitAsStepByStep)
{
    std::mt19937_64 rng(0x5a17c0de);
    std::uniform_int_distribution<int> nearYear(1900, 2150), farYear(1000, 3000), month(1, 12),
        day(1, 31), second(0, 86399), farOff(0, 9);
    std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0), fraction(0.0, 1.0);
    int compared = 0;
    for (int i = 0; i < 1000000; ++i) {
        const int y = farOff(rng) == 0 ? farYear(rng) : nearYear(rng);
        const int mo = month(rng), d = day(rng);
        double s = second(rng);
        if (farOff(rng) == 0)
            s += fraction(rng);
        const double la = lat(rng), lo = lon(rng);
        const double got = sza(y, mo, d, s, la, lo);
        const double want = steppedZenith(y, mo, d, s, la, lo);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
            << y << "-" << mo << "-" << d << " " << s << " " << la << " " << lo << ": " << got
            << " " << want;
        ++compared;
    }
    EXPECT_EQ(compared, 1000000);
}

// What a caller walking through time asks for: runs of calls at one place,
// second after second, minute after minute or hour after hour (forwards
// and backwards, now and then with a fraction), running on over midnight
// into the next day, on several threads at once. Each thread's calls follow
// on from its own last ones, so whatever a thread keeps between calls is
// used and renewed here; every result is bit for bit the step-by-step one.
TEST_F(Zenith, RunsOfCallsOnSeveralThreadsBitForBitAsStepByStep)
{
    constexpr int Threads = 4;
    std::vector<std::string> failures(Threads);
    std::vector<int> compared(Threads, 0);
    const ComputeSza function = sza;
    const auto walk = [&](int thread) {
        std::mt19937_64 rng(0x5a17c0de + thread);
        std::uniform_int_distribution<int> nearYear(1900, 2150), farYear(1000, 3000), month(1, 12),
            day(1, 28), second(0, 86399), length(1, 400), kind(0, 9);
        std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0),
            fraction(0.0, 1.0);
        const double steps[] = {60.0, 60.0, 60.0, 1.0, 3600.0, -60.0, 0.0};
        std::uniform_int_distribution<int> step(0, std::size(steps) - 1);
        while (compared[thread] < 200000) {
            const int y = kind(rng) == 0 ? farYear(rng) : nearYear(rng);
            const int mo = month(rng);
            int d = day(rng);
            double s = second(rng);
            if (kind(rng) == 0)
                s += fraction(rng);
            const double by = steps[step(rng)];
            double la = lat(rng);
            const double lo = lon(rng);
            for (int n = length(rng); n > 0; --n) {
                if (kind(rng) == 0)
                    la = lat(rng); // the place moves now and then
                const double got = function(y, mo, d, s, la, lo);
                const double want = steppedZenith(y, mo, d, s, la, lo);
                if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want)) {
                    failures[thread] = std::to_string(y) + "-" + std::to_string(mo) + "-" +
                                       std::to_string(d) + " " + std::to_string(s) + " " +
                                       std::to_string(la) + " " + std::to_string(lo);
                    return;
                }
                ++compared[thread];
                s += by;
                if (s >= 86400) { // on into the next day, as a schedule runs
                    s -= 86400;
                    ++d;
                } else if (s < 0) {
                    s += 86400;
                    --d;
                }
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back(walk, t);
    for (std::thread &t : threads)
        t.join();
    for (int t = 0; t < Threads; ++t) {
        EXPECT_EQ(failures[t], "") << "thread " << t;
        EXPECT_GE(compared[t], 200000) << "thread " << t;
    }
}

// Names of the defined global symbols in the dynamic symbol table of a
// 64-bit ELF shared library, read from the file itself.
std::set<std::string> exportedSymbols(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::set<std::string> names;
    Elf64_Ehdr eh{};
    if (bytes.size() < sizeof eh)
        return names;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    auto section = [&](std::size_t i) {
        Elf64_Shdr sh{};
        const std::size_t at = eh.e_shoff + i * eh.e_shentsize;
        if (at + sizeof sh <= bytes.size())
            std::memcpy(&sh, bytes.data() + at, sizeof sh);
        return sh;
    };
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = section(i);
        if (sh.sh_type != SHT_DYNSYM || sh.sh_entsize != sizeof(Elf64_Sym))
            continue;
        const Elf64_Shdr strtab = section(sh.sh_link);
        for (std::size_t off = 0; off + sizeof(Elf64_Sym) <= sh.sh_size; off += sizeof(Elf64_Sym)) {
            Elf64_Sym sym{};
            if (sh.sh_offset + off + sizeof sym > bytes.size())
                break;
            std::memcpy(&sym, bytes.data() + sh.sh_offset + off, sizeof sym);
            const int bind = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK))
                continue;
            if (strtab.sh_offset + sym.st_name >= bytes.size())
                continue;
            names.insert(std::string(bytes.data() + strtab.sh_offset + sym.st_name));
        }
    }
    return names;
}

TEST(ZenithLibrary, ExportsOnlyComputeSza)
{
    EXPECT_EQ(exportedSymbols(libraryPath()), std::set<std::string>{"COMPUTESZA"});
}

} // namespace
