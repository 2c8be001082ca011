// The scoring engine on plain arrays: minute values, the weighted window,
// the Sadeh rules, the two rescoring passes and the block streaming.

#include "libs/zoldbio/SleepScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zol::scoring;

// A channel held in two arrays, counting how it is read and written.
class MemoryChannel : public SampleChannel
{
public:
    explicit MemoryChannel(int32_t size) : values(size_t(size)), status(size_t(size)) {}

    int32_t size() const override { return int32_t(values.size()); }

    int32_t read(int32_t first, int32_t count, float *v, uint8_t *s) override
    {
        check(first, count);
        largestBlock = std::max(largestBlock, count);
        std::copy_n(values.begin() + first, count, v);
        std::copy_n(status.begin() + first, count, s);
        return 0;
    }

    int32_t write(int32_t first, int32_t count, const float *v, const uint8_t *s) override
    {
        check(first, count);
        largestBlock = std::max(largestBlock, count);
        if (failWrites)
            return -8;
        std::copy_n(v, count, values.begin() + first);
        std::copy_n(s, count, status.begin() + first);
        return 0;
    }

    int32_t flush() override { return 0; }

    void check(int32_t first, int32_t count) const
    {
        EXPECT_GE(first, 0);
        EXPECT_GT(count, 0);
        EXPECT_LE(first + count, size());
    }

    std::vector<float> values;
    std::vector<uint8_t> status;
    int32_t largestBlock = 0;
    bool failWrites = false;
};

// A channel of scored minutes written as a pattern: 'W' wake, 'S' sleep,
// '-' not scored.
MemoryChannel scored(const std::string &pattern)
{
    MemoryChannel c(int32_t(pattern.size()));
    for (size_t i = 0; i < pattern.size(); ++i) {
        c.values[i] = pattern[i] == 'S' ? 1.0f : 0.0f;
        c.status[i] = pattern[i] == '-' ? 0 : 1;
    }
    return c;
}

std::string patternOf(const MemoryChannel &c)
{
    std::string p;
    for (size_t i = 0; i < c.values.size(); ++i) {
        if ((c.status[i] & 1) == 0)
            p += '-';
        else if (c.values[i] == 0.0f)
            p += 'W';
        else if (c.values[i] == 1.0f)
            p += 'S';
        else
            p += '?';
    }
    return p;
}

std::string repeat(char c, int n)
{
    return std::string(size_t(n), c);
}

Sample valid(float v)
{
    return {v, 1};
}

SleepCoefficients coefficientsOf(int algorithm)
{
    SleepCoefficients c;
    EXPECT_TRUE(BuiltInCoefficients(algorithm, c));
    return c;
}

// ---------------------------------------------------------------- stage 1

TEST(SleepMinuteValue, SumsMaximaAndValidityByEpoch)
{
    // Six 10-second samples of one minute.
    const Sample six[6] = {valid(3), valid(9), valid(1), valid(4), valid(7), valid(2)};
    EXPECT_EQ(MinuteValue(six, 6, 10, 60).value, 26.0f); // summed for a 1-minute score
    EXPECT_EQ(MinuteValue(six, 6, 10, 10).value, 9.0f);  // the busiest 10 seconds

    // A 60-second source is the minute itself, whatever the scoring epoch.
    const Sample one[1] = {valid(42)};
    EXPECT_EQ(MinuteValue(one, 1, 60, 60).value, 42.0f);
    EXPECT_EQ(MinuteValue(one, 1, 60, 10).value, 42.0f);

    // 15-second samples scored on 30 seconds: the larger of two sums of two.
    const Sample quarters[4] = {valid(5), valid(6), valid(10), valid(0)};
    EXPECT_EQ(MinuteValue(quarters, 4, 15, 30).value, 11.0f);

    // 5-second samples scored on 10 seconds: six pairs, the largest pair wins.
    Sample twelve[12];
    for (int i = 0; i < 12; ++i)
        twelve[i] = valid(float(i % 4)); // pairs 0+1, 2+3, 0+1, ...
    EXPECT_EQ(MinuteValue(twelve, 12, 5, 10).value, 5.0f);

    // One invalid sample spoils a summed minute ...
    Sample spoiled[6] = {valid(3), valid(9), {1, 0}, valid(4), valid(7), valid(2)};
    EXPECT_EQ(MinuteValue(spoiled, 6, 10, 60).status, 0);
    // ... but only its own group when the busiest group is taken.
    spoiled[1] = {9, 3}; // status 3 is not valid, yet a one-sample group only needs a status
    EXPECT_EQ(MinuteValue(spoiled, 6, 10, 10).value, 9.0f);
    EXPECT_EQ(MinuteValue(spoiled, 6, 10, 10).status, 1);
    // In a group of two samples the strict rule holds.
    twelve[11] = {100, 3};
    EXPECT_EQ(MinuteValue(twelve, 12, 5, 10).value, 5.0f);

    const Sample none[2] = {{8, 0}, {9, 0}};
    EXPECT_EQ(MinuteValue(none, 2, 30, 30).status, 0);
    EXPECT_EQ(MinuteValue(none, 2, 30, 30).value, 0.0f);
}

