// The goal scan: the goal acrophase from the midpoints of the waking periods
// and the phase-shift rates from the light around each sleep.

#include "ModelTestSchedule.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;

TEST(GoalScan, GoalStartFromTheParameterSetOrTheBedTime)
{
    struct Case
    {
        bool newSchedule;
        const char *bedTime;
        float p24;
        bool dst;
        float goal;
        float p24After;
    };
    const Case cases[] = {
        {false, "2200", 18, false, 18, 18},
        {false, "2200", 18, true, 17, 18}, // daylight-saving time at the start
        {true, "2300", 5, false, 18, 18},  // a new schedule follows the bed time
        {true, "0300", 5, false, 22, 22},
        {true, "0000", 5, false, 19, 19},
        {true, "2300", 5, true, 17, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bedTime);
        ModelTestSchedule t;
        t.app.NewSchedule = c.newSchedule;
        t.app.AutoSlp.BedTime = c.bedTime;
        t.s.Header.Model.P24 = c.p24;
        t.s.Header.PhaseShift = 1;
        if (c.dst)
            t.set(1, t.s.MaxE, Flag::DST);
        t.s.GoalScan(); // no sleep at all: the goal never changes
        EXPECT_FLOAT_EQ(t.s.PhaseRef[1], c.goal);
        EXPECT_FLOAT_EQ(t.s.PhaseRef[t.s.MaxE], c.goal);
        EXPECT_FLOAT_EQ(t.s.Header.Model.P24, c.p24After);
        EXPECT_EQ(t.s.DST, c.dst ? 1 : 0);
    }
}

