// The light/dark pass and the model run give, bit for bit, the results
// recorded from the straightforward one-minute-at-a-time version of both: the
// trace file byte for byte and every result array, track and status word.
// Speed work must never change a single bit of what a planner sees.
//
// To record afresh (only when a change of results is intended), run
//   QUAV_RECORD_RESULTS=1 test_core --gtest_filter='RecordedResults.RecordAfresh'
// and paste the printed table over Recorded below. The recording is a test of
// its own, skipped unless asked for; the checks always compare.

#include "ModelTestSchedule.h"

#include "core/ProgramFolder.h"
#include "support/core/TestEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;

// FNV-1a, 64 bits: any changed byte changes the digest.
struct Digest
{
    std::uint64_t h = 14695981039346656037ull;
    void add(const void *bytes, std::size_t n)
    {
        const auto *p = static_cast<const unsigned char *>(bytes);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T> void add(const VbArray<T> &a)
    {
        const long bounds[2] = {a.lower(), a.upper()};
        add(bounds, sizeof bounds);
        add(a.data().data(), a.data().size() * sizeof(T));
    }
    std::string hex() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        return text;
    }
};

struct RecordedSchedule : test::ModelTestSchedule
{
    explicit RecordedSchedule(int days, DateTime start) : ModelTestSchedule(days)
    {
        app.programFolder = ProgramFolder();
        s.Header.StartDate = start;
        s.Date0 = start;
    }
    void place(double lat, double lon, std::int16_t zulu)
    {
        s.Header.Lat = lat;
        s.Header.Lon = lon;
        s.Header.ZuluDelta = zulu;
        s.ZDelta = zulu;
        s.Header.Version = 6;
    }
    EventRecord &add(std::int16_t type, std::int32_t minute, double lat, double lon)
    {
        return test::AppendEvent(s, type, minute, lat, lon);
    }
    // Sleep from..to (clock times, the end on the next day when earlier) on
    // every day of the schedule, in the given environment.
    void nightly(int fromHour, int toHour, std::int16_t env = 0)
    {
        for (int day = 1; day <= s.Header.Days; ++day) {
            const std::int32_t a = At(day, fromHour);
            const std::int32_t b = std::min<std::int32_t>(
                s.MaxE, (toHour > fromHour ? At(day, toHour) : At(day + 1, toHour)) - 1);
            set(a, b, static_cast<std::int16_t>(Flag::Asleep | env));
        }
    }
    void weekdayWork(int fromHour, int toHour)
    {
        for (int day = 1; day <= s.Header.Days; ++day)
            if ((day - 1) % 7 < 5)
                work(At(day, fromHour), At(day, toHour) - 1);
    }
};