// ---------------------------------------------------------------- stage 2

TEST(SleepWeightedWindow, ColeKripkeOneMinuteByHand)
{
    const SleepCoefficients ck = coefficientsOf(2); // P 0.0033; 1.06 0.54 0.58 0.76 2.3 0.74 0.67
    // 1.06x10 + 0.54x20 + 0.58x30 + 0.76x40 + 2.3x50 + 0.74x60 + 0.67x70
    //   = 10.6 + 10.8 + 17.4 + 30.4 + 115 + 44.4 + 46.9 = 275.5
    // D = 0.0033 x 275.5 = 0.90915, below 0.999999: sleep.
    const Sample quiet[7] = {valid(10), valid(20), valid(30), valid(40),
                             valid(50), valid(60), valid(70)};
    EXPECT_EQ(WeightedWindowScore(quiet, ck).value, 1.0f);
    EXPECT_EQ(WeightedWindowScore(quiet, ck).status, 1);
    // With 80 in the scored minute: 275.5 + 2.3 x 30 = 344.5; D = 1.13685: wake.
    const Sample busy[7] = {valid(10), valid(20), valid(30), valid(40),
                            valid(80), valid(60), valid(70)};
    EXPECT_EQ(WeightedWindowScore(busy, ck).value, 0.0f);
    EXPECT_EQ(WeightedWindowScore(busy, ck).status, 1);
}

TEST(SleepWeightedWindow, UcsdOneMinuteByHand)
{
    const SleepCoefficients ucsd = coefficientsOf(5); // P 0.01; 0.1 0.15 0.28 0.31 0.85 0.15 0.1
    // 0.1x0 + 0.15x10 + 0.28x20 + 0.31x30 + 0.85x40 + 0.15x50 + 0.1x60
    //   = 0 + 1.5 + 5.6 + 9.3 + 34 + 7.5 + 6 = 63.9; D = 0.639: sleep.
    const Sample quiet[7] = {valid(0),  valid(10), valid(20), valid(30),
                             valid(40), valid(50), valid(60)};
    EXPECT_EQ(WeightedWindowScore(quiet, ucsd).value, 1.0f);
    // 0.1x100 + 0.15x100 + 0.28x100 + 0.31x100 + 34 + 7.5 + 6
    //   = 10 + 15 + 28 + 31 + 47.5 = 131.5; D = 1.315: wake.
    const Sample busy[7] = {valid(100), valid(100), valid(100), valid(100),
                            valid(40),  valid(50),  valid(60)};
    EXPECT_EQ(WeightedWindowScore(busy, ucsd).value, 0.0f);
}

