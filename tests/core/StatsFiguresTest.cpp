// The statistics window's intervals, totals and duration measures, worked by
// hand on small status-word fixtures.

#include "core/StatsFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quav {
namespace {

using Span = std::pair<std::int32_t, std::int32_t>;

// Reduces each record to its inclusive first and last minute, so a whole list can be compared with
// a literal in one expectation; the means and counts in the records are left out and have their
// own test.
std::vector<Span> spans(const std::vector<IntervalRecord> &list)
{
    std::vector<Span> out;
    for (const IntervalRecord &r : list)
        out.emplace_back(r.StartMinute, r.EndMinute);
    return out;
}

// Minutes from the last lead-in minute (4320) on, one character each:
// '.' awake, 's' asleep, 'w' at work. MaxE is the last minute written.
struct Minutes
{
    VbArray<std::int16_t> status;
    VbArray<float> eff;
    VbArray<float> res;
    std::int32_t maxE = 0;

    explicit Minutes(const std::string &pattern, float effectiveness = 90, float reservoir = 2000)
    {
        // The first character stands for the lead-in minute, so a pattern of n characters covers n
        // - 1 schedule minutes: ".ss.." has five and gives maxE 4324, with its sleep at 4321 and
        // 4322.
        maxE = LeadIn + static_cast<std::int32_t>(pattern.size()) - 1;
        status.redim(1, maxE);
        eff.redim(1, maxE);
        res.redim(1, maxE);
        for (std::size_t k = 0; k < pattern.size(); ++k) {
            const long m = LeadIn + static_cast<long>(k);
            // Any character other than 's' or 'w' gives a zero word, which means awake and not at
            // work.
            status[m] = pattern[k] == 's' ? Flag::Asleep : pattern[k] == 'w' ? Flag::Work : 0;
        }
        // The values start at minute 1, not at the pattern's first minute, so the arrays are
        // filled through the lead-in as well. Tests overwrite single minutes afterwards.
        for (long m = 1; m <= maxE; ++m) {
            eff[m] = effectiveness;
            res[m] = reservoir;
        }
    }
    StatsInput input(float criterion = 77.5f) const { return {status, eff, res, criterion, maxE}; }
};

TEST(StatsWalk, IntervalsOfSmallSchedules)
{
    struct Case
    {
        const char *what;
        const char *pattern;
        // Both ends of a span are inclusive, so a one-minute interval has equal ends.
        std::vector<Span> sleep, wake, work;
        // Totals count from minute 4321 on and include minutes whose interval is not listed.
        // "sss...ss..." has five sleep characters but a total of 4, because the one at 4320 is
        // lead-in.
        std::int32_t sleepMinutes, workMinutes;
    };
    // Unlike sleep and work, a wake interval still running at MaxE is kept, as {4328, 4330} in the
    // first case shows. Work counts as being awake, so it does not split a wake interval.
    const Case cases[] = {
        {"asleep across the start: the lead-in sleep is no interval",
         "sss...ss...",
         {{4326, 4327}},
         {{4323, 4325}, {4328, 4330}},
         {},
         4,
         0},
        {"awake at the start after waking in the lead-in",
         "s..ss...",
         {{4323, 4324}},
         {{4321, 4322}, {4325, 4327}},
         {},
         2,
         0},
        {"a sleep that begins at the first minute counts",
         ".ss..",
         {{4321, 4322}},
         {{4323, 4324}},
         {},
         2,
         0},
        {"a sleep running at MaxE is dropped, its minutes still count",
         "..ss..sss",
         {{4322, 4323}},
         {{4321, 4321}, {4324, 4325}},
         {},
         5,
         0},
        {"work at the first minute counts, work running at MaxE does not",
         "ww..ww..www",
         {},
         {{4321, 4330}},
         {{4321, 4321}, {4324, 4325}},
         0,
         6},
        {"one-minute intervals",
         ".s.s.",
         {{4321, 4321}, {4323, 4323}},
         {{4322, 4322}, {4324, 4324}},
         {},
         2,
         0},
        {"asleep throughout", "sssss", {}, {}, {}, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Minutes m(c.pattern);
        StatsFigures f;
        f.LoadEm(m.input());
        EXPECT_EQ(spans(f.SleepInts), c.sleep);
        EXPECT_EQ(spans(f.WakeInts), c.wake);
        EXPECT_EQ(spans(f.WorkInts), c.work);
        EXPECT_EQ(f.SleepMinutes, c.sleepMinutes);
        EXPECT_EQ(f.WorkMinutes, c.workMinutes);
    }
}

TEST(StatsWalk, PerIntervalMeansAndMinutesBelowTheCriterion)
{
    // Gives maxE 4325 and two sleeps, 4321 to 4322 and 4324 alone; minutes not set below keep 90
    // and 2000.
    Minutes m(".ss.s.");
    m.eff[4321] = 77.5f; // exactly on the line: not below
    m.eff[4322] = 70.0f;
    m.res[4321] = 2000;
    m.res[4322] = 2400;
    m.eff[4324] = 50.0f; // the one-minute sleep
    m.res[4324] = 1234.5f;
    StatsFigures f;
    f.LoadEm(m.input());
    // An assertion that stops the test, since the lines below index both elements.
    ASSERT_EQ(f.SleepInts.size(), 2u);
    // (77.5 + 70) / 2 = 73.75; the reservoir mean is (2000 + 2400) / 2 = 2200.
    EXPECT_FLOAT_EQ(f.SleepInts[0].MeanEffectiveness, 73.75f);
    EXPECT_FLOAT_EQ(f.SleepInts[0].MeanReservoir, 2200.0f);
    EXPECT_EQ(f.SleepInts[0].BelowCriterion, 1);
    EXPECT_FLOAT_EQ(f.SleepInts[1].MeanEffectiveness, 50.0f);
    EXPECT_FLOAT_EQ(f.SleepInts[1].MeanReservoir, 1234.5f);
    EXPECT_EQ(f.SleepInts[1].BelowCriterion, 1);
    // Totals over 4321..4325: 77.5 + 70 + 90 + 50 + 90.
    EXPECT_DOUBLE_EQ(f.EffectivenessSum, 377.5);
    EXPECT_DOUBLE_EQ(f.ReservoirSum, 2000 + 2400 + 2000 + 1234.5 + 2000);
}

TEST(StatsWalk, ALoadStartsAfresh)
{
    StatsFigures f;
    // The temporary fixture lives until the end of the full expression, so its arrays exist for
    // the whole call.
    f.LoadEm(Minutes(".ss.ww.ss.").input());
    EXPECT_EQ(f.SleepInts.size(), 2u);
    f.LoadEm(Minutes("......").input());
    EXPECT_TRUE(f.SleepInts.empty());
    EXPECT_TRUE(f.WorkInts.empty());
    // The five minutes 4321 to 4325 form one wake interval that runs to MaxE.
    EXPECT_EQ(f.WakeInts.size(), 1u);
    EXPECT_EQ(f.SleepMinutes, 0);
}

TEST(StatsWalk, ArraysThatDoNotCoverTheScheduleAreRefusedAndLeaveNothing)
{
    StatsFigures f;
    // Fills the figures first, so the checks after the refused load show that the earlier results
    // are gone too.
    f.LoadEm(Minutes(".ss.ss.").input());
    Minutes shortEff(".ss.ss.");
    // Only the effectiveness array is cut short; maxE stays 4326, so minutes 4323 to 4326 have no
    // value.
    shortEff.eff.redim(1, 4322);
    EXPECT_THROW(f.LoadEm(shortEff.input()), StatsLoadError);
    EXPECT_TRUE(f.SleepInts.empty());
    EXPECT_TRUE(f.WakeInts.empty());
    EXPECT_EQ(f.SleepMinutes, 0);

    VbArray<std::int16_t> none;
    VbArray<float> noValues;
    // Arrays that were never dimensioned are refused in the same way, here against the length of a
    // one-day schedule.
    EXPECT_THROW(f.LoadEm({none, noValues, noValues, 77.5f, MaxEFor(1)}), StatsLoadError);
}

// Durations as intervals starting at minute 4321.
std::vector<IntervalRecord> durations(const std::vector<std::int32_t> &d)
{
    std::vector<IntervalRecord> out;
    std::int32_t start = FirstMinute;
    for (std::int32_t v : d) {
        IntervalRecord r;
        r.StartMinute = start;
        // The end is inclusive, hence the - 1. Durations 30 and 45 become 4321 to 4350 and 4361 to
        // 4405, with ten free minutes between them.
        r.EndMinute = start + v - 1;
        start += v + 10;
        out.push_back(r);
    }
    return out;
}

TEST(StatsMeasures, DurationMeasuresOfOneKind)
{
    struct Case
    {
        std::vector<std::int32_t> d;
        StatsKind kind;
        std::int32_t N;
        double mean, median, SD, shortest, longest;
    };
    // The expected SD divides by N - 1. For 30 and 45 the squared deviations sum to 112.5, giving
    // 7.5 * sqrt(2); for 10, 20 and 60 they sum to 1400, and 1400 / 2 = 700 gives 10 * sqrt(7).
    const double rt2 = std::sqrt(2.0), rt7 = std::sqrt(7.0);
    // The durations 9000, 12000, 9500 are out of order, so their median 9500 is right only if the
    // values are ranked first. An even count takes the mean of the middle two: 30 and 40 give 35.
    // A single interval has SD 0. With no intervals, sleep reports -1 in each measure but N, while
    // work and wake report 0.
    const Case cases[] = {
        {{30, 45}, StatsKind::Work, 2, 37.5, 37.5, 7.5 * rt2, 30, 45},
        {{10, 20, 60}, StatsKind::Wake, 3, 30, 20, 10 * rt7, 10, 60},
        {{9000, 12000, 9500},
         StatsKind::Sleep,
         3,
         30500.0 / 3,
         9500,
         std::sqrt(46500000.0 / 18),
         9000,
         12000},
        {{20, 30, 40, 50}, StatsKind::Work, 4, 35, 35, std::sqrt(500.0 / 3), 20, 50},
        // Longer than a 16-bit duration: a month awake.
        {{40000}, StatsKind::Wake, 1, 40000, 40000, 0, 40000, 40000},
        {{40000, 50000}, StatsKind::Wake, 2, 45000, 45000, 5000 * rt2, 40000, 50000},
        {{480}, StatsKind::Sleep, 1, 480, 480, 0, 480, 480},
        {{}, StatsKind::Sleep, 0, -1, -1, -1, -1, -1},
        {{}, StatsKind::Work, 0, 0, 0, 0, 0, 0},
        {{}, StatsKind::Wake, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.d) + " kind " +
                     std::to_string(static_cast<int>(c.kind)));
        StatsFigures f;
        // The list is put straight into the figures without a load, so the measures depend on the
        // intervals alone and no status words are needed.
        std::vector<IntervalRecord> list = durations(c.d);
        (c.kind == StatsKind::Work   ? f.WorkInts
         : c.kind == StatsKind::Wake ? f.WakeInts
                                     : f.SleepInts) = list;
        const DurationMeasures m = f.GetStats(c.kind);
        EXPECT_EQ(m.N, c.N);
        EXPECT_NEAR(m.mean, c.mean, 1e-9);
        EXPECT_NEAR(m.median, c.median, 1e-9);
        EXPECT_NEAR(m.SD, c.SD, 1e-6);
        // Shortest and longest are whole minutes taken from the list, so they are compared
        // exactly, while the computed measures get a tolerance.
        EXPECT_EQ(m.shortest, c.shortest);
        EXPECT_EQ(m.longest, c.longest);
    }
}

} // namespace
} // namespace quav