struct Case
{
    const char *name;
    bool traced;
    std::function<void(RecordedSchedule &)> build;
    int days;
    DateTime start;
    std::int16_t lowPercentile;
};

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases = {
        {"home-week", true,
         [](RecordedSchedule &t) {
             t.place(38.9, -77.0, -5);
             t.nightly(23, 7);
             t.weekdayWork(8, 16);
             for (int day = 1; day <= 7; ++day)
                 t.set(At(day, 0), At(day, 6, 59), static_cast<std::int16_t>((day % 4) * 4));
         },
         7, DateSerial(2024, 1, 8), 0},
        {"night-shift", true,
         [](RecordedSchedule &t) {
             t.place(51.5, -0.1, 0);
             t.s.Header.PhaseShift = 1;
             t.s.Header.Model.P24 = 17.5f;
             t.s.Header.Model.iTC = 0.05f;
             for (int day = 1; day <= 10; ++day) {
                 if (day <= 3) {
                     t.sleep(At(day, 23), std::min(t.s.MaxE, At(day + 1, 7) - 1));
                 } else {
                     t.work(At(day, 22), std::min(t.s.MaxE, At(day + 1, 6) - 1));
                     t.sleep(At(day, 8), At(day, 14, 30));
                     t.set(At(day, 8), At(day, 14, 30), 8);
                     t.sleep(At(day, 18), At(day, 18, 40)); // a nap before the shift
                 }
             }
             // Daylight-saving time at the start: the lead-in runs on the
             // daylight-saving clock and its nights begin at the bed time
             // read on it.
             t.set(FirstMinute, FirstMinute, Flag::DST);
         },
         10, DateSerial(2023, 6, 12), 10},
        {"travel", true,
         [](RecordedSchedule &t) {
             t.place(38.9, -77.0, -5);
             t.nightly(23, 7, 4);
             t.add(EventKind::DrugAdministration, 100, 1.5, 2.5);
             t.add(EventKind::Waypoint, At(2, 18), 38.9, -77.0);
             t.add(EventKind::Waypoint, At(3, 6), 51.5, -0.45);
             t.add(EventKind::Critical, At(3, 12), 0, 0);
             t.add(EventKind::Waypoint, At(4, 10), 51.5, -0.45);
             t.add(-EventKind::Waypoint, At(4, 23), 35.7, 139.7);
             t.add(EventKind::Critical, At(6, 1), 0, 0);
         },
         6, DateSerial(2024, 3, 1), 40},
        {"random-south", true,
         [](RecordedSchedule &t) {
             t.place(-33.9, 151.2, 1000); // zulu delta in hundredths of an hour
             std::mt19937 rng(20240611);
             std::int32_t m = 1;
             while (m <= t.s.MaxE) {
                 const std::int32_t len = 1 + static_cast<std::int32_t>(rng() % 600);
                 const std::uint32_t kind = rng() % 5;
                 const std::int32_t last = std::min(t.s.MaxE, m + len - 1);
                 if (kind < 2)
                     t.set(m, last, static_cast<std::int16_t>(Flag::Asleep | (rng() % 4) * 4));
                 else if (kind == 2)
                     t.work(m, last);
                 m = last + 1;
             }
         },
         14, DateSerial(2150, 2, 27), 20},
        {"polar-winter", true,
         [](RecordedSchedule &t) {
             t.place(78.2, 15.6, 1);
             t.nightly(22, 6, 12);
             t.sleep(At(2, 13), At(2, 13, 20));
         },
         5, DateSerial(2024, 12, 18), 15},
        {"antarctic-june", true,
         [](RecordedSchedule &t) {
             t.place(-77.8, 166.7, 12);
             t.nightly(1, 9);
             t.weekdayWork(10, 18);
         },
         4, DateSerial(2024, 6, 18), 30},
        {"broken-leg", true,
         [](RecordedSchedule &t) {
             // A waypoint damaged in its file: the legs to and from it fail,
             // and the person stays where the last good minute put them.
             t.place(40.0, -75.0, -5);
             t.nightly(23, 7);
             t.add(EventKind::Waypoint, At(1, 12), 45.0, -70.0);
             t.add(EventKind::Waypoint, At(2, 12), std::numeric_limits<double>::quiet_NaN(), 10.0);
             t.add(EventKind::Waypoint, At(3, 6), 30.0, -90.0);
         },
         3, DateSerial(2024, 9, 21), 0},
        {"model-only", true,
         [](RecordedSchedule &t) {
             // The location unused: the light bits are the file's own.
             t.s.Header.Version = -6;
             t.s.Header.PhaseShift = 0;
             t.nightly(22, 6, 12);
             for (int day = 1; day <= 3; ++day) {
                 t.set(At(day, 7), At(day, 18), Flag::Light);
                 t.set(At(day, 8), At(day, 17), Flag::Daylight);
             }
         },
         3, DateSerial(1950, 7, 3), 30},
        {"other-constants", true,
         [](RecordedSchedule &t) {
             // Sleep constants other than the design ones: a K2 that is no
             // power of two, and one that is.
             t.place(47.6, -122.3, -8);
             t.app.ModelParams.Text[ModelParamStore::ItemK1] = ".31";
             t.app.ModelParams.Text[ModelParamStore::ItemK2] = ".37";
             t.app.ModelParams.Text[ModelParamStore::ItemK3] = ".0021";
             t.nightly(0, 6, 4);
             t.sleep(At(2, 14), At(2, 15, 30));
             t.weekdayWork(9, 17);
         },
         4, DateSerial(2024, 10, 28), 20},
        {"quarter-k2", true,
         [](RecordedSchedule &t) {
             t.place(47.6, -122.3, -8);
             t.app.ModelParams.Text[ModelParamStore::ItemK2] = ".25";
             t.nightly(22, 5);
             t.weekdayWork(7, 15);
         },
         3, DateSerial(2024, 3, 8), 0},
        {"year", false,
         [](RecordedSchedule &t) {
             t.place(38.9, -77.0, -5);
             t.nightly(23, 7);
             t.weekdayWork(8, 16);
             t.add(EventKind::Waypoint, FirstMinute + 30 * 1440 + 600, 38.9, -77.0);
             t.add(EventKind::Waypoint, FirstMinute + 30 * 1440 + 1200, 51.5, -0.1);
         },
         365, DateSerial(2024, 1, 1), 0},
    };
    return cases;
}