TEST(SleepWeightedWindow, PartialWindowsAreScaledUp)
{
    const SleepCoefficients ucsd = coefficientsOf(5);
    const Sample none{};
    // Only the two after: 0.85x40 + 0.15x50 + 0.1x60 = 47.5;
    // D = 0.01 x 2.173913 x 47.5 = 1.0326: wake (unscaled it would be 0.475).
    const Sample start[7] = {none, none, none, none, valid(40), valid(50), valid(60)};
    EXPECT_EQ(WeightedWindowScore(start, ucsd).value, 0.0f);
    EXPECT_EQ(WeightedWindowScore(start, ucsd).status, 1);
    // 0.85x30 + 7.5 + 6 = 39; D = 0.8478: sleep.
    const Sample startQuiet[7] = {none, none, none, none, valid(30), valid(50), valid(60)};
    EXPECT_EQ(WeightedWindowScore(startQuiet, ucsd).value, 1.0f);
    // Only the four before: 0.1x50 + 0.15x50 + 0.28x50 + 0.31x50 + 0.85x50 = 84.5;
    // D = 0.01 x 1.3513514 x 84.5 = 1.1419: wake (unscaled 0.845).
    const Sample end[7] = {valid(50), valid(50), valid(50), valid(50), valid(50), none, none};
    EXPECT_EQ(WeightedWindowScore(end, ucsd).value, 0.0f);
    EXPECT_EQ(WeightedWindowScore(end, ucsd).status, 1);
    // One invalid minute on each side: not scored.
    const Sample holes[7] = {valid(0), {0, 0}, valid(0), valid(0), valid(0), valid(0), {0, 3}};
    EXPECT_EQ(WeightedWindowScore(holes, ucsd).status, 0);
    // The scored minute itself needs bit 0 of its status.
    const Sample unscored[7] = {valid(0), valid(0), valid(0), valid(0), {0, 2}, valid(0), valid(0)};
    EXPECT_EQ(WeightedWindowScore(unscored, ucsd).status, 0);
}

TEST(SleepSadeh, AdultFiguresOnTenEpochs)
{
    // Ten minutes of activity; minute 2 is not valid and counts as 0.
    MemoryChannel activity(10);
    const float counts[10] = {0, 60, 120, 55, 99, 30, 10, 70, 200, 5};
    for (int i = 0; i < 10; ++i) {
        activity.values[size_t(i)] = counts[i];
        activity.status[size_t(i)] = i == 2 ? 0 : 1;
    }
    // The window of minute 5: minutes 0..10, minute 10 lies outside (0).
    Sample window[SadehWindowSize];
    for (int k = 0; k < SadehWindowSize; ++k)
        window[k] =
            k < 10 ? Sample{activity.values[size_t(k)], activity.status[size_t(k)]} : Sample{};
    const SadehFigures f = SadehAdultFigures(window);
    // 0 + 60 + 0 + 55 + 99 + 30 + 10 + 70 + 200 + 5 + 0 = 529; 529 / 11
    EXPECT_NEAR(f.mean, 48.090909, 1e-6);
    // 60, 55, 99 and 70 lie in 50 <= v < 100.
    EXPECT_EQ(f.countInRange, 4);
    // Minutes 0..5: sum 244, squares 3600 + 3025 + 9801 + 900 = 17326;
    // (17326 - 244^2 / 6) / 5 = (17326 - 9922.667) / 5 = 1480.667; sqrt = 38.4794
    EXPECT_NEAR(f.deviation, 38.4794, 1e-4);
    EXPECT_NEAR(f.logActivity, std::log(31.0), 1e-12);
    // PS = 7.601 - 0.065 x 48.0909 - 1.08 x 4 - 0.056 x 38.4794 - 0.703 x 3.43399
    //    = 7.601 - 3.1259 - 4.32 - 2.1548 - 2.4141 = -4.4139: wake.
    EXPECT_EQ(SadehAdultScore(window).value, 0.0f);
    EXPECT_EQ(SadehAdultScore(window).status, 1);

    // A still window: PS = 7.601 - 0.703 ln 1 = 7.601: sleep.
    Sample still[SadehWindowSize];
    std::fill_n(still, SadehWindowSize, valid(0));
    EXPECT_EQ(SadehAdultScore(still).value, 1.0f);
    // A count of -1 or less takes ln(0.001) as its log.
    still[5] = valid(-3);
    EXPECT_NEAR(SadehAdultFigures(still).logActivity, std::log(0.001), 1e-12);
    // An invalid scored minute is not scored.
    still[5] = {0, 0};
    EXPECT_EQ(SadehAdultScore(still).status, 0);
}