TEST(GoalScan, GoalAfterAWakingPeriodWeightsItsMidpointByTwoHourBlocks)
{
    struct Case
    {
        const char *what;
        int wakeHours;
        std::int16_t phaseShift;
        float goal;
    };
    const Case cases[] = {
        // 16 hours from 07:00: midpoint 15, history entry 15 + RA = 18, b = 8.
        {"16 hours", 16, 1, (17.0f * 0.3333f + 17.0f * 0.6667f + 8 * 18.0f) / 9},
        // 40 hours: one whole day at h + 12 and 16 hours at h + 8; b = 20.
        {"40 hours", 40, 1, (17.0f + 20 * (3 + (19.0f * 1440 + 15.0f * 960) / 2400)) / 21},
        {"phase shift off", 16, 0, 17.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule t(3);
        t.s.Header.Model.P24 = 17;
        t.s.Header.PhaseShift = c.phaseShift;
        t.sleep(1, At(1, 7) - 1);
        const std::int32_t sleepStart = At(1, 7) + c.wakeHours * 60;
        t.sleep(sleepStart, sleepStart + 479);
        t.s.GoalScan();
        // The new goal holds from the minute before the onset to the end.
        EXPECT_FLOAT_EQ(t.s.PhaseRef[sleepStart - 2], 17.0f);
        EXPECT_NEAR(t.s.PhaseRef[sleepStart - 1], c.goal, 1e-4);
        EXPECT_NEAR(t.s.PhaseRef[t.s.MaxE], c.goal, 1e-4);
    }
}

TEST(GoalScan, GoalHistoryWeighsTheLastThreeWakingPeriods)
{
    ModelTestSchedule t(4);
    t.s.Header.Model.P24 = 17;
    t.s.Header.PhaseShift = 1;
    t.sleep(1, At(1, 7) - 1);
    for (int day = 1; day <= 3; ++day)
        t.sleep(At(day, 23), At(day + 1, 7) - 1);
    t.s.GoalScan();
    // Every waking period runs 07:00..23:00: history entries of 18.
    const float first = (17 * 0.3333f + 17 * 0.6667f + 8 * 18.0f) / 9;
    const float second = (17 * 0.3333f + 18 * 0.6667f + 8 * 18.0f) / 9;
    const float third = (18 * 0.3333f + 18 * 0.6667f + 8 * 18.0f) / 9;
    EXPECT_NEAR(t.s.PhaseRef[At(1, 23) - 1], first, 1e-4);
    EXPECT_NEAR(t.s.PhaseRef[At(2, 23) - 2], first, 1e-4);
    EXPECT_NEAR(t.s.PhaseRef[At(2, 23) - 1], second, 1e-4);
    EXPECT_NEAR(t.s.PhaseRef[At(3, 23) - 1], third, 1e-4);
    EXPECT_NEAR(t.s.PhaseRef[t.s.MaxE], third, 1e-4);
    // One pair per confirmed wake: the lead-in's and three nights'.
    EXPECT_EQ(t.s.ShiftRates.size(), 4u);
}

TEST(GoalScan, RatesFollowTheLightAroundTheSleep)
{
    struct Case
    {
        const char *what;
        int litInSleep; // lit minutes among the 480 of the night
        int litBefore;  // lit minutes in the day before it
        std::int16_t version;
        float delay;
        float advance;
    };
    const Case cases[] = {
        {"dark night", 0, 0, 0, 1440, 2160},
        {"just under 1/6 lit", 80, 0, 0, 1440, 2160},
        {"1/6 lit", 81, 0, 0, 2160, 3240},
        {"1/3 lit", 160, 0, 0, 2880, 4320},
        {"half lit", 240, 0, 0, 3845, 5767},
        {"all lit", 480, 0, 0, 3845, 5767},
        // Only 240 dark minutes in the day before the wake: 240 of the 480
        // sleep minutes count against the light.
        {"short dark", 200, 960, 0, 1440, 2160},
        {"location not used", 0, 0, -6, 3845, 5767},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule t(2);
        t.s.Header.Version = c.version;
        const std::int32_t onset = At(1, 23);
        const std::int32_t wake = At(2, 7);
        t.sleep(onset, wake - 1);
        // The scan counts from the minute before the onset up to the one
        // before the last sleep minute.
        if (c.litInSleep > 0)
            t.set(onset - 1, onset - 2 + c.litInSleep, Flag::Light);
        if (c.litBefore > 0)
            t.set(onset - 1 - c.litBefore, onset - 2, Flag::Light | Flag::Daylight);
        t.s.GoalScan();
        // Pair 1 comes from the lone first minute, pair 2 from this night.
        ASSERT_EQ(t.s.ShiftRates.size(), 2u);
        EXPECT_EQ(t.s.ShiftRates[1].Delay, c.delay);
        EXPECT_EQ(t.s.ShiftRates[1].Advance, c.advance);
        EXPECT_EQ(t.s.Delay, c.delay);
        EXPECT_EQ(t.s.Advance, c.advance);
    }
}

TEST(GoalScan, AnAwakeFirstMinuteStillStartsTheScanAsSleep)
{
    for (std::int16_t version : {0, -6}) {
        ModelTestSchedule t;
        t.s.Header.Version = version;
        t.s.GoalScan();
        // Minute 61 confirms a wake after the lone "sleep" minute 1.
        ASSERT_EQ(t.s.ShiftRates.size(), 1u);
        const float delay = version < 0 ? 3845.0f : 1440.0f;
        EXPECT_EQ(t.s.ShiftRates[0].Delay, delay);
        EXPECT_EQ(t.s.SleepRun, 0);
        EXPECT_EQ(t.s.AwakeMinutes, static_cast<float>(t.s.MaxE - 1));
    }
    ModelTestSchedule asleep;
    asleep.sleep(1, asleep.s.MaxE);
    asleep.s.GoalScan();
    EXPECT_TRUE(asleep.s.ShiftRates.empty());
    EXPECT_EQ(asleep.s.Delay, 1440.0f);
    EXPECT_EQ(asleep.s.Advance, 2160.0f);
    EXPECT_EQ(asleep.s.SleepRun, asleep.s.MaxE);
}

TEST(GoalScan, ANapShorterThanAnHourConfirmsNothing)
{
    ModelTestSchedule t(2);
    t.s.Header.Model.P24 = 17;
    t.s.Header.PhaseShift = 1;
    t.sleep(1, At(1, 7) - 1);
    t.sleep(At(1, 12), At(1, 12, 58)); // 59 minutes
    t.sleep(At(1, 23), At(2, 7) - 1);
    t.s.GoalScan();
    // The nap neither reset the awake count nor added a pair: the waking
    // period still counts 16 hours from 07:00.
    EXPECT_EQ(t.s.ShiftRates.size(), 2u);
    EXPECT_NEAR(t.s.PhaseRef[At(1, 23) - 1], (17 * 0.3333f + 17 * 0.6667f + 8 * 18.0f) / 9, 1e-4);
}

} // namespace
} // namespace quav