// Digests recorded from the one-minute-at-a-time versions of the light/dark
// pass and the model run.
const std::map<std::string, std::string> Recorded = {
    {"antarctic-june daylight", "b66e0a599132cc09"},
    {"antarctic-june results", "a8bb8070745cf95c"},
    {"antarctic-june trace", "739c0e5d2530dbf5 2074848"},
    {"broken-leg daylight", "00389022629a77a3"},
    {"broken-leg results", "939f16aaabd3ede9"},
    {"broken-leg trace", "5faf582ae8ee30f9 1809912"},
    {"home-week daylight", "8c3dd9f867305c2c"},
    {"home-week results", "7d2d78a7791e371b"},
    {"home-week trace", "a67a4429a4bda634 3074500"},
    {"model-only results", "613e86c9bc7ef3e1"},
    {"model-only trace", "6a925e95631de720 1673512"},
    {"night-shift daylight", "315c4fbc6f759e8a"},
    {"night-shift results", "0af9f82159e0d0b7"},
    {"night-shift trace", "cc2ede8cfcefd4a2 4070629"},
    {"other-constants daylight", "c1613d6d53143d49"},
    {"other-constants results", "f56e2f8a3ab4fb65"},
    {"other-constants trace", "5a6993cb187ecd56 2152029"},
    {"polar-winter daylight", "613ded8e455ef11e"},
    {"polar-winter results", "e9bc95d0f5cc11f0"},
    {"polar-winter trace", "0c396e0466ea0869 2415704"},
    {"quarter-k2 daylight", "9f980abdbac8e060"},
    {"quarter-k2 results", "f9d757f6b8aa6b34"},
    {"quarter-k2 trace", "4cbd64b0d555d75b 1806541"},
    {"random-south daylight", "d8da87934f83f34e"},
    {"random-south results", "6fb7ad292e181036"},
    {"random-south trace", "d57442edaf9a7d74 5349618"},
    {"travel daylight", "eec33062344f837d"},
    {"travel results", "c1818f28ac5a987f"},
    {"travel trace", "c60832520a645514 2763004"},
    {"year daylight", "e752863b2a895551"},
    {"year results", "473665416091373a"},
};

struct Outcome
{
    std::map<std::string, std::string> digests;
    Digest results;
};

Digest ResultDigest(const Schedule &s)
{
    Digest d;
    d.add(s.Effectiveness);
    d.add(s.Reservoir);
    d.add(s.EffLowPct);
    d.add(s.SleepIntensity);
    d.add(s.Acrophase);
    d.add(s.PhaseRef);
    return d;
}

Digest DaylightDigest(const Schedule &s)
{
    Digest d;
    d.add(s.LatTrack);
    d.add(s.LonTrack);
    d.add(s.Status);
    for (long i = 1; i <= s.Events.upper(); ++i) {
        d.add(&s.Events[i].Lat, sizeof(double));
        d.add(&s.Events[i].Lon, sizeof(double));
    }
    return d;
}

Outcome RunCase(const Case &c, const test::TempDir &dir)
{
    RecordedSchedule t(c.days, c.start);
    c.build(t);
    t.app.LowPercentile = c.lowPercentile;
    Outcome out;
    if (t.s.Header.Version > 0) {
        t.s.GetDaylight();
        out.digests[std::string(c.name) + " daylight"] = DaylightDigest(t.s).hex();
    }
    if (c.traced) {
        t.s.FileSpec = dir.file(std::string(c.name) + ".qsc");
        t.app.TraceOn = true;
        t.s.ModelIt();
        t.app.TraceOn = false;
        const std::string trace =
            test::readFile(dir.file("QUAV_trace_" + std::string(c.name) + ".csv"));
        Digest d;
        d.add(trace.data(), trace.size());
        out.digests[std::string(c.name) + " trace"] = d.hex() + " " + std::to_string(trace.size());
        const Digest traced = ResultDigest(t.s);
        t.s.ModelIt();
        EXPECT_EQ(ResultDigest(t.s).hex(), traced.hex()) << c.name << ": the traced run differs";
    } else {
        t.s.ModelIt();
    }
    out.digests[std::string(c.name) + " results"] = ResultDigest(t.s).hex();
    return out;
}