TEST(SleepSadeh, InfantClasses)
{
    struct Case
    {
        float level;
        float expected;
    } cases[] = {
        // All 0: Z 11; D1 = 35.453 - 15.94 = 19.513, D2 = 13.522, D3 = -6.784: 1.
        {0, 1},
        // All 200: H 11, AV 200, MN 200; D1 = -1.0964, D2 = 8.6028, D3 = 23.586: 0.
        {200, 0},
        // All 50: L 11, AV 50, MN 50; D1 = 8.254, D2 = 18.351, D3 = 8.6768: 2.
        {50, 2},
        // All 5: L 11; D1 = 7.6456, D2 = 17.6283, D3 = 7.6598 gives 2, and
        // four quiet minutes up to F turn it into 1.
        {5, 1},
    };
    for (const Case &c : cases) {
        Sample w[SadehWindowSize];
        std::fill_n(w, SadehWindowSize, valid(c.level));
        EXPECT_EQ(SadehInfantScore(w).value, c.expected) << "level " << c.level;
        EXPECT_EQ(SadehInfantScore(w).status, 1);
    }
    // Quiet only after F (F-3 busy, F .. F+3 quiet) also turns 2 into 1;
    // quiet before and after broken by one busy minute leaves 2.
    Sample w[SadehWindowSize];
    std::fill_n(w, SadehWindowSize, valid(5));
    w[2] = valid(12); // F-3
    EXPECT_EQ(SadehInfantScore(w).value, 1.0f);
    w[8] = valid(12); // F+3
    EXPECT_EQ(SadehInfantScore(w).value, 2.0f);
}

// ---------------------------------------------------------------- stage 3

TEST(SleepRescore, ShortBoutsBetweenLongWake)
{
    struct Case
    {
        std::string before;
        std::string after;
    } cases[] = {
        // 20 wake, 5 sleep, 15 wake: the bout goes.
        {repeat('W', 20) + repeat('S', 5) + repeat('W', 15), repeat('W', 40)},
        // 25 wake, 8 sleep, 20 wake: the longer bout goes after 20 wake.
        {repeat('W', 25) + repeat('S', 8) + repeat('W', 20), repeat('W', 53)},
        // ... but stays with only 19 wake after it.
        {repeat('W', 25) + repeat('S', 8) + repeat('W', 19),
         repeat('W', 25) + repeat('S', 8) + repeat('W', 19)},
        // 14 wake before is not long enough.
        {repeat('W', 14) + repeat('S', 5) + repeat('W', 15),
         repeat('W', 14) + repeat('S', 5) + repeat('W', 15)},
        // 11 sleep is not a short bout.
        {repeat('W', 25) + repeat('S', 11) + repeat('W', 20),
         repeat('W', 25) + repeat('S', 11) + repeat('W', 20)},
        // A later short bout after a long sleep run is judged on its own.
        {repeat('W', 20) + repeat('S', 11) + repeat('W', 20) + repeat('S', 5) + repeat('W', 15),
         repeat('W', 20) + repeat('S', 11) + repeat('W', 40)},
        // Unscored minutes neither count nor stop a run.
        {repeat('W', 10) + "--" + repeat('W', 10) + repeat('S', 5) + repeat('W', 15),
         repeat('W', 10) + "--" + repeat('W', 30)},
    };
    for (const Case &c : cases) {
        MemoryChannel channel = scored(c.before);
        EXPECT_EQ(RescoreShortBouts(channel), 0);
        EXPECT_EQ(patternOf(channel), c.after) << c.before;
    }
}

TEST(SleepRescore, SleepRightAfterWake)
{
    struct Case
    {
        std::string before;
        std::string after;
    } cases[] = {
        {repeat('W', 3) + repeat('S', 3), repeat('W', 3) + repeat('S', 3)},
        {repeat('W', 4) + repeat('S', 3), repeat('W', 5) + repeat('S', 2)},
        {repeat('W', 12) + repeat('S', 5), repeat('W', 15) + repeat('S', 2)},
        {repeat('W', 30) + repeat('S', 6), repeat('W', 34) + repeat('S', 2)},
        // A new wake run cancels what is left: 10 wake owe three, one is
        // paid, then a single wake minute clears the rest.
        {repeat('W', 10) + "SWSS", repeat('W', 10) + "WWSS"},
        // An unscored minute in the sleep run does not reset anything.
        {repeat('W', 10) + "S-SS", repeat('W', 10) + "W-WW"},
    };
    for (const Case &c : cases) {
        MemoryChannel channel = scored(c.before);
        EXPECT_EQ(RescoreAfterWake(channel), 0);
        EXPECT_EQ(patternOf(channel), c.after) << c.before;
    }
}