// Every digest of every case, by name.
std::map<std::string, std::string> AllDigests()
{
    test::TempDir dir;
    std::map<std::string, std::string> all;
    for (const Case &c : Cases()) {
        const Outcome o = RunCase(c, dir);
        all.insert(o.digests.begin(), o.digests.end());
    }
    return all;
}

TEST(RecordedResults, RecordAfresh)
{
    if (!std::getenv("QUAV_RECORD_RESULTS"))
        GTEST_SKIP() << "records only when QUAV_RECORD_RESULTS is set: prints a fresh table of "
                        "digests to paste over Recorded";
    for (const auto &[name, digest] : AllDigests())
        std::printf("    {\"%s\", \"%s\"},\n", name.c_str(), digest.c_str());
}

// The names of the digests a case records (the run itself is not needed).
std::vector<std::string> DigestNames(const Case &c)
{
    RecordedSchedule t(c.days, c.start);
    c.build(t);
    std::vector<std::string> names;
    if (t.s.Header.Version > 0)
        names.push_back(std::string(c.name) + " daylight");
    if (c.traced)
        names.push_back(std::string(c.name) + " trace");
    names.push_back(std::string(c.name) + " results");
    return names;
}

TEST(RecordedResults, EveryRecordedDigestHasItsCase)
{
    std::map<std::string, int> made;
    for (const Case &c : Cases())
        for (const std::string &name : DigestNames(c))
            ++made[name];
    for (const auto &[name, count] : made) {
        EXPECT_EQ(count, 1) << name << " is made by more than one case";
        EXPECT_EQ(Recorded.count(name), 1u) << name << " has no record";
    }
    for (const auto &[name, digest] : Recorded)
        EXPECT_EQ(made.count(name), 1u) << name << " is recorded but no case makes it";
}

// Each case is a test of its own: the cases together are minutes of work
// under the sanitizers, too much for one test on a busy machine.
struct RecordedCase : ::testing::TestWithParam<std::size_t>
{
    const Case &c = Cases()[GetParam()];
};

TEST_P(RecordedCase, TracesResultsAndTracksAreBitForBitAsRecorded)
{
    test::TempDir dir;
    for (const auto &[name, digest] : RunCase(c, dir).digests) {
        const auto it = Recorded.find(name);
        ASSERT_NE(it, Recorded.end()) << name << " has no record";
        EXPECT_EQ(digest, it->second) << name;
    }
}

TEST_P(RecordedCase, DaylightIsTheSameOnAnyNumberOfThreads)
{
    for (unsigned threads : {1u, 2u, 7u}) {
        if (c.days > 30 && threads != 1)
            continue; // the year is done on every processor by the test above
        RecordedSchedule t(c.days, c.start);
        c.build(t);
        if (t.s.Header.Version <= 0)
            continue;
        t.app.WorkerThreads = threads;
        t.s.GetDaylight();
        EXPECT_EQ(DaylightDigest(t.s).hex(), Recorded.at(std::string(c.name) + " daylight"))
            << c.name << " on " << threads << " thread(s)";
        // Each whole percentage once, in order, whatever thread did the minute.
        std::vector<int> percentages(101);
        for (int i = 0; i <= 100; ++i)
            percentages[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(t.ui.progressValues, percentages) << c.name << " on " << threads << " thread(s)";
    }
}

TEST_P(RecordedCase, ModelRunIsTheSameWhateverTheWorkerThreads)
{
    // The run keeps to its own thread whatever number of worker threads
    // is set (the setting is for the light/dark pass).
    for (unsigned threads : {1u, 2u, 3u, 4u, 9u}) {
        RecordedSchedule t(c.days, c.start);
        c.build(t);
        t.app.LowPercentile = c.lowPercentile;
        t.app.WorkerThreads = threads;
        if (t.s.Header.Version > 0)
            t.s.GetDaylight();
        t.s.ModelIt();
        EXPECT_EQ(ResultDigest(t.s).hex(), Recorded.at(std::string(c.name) + " results"))
            << c.name << " on " << threads << " thread(s)";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, RecordedCase, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             std::string name = Cases()[info.param].name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace quav