TEST(SleepRescore, RescoredMinutesBecomeScoredWake)
{
    // Pass A rescores from the last wake before the bout on; an unscored
    // minute inside that stretch becomes a scored wake minute too.
    MemoryChannel channel = scored(repeat('W', 20) + "SS-SSS" + repeat('W', 15));
    channel.values[22] = 7; // an unscored minute keeps whatever it held
    EXPECT_EQ(RescoreShortBouts(channel), 0);
    EXPECT_EQ(patternOf(channel), repeat('W', 41));
    EXPECT_EQ(channel.values[22], 0.0f);
}

// ---------------------------------------------------------- whole scoring

MemoryChannel activityChannel(const std::vector<float> &counts)
{
    MemoryChannel c(int32_t(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) {
        c.values[i] = counts[i];
        c.status[i] = 1;
    }
    return c;
}

TEST(SleepScoreRun, CustomSingleWeightIsAThreshold)
{
    // One weight on the scored minute, P = 0.01: D = 0.01 x A[F] in the
    // middle of the channel, sleep when A[F] is below 100.
    ScoringRequest r;
    r.algorithm = 15;
    r.sourceEpochSeconds = 60;
    r.scoringEpochSeconds = 60;
    r.coefficients.p = 0.01f;
    r.coefficients.weights[4] = 1.0f;
    const std::vector<float> counts = {0, 0, 0, 0, 0, 99, 100, 101, 250, 99.99f, 5, 0, 0, 0};
    MemoryChannel source = activityChannel(counts);
    MemoryChannel target(int32_t(counts.size()));
    ASSERT_EQ(ScoreSleep(source, target, r), 0);
    for (size_t m = 4; m + 2 < counts.size(); ++m) {
        EXPECT_EQ(target.values[m], counts[m] < 100 ? 1.0f : 0.0f) << "minute " << m;
        EXPECT_EQ(target.status[m], 1);
    }
}

TEST(SleepScoreRun, EdgesOfTheChannelUseTheScaledFormulas)
{
    // Every minute 40 with UCSD weights: the full window gives
    // 0.01 x 40 x (0.1 + 0.15 + 0.28 + 0.31 + 0.85 + 0.15 + 0.1) = 0.776, sleep;
    // the first four minutes 0.01 x 2.173913 x 40 x 1.1 = 0.9565, sleep;
    // the last two 0.01 x 1.3513514 x 40 x 1.69 = 0.9135, sleep.
    // At 45 the edges turn to wake (1.0761 and 1.0277), the middle stays (0.873).
    ScoringRequest r;
    r.algorithm = 5;
    r.sourceEpochSeconds = 60;
    r.scoringEpochSeconds = 60;
    r.coefficients = coefficientsOf(5);
    MemoryChannel source = activityChannel(std::vector<float>(12, 45));
    MemoryChannel target(12);
    ASSERT_EQ(ScoreSleep(source, target, r), 0);
    EXPECT_EQ(patternOf(target), "WWWW" + repeat('S', 6) + "WW");
    source = activityChannel(std::vector<float>(12, 40));
    ASSERT_EQ(ScoreSleep(source, target, r), 0);
    EXPECT_EQ(patternOf(target), repeat('S', 12));
}

TEST(SleepScoreRun, TenSecondSourceByAlgorithm)
{
    // Ten minutes of 10-second samples, each minute 1, 2, 3, 4, 5, 6 or
    // 6, 5, 4, 3, 2, 1: algorithm 1 scores the busiest 10 seconds (6),
    // algorithm 2 the minute's sum (21). One weight on the scored minute and
    // P = 1 / (v - 0.5) make D = v / (v - 0.5) > 1 (wake) exactly when the
    // minute's value is v; P = 1 / (v + 0.5) gives D < 1 (sleep).
    std::vector<float> counts;
    for (int i = 0; i < 5; ++i)
        for (float v : {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1})
            counts.push_back(v);
    struct Case
    {
        int algorithm;
        int32_t scoringEpoch;
        float minuteValue;
    } cases[] = {{1, 10, 6}, {2, 60, 21}};
    for (const Case &c : cases) {
        for (float offset : {-0.5f, 0.5f}) {
            ScoringRequest r;
            r.algorithm = c.algorithm;
            r.sourceEpochSeconds = 10;
            r.scoringEpochSeconds = c.scoringEpoch;
            r.coefficients.p = 1.0f / (c.minuteValue + offset);
            r.coefficients.weights[4] = 1.0f;
            MemoryChannel source = activityChannel(counts);
            MemoryChannel target(10);
            ASSERT_EQ(ScoreSleep(source, target, r), 0);
            for (size_t m = 4; m < 8; ++m) // the minutes with a full window
                EXPECT_EQ(target.values[m], offset < 0 ? 0.0f : 1.0f)
                    << "algorithm " << c.algorithm << " minute " << m;
        }
    }
}

TEST(SleepScoreRun, SadehIgnoresTheRescoreOption)
{
    // 40 busy minutes, then 40 still ones: a weighted-window channel would
    // lose the first sleep minutes after the long wake run to pass B; the
    // Sadeh channels keep them whatever the option.
    std::vector<float> counts(80, 300);
    std::fill(counts.begin() + 40, counts.end(), 0.0f);
    for (int algorithm : {10, 11}) {
        std::string first;
        for (int16_t option = 0; option <= 3; ++option) {
            ScoringRequest r;
            r.algorithm = algorithm;
            r.sourceEpochSeconds = 60;
            r.scoringEpochSeconds = 60;
            r.rescoreOption = option;
            MemoryChannel source = activityChannel(counts);
            MemoryChannel target(80);
            ASSERT_EQ(ScoreSleep(source, target, r), 0);
            const std::string p = patternOf(target);
            if (option == 0)
                first = p;
            EXPECT_EQ(p, first) << "algorithm " << algorithm << " option " << option;
        }
        EXPECT_NE(first.find(repeat('W', 10) + "S"), std::string::npos) << first;
    }
}

// The streaming engine against a direct computation over the whole array:
// catches block edges (1024 samples) and read-ahead faults.
TEST(SleepScoreRun, StreamedResultEqualsWholeArrayResult)
{
    const int32_t minutes = 2500;
    MemoryChannel source(minutes * 2); // 30-second source samples
    unsigned seed = 12345;
    for (size_t i = 0; i < source.values.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        source.values[i] = float((seed >> 16) % 150);
        source.status[i] = (seed >> 8) % 97 == 0 ? 0 : 1;
    }
    for (int algorithm : {5, 10, 11}) {
        ScoringRequest r;
        r.algorithm = algorithm;
        r.sourceEpochSeconds = 30;
        r.scoringEpochSeconds = 60;
        if (algorithm == 5)
            r.coefficients = coefficientsOf(5);
        MemoryChannel target(minutes);
        ASSERT_EQ(ScoreSleep(source, target, r), 0);
        EXPECT_LE(source.largestBlock, 1024);
        EXPECT_LE(target.largestBlock, 1024);

        std::vector<Sample> a(static_cast<size_t>(minutes));
        for (size_t m = 0; m < a.size(); ++m) {
            const Sample pair[2] = {{source.values[2 * m], source.status[2 * m]},
                                    {source.values[2 * m + 1], source.status[2 * m + 1]}};
            a[m] = MinuteValue(pair, 2, 30, 60);
        }
        auto at = [&](int64_t i) { return i < 0 || i >= minutes ? Sample{} : a[size_t(i)]; };
        for (int32_t f = 0; f < minutes; ++f) {
            Sample expected;
            if (algorithm == 5) {
                Sample w[WeightedWindowSize];
                for (int k = 0; k < WeightedWindowSize; ++k)
                    w[k] = at(f - 4 + k);
                expected = WeightedWindowScore(w, r.coefficients);
            } else {
                Sample w[SadehWindowSize];
                for (int k = 0; k < SadehWindowSize; ++k)
                    w[k] = at(f - 5 + k);
                expected = algorithm == 10 ? SadehAdultScore(w) : SadehInfantScore(w);
            }
            ASSERT_EQ(target.values[size_t(f)], expected.value)
                << "algorithm " << algorithm << " minute " << f;
            ASSERT_EQ(target.status[size_t(f)], expected.status)
                << "algorithm " << algorithm << " minute " << f;
        }
    }
}

TEST(SleepScoreRun, WriteFailureIsReported)
{
    ScoringRequest r;
    r.algorithm = 10;
    r.sourceEpochSeconds = 60;
    r.scoringEpochSeconds = 60;
    MemoryChannel source = activityChannel(std::vector<float>(300, 10));
    MemoryChannel target(300);
    target.failWrites = true;
    EXPECT_EQ(ScoreSleep(source, target, r), -8);
}

} // namespace
