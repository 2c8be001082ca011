// Baseline sleep of the lead-in and the automatic sleep estimate.

#include "ModelTestSchedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;
using Runs = std::vector<Schedule::MinuteRun>;

// File > New's request for two days from `start` at Greenwich, with or
// without daylight-saving time.
Schedule::NewScheduleRequest NewTwoDays(const char *name, DateTime start, std::int16_t dst)
{
    ScheduleHeader header;
    header.Name = name;
    header.Days = 2;
    header.StartDate = start;
    header.Version = 0;
    return {header, dst, "0"};
}

TEST(BaselineSleep, RegularNightsAtTheBedTime)
{
    struct Case
    {
        const char *what;
        const char *bedTime;
        bool dst;
        Runs leadIn;
        std::int32_t end;
    };
    const Case cases[] = {
        {"23:00 for 8 hours",
         "2300",
         false,
         {{1, 420}, {1381, 1860}, {2821, 3300}, {4261, 4740}},
         4740},
        // Daylight-saving time: the lead-in runs on the daylight-saving clock,
        // an hour ahead of base standard time (minute 1 reads 01:00). Bed at
        // 23:00 on it is 22:00 standard, minute 22 x 60 + 1 = 1321; waking
        // at 07:00 is 06:00 standard, so minutes 1..360 are asleep.
        {"daylight-saving time",
         "2300",
         true,
         {{1, 360}, {1321, 1800}, {2761, 3240}, {4201, 4680}},
         4680},
        // Midnight on that clock is 23:00 standard the day before (minute
        // 1381); waking at 08:00 is 07:00 standard.
        {"midnight in daylight-saving time",
         "0000",
         true,
         {{1, 420}, {1381, 1860}, {2821, 3300}, {4261, 4740}},
         4740},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule t(2);
        t.app.AutoSlp.BedTime = c.bedTime;
        t.app.AutoSlp.MaxRDSleep = "8";
        // The properties dialog showed another schedule last, with the other
        // setting: the schedule's own start decides.
        t.app.SchedProperties.chkDST = c.dst ? 0 : 1;
        if (c.dst)
            t.set(FirstMinute, t.s.MaxE, Flag::DST);
        t.set(5000, 5100, Flag::Asleep); // schedule days are left alone
        t.s.SetBaselineSleep();
        Runs expected = c.leadIn;
        expected.push_back({5000, 5100});
        EXPECT_EQ(t.sleepRuns(1, t.s.MaxE), expected);
        EXPECT_EQ(t.s.BaselineSleepEnd, c.end);
        for (std::int32_t m : {1, 2000, 4320})
            EXPECT_EQ((t.s.Status[m] & Flag::DST) != 0, c.dst) << m;
    }
}

// A schedule that starts in daylight-saving time with an empty lead-in, made
// by New with the box ticked or opened from a file and modelled: its
// lead-in's nights begin at 23:00 on the daylight-saving clock, minute
// 22 x 60 + 1 = 1321, whatever the properties dialog showed last.
TEST(BaselineSleep, ADaylightSavingLeadInBeginsAtTheBedTimeOnItsOwnClock)
{
    const Runs expected{{1, 360}, {1321, 1800}, {2761, 3240}, {4201, 4680}};
    for (std::int16_t boxShownLast : {0, 1}) {
        SCOPED_TRACE(boxShownLast ? "the box ticked last" : "the box clear last");
        {
            SCOPED_TRACE("File > New");
            ModelTestSchedule t;
            t.app.AutoSlp.BedTime = "2300";
            t.app.AutoSlp.MaxRDSleep = "8";
            t.app.SchedProperties.chkDST = boxShownLast;
            t.s.PendingNewSchedule = NewTwoDays("summer", DateSerial(2024, 6, 10), 1);
            t.s.SetUpNewSchedule();
            EXPECT_EQ(t.sleepRuns(1, t.s.MaxE), expected);
            EXPECT_EQ(t.s.BaselineSleepEnd, 4680);
        }
        {
            SCOPED_TRACE("a file opened and modelled");
            ModelTestSchedule t(2);
            t.app.AutoSlp.BedTime = "2300";
            t.app.AutoSlp.MaxRDSleep = "8";
            t.app.SchedProperties.chkDST = boxShownLast;
            t.set(1, t.s.MaxE, Flag::DST);
            t.s.ModelIt();
            EXPECT_EQ(t.sleepRuns(1, t.s.MaxE), expected);
            EXPECT_EQ(t.s.BaselineSleepEnd, 4680);
        }
    }
}

TEST(BaselineSleep, LeadInWith180AsleepMinutesIsKept)
{
    for (int asleep : {179, 180}) {
        ModelTestSchedule t;
        t.app.AutoSlp.BedTime = "2300";
        t.set(500, 499 + asleep, Flag::Asleep | 4);
        t.set(1000, 1010, Flag::DST);
        const VbArray<std::int16_t> before = t.s.Status;
        t.s.SetBaselineSleep();
        if (asleep == 180) {
            EXPECT_EQ(t.s.Status, before);
        } else {
            EXPECT_EQ(t.sleepRuns(1, 4320),
                      (Runs{{1, 420}, {1381, 1860}, {2821, 3300}, {4261, 4320}}));
            EXPECT_EQ(t.s.Status[600], 0) << "environment and daylight-saving bits cleared";
            EXPECT_EQ(t.s.Status[1005], 0);
        }
    }
}

TEST(AutoSleep, ForbiddenZone)
{
    struct Case
    {
        std::int16_t start, end;
        std::int32_t d;
        bool in;
    };
    const Case cases[] = {
        {1320, 360, 1320, false}, {1320, 360, 1321, true}, {1320, 360, 0, true},
        {1320, 360, 360, true},   {1320, 360, 361, false}, {720, 1200, 720, false},
        {720, 1200, 721, true},   {720, 1200, 1200, true}, {720, 1200, 1201, false},
        {600, 600, 600, false},   {600, 600, 601, false},
    };
    ModelTestSchedule t;
    for (const Case &c : cases) {
        t.s.FZStart = c.start;
        t.s.FZEnd = c.end;
        EXPECT_EQ(t.s.InFZ(c.d), c.in) << c.start << ".." << c.end << " at " << c.d;
    }
}

TEST(AutoSleep, WorkWidenedByTheCommute)
{
    struct Case
    {
        const char *commute;
        std::int32_t n;
        std::int32_t m;
        bool in;
    };
    const Case cases[] = {
        {"1", 1, 4939, false},  {"1", 1, 4940, true},    {"1", 1, 5539, true},
        {"1", 1, 5540, false},  {"0.5", 1, 4969, false}, {"0.5", 1, 4970, true},
        {"0.5", 1, 5509, true}, {"0", 1, 5480, false},   {"1", 0, 5000, false},
        {"1", 2, 6000, true},   {"1", 1, 6000, false},
    };
    ModelTestSchedule t;
    t.s.WorkRuns = {{5000, 5480}, {6000, 6100}};
    for (const Case &c : cases) {
        t.app.AutoSlp.CommuteTime = c.commute;
        EXPECT_EQ(t.s.inWork(c.m, c.n), c.in) << c.commute << " n=" << c.n << " m=" << c.m;
    }
}

TEST(AutoSleep, SleepRunsOfTheStatusWords)
{
    ModelTestSchedule t;
    t.sleep(1, 10);
    t.sleep(20, 20);
    t.sleep(t.s.MaxE - 4, t.s.MaxE);
    t.s.GetSleepInts();
    EXPECT_EQ(t.s.SleepRuns, (Runs{{1, 10}, {20, 20}, {t.s.MaxE - 4, t.s.MaxE}}));
    EXPECT_EQ(t.s.SleepRunCount, 3);
}

struct AutoSleepCase
{
    const char *what;
    int days;
    std::vector<std::pair<std::int32_t, std::int32_t>> work;
    const char *commute;
    const char *fzStart;
    const char *fzEnd;
    const char *minSleep;
    const char *maxWorkDay;
    Runs expected; // asleep runs from minute 4321 on
};

class AutoSleepRules : public ::testing::TestWithParam<AutoSleepCase>
{};

TEST_P(AutoSleepRules, EstimatesSleepAroundTheWork)
{
    const AutoSleepCase &c = GetParam();
    ModelTestSchedule t(c.days);
    t.app.NewSchedule = true; // no model run afterwards
    AutoSleepOptions &o = t.app.AutoSlp;
    o.BedTime = "2300";
    o.MaxRDSleep = "8";
    o.MaxWDSleep = c.maxWorkDay;
    o.CommuteTime = c.commute;
    o.MinSleep = c.minSleep;
    o.FZ = {c.fzStart, c.fzEnd};
    for (const auto &[from, to] : c.work)
        t.work(from, to);
    t.s.SetBaselineSleep();
    // Old sleep of the schedule days goes, in any environment.
    t.set(At(1, 12), At(1, 14), Flag::Asleep | 12);
    EXPECT_TRUE(t.s.AutoSleep());
    EXPECT_EQ(t.sleepRuns(FirstMinute, t.s.MaxE), c.expected);
    EXPECT_TRUE(t.s.SchChanged);
    EXPECT_TRUE(t.s.Effectiveness.empty());
    for (std::int32_t m = FirstMinute; m <= t.s.MaxE; ++m)
        ASSERT_EQ(t.s.Status[m] & Flag::EnvMask, 0) << m;
}

std::vector<std::pair<std::int32_t, std::int32_t>> Shifts(int firstDay, int lastDay, int startHour,
                                                          int hours)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> w;
    for (int d = firstDay; d <= lastDay; ++d)
        w.push_back({At(d, startHour), At(d, startHour) + hours * 60 - 1});
    return w;
}

const std::int32_t End3 = MaxEFor(3);
const std::int32_t End4 = MaxEFor(4);

INSTANTIATE_TEST_SUITE_P(
    Rules, AutoSleepRules,
    ::testing::Values(
        // No work: every night from the bed time for the rest-day maximum.
        AutoSleepCase{"no work",
                      3,
                      {},
                      "1",
                      "1200",
                      "2000",
                      "60",
                      "8",
                      {{4321, 4740},
                       {At(1, 23), At(2, 7) - 1},
                       {At(2, 23), At(3, 7) - 1},
                       {At(3, 23), End3}}},
        // Night shifts: no regular night on a day a shift starts; day sleep
        // from the commute's end up to the forbidden zone.
        AutoSleepCase{"night shifts",
                      4,
                      Shifts(1, 3, 23, 8),
                      "1",
                      "1200",
                      "2000",
                      "60",
                      "8",
                      {{4321, 4740},
                       {At(2, 8), At(2, 12) - 1},
                       {At(3, 8), At(3, 12) - 1},
                       {At(4, 8), At(4, 12) - 1},
                       {At(4, 23), End4}}},
        // Day shifts: evening sleep at the bed time until the commute to the
        // next shift.
        AutoSleepCase{"day shifts",
                      4,
                      Shifts(1, 3, 8, 8),
                      "1",
                      "1200",
                      "2000",
                      "60",
                      "8",
                      {{4321, 4740},
                       {At(1, 23), At(2, 7) - 1},
                       {At(2, 23), At(3, 7) - 1},
                       {At(3, 23), At(4, 7) - 1},
                       {At(4, 23), End4}}},
        // Work ending at noon: the next bed time lies beyond the end of the
        // forbidden zone, so sleep starts right after the zone (20:00 is
        // still in it) and runs for the work-day maximum.
        AutoSleepCase{
            "work ending at noon",
            3,
            Shifts(1, 2, 6, 6),
            "1",
            "1200",
            "2000",
            "60",
            "8",
            {{4321, 4740}, {At(1, 20, 1), At(2, 4)}, {At(2, 20, 1), At(3, 4)}, {At(3, 23), End3}}},
        // A forbidden zone across midnight cuts the nights into pieces
        // shorter than the minimum sleep, which are removed...
        AutoSleepCase{
            "forbidden zone, minimum 60", 2, {}, "1", "2345", "0600", "60", "8", {{4321, 4740}}},
        // ...or kept when the minimum allows them (22:46..06:00 excluded).
        AutoSleepCase{"forbidden zone, minimum 30",
                      2,
                      {},
                      "1",
                      "2345",
                      "0600",
                      "30",
                      "8",
                      {{4321, 4740},
                       {At(1, 23), At(1, 23, 45)},
                       {At(2, 6, 1), At(2, 6, 59)},
                       {At(2, 23), At(2, 23, 45)}}},
        // Ten hours of work-day sleep are cut to the rest-day maximum.
        AutoSleepCase{"longer than the rest-day maximum",
                      2,
                      Shifts(1, 1, 8, 8),
                      "0",
                      "1200",
                      "2000",
                      "60",
                      "10",
                      {{4321, 4740}, {At(1, 23), At(2, 7) - 1}, {At(2, 23), MaxEFor(2)}}},
        // One day on the base clock: the day boundary after it is computed.
        AutoSleepCase{"one day",
                      1,
                      {},
                      "1",
                      "1200",
                      "2000",
                      "60",
                      "8",
                      {{4321, 4740}, {At(1, 23), MaxEFor(1)}}}),
    [](const ::testing::TestParamInfo<AutoSleepCase> &info) {
        std::string name;
        for (const char *p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(AutoSleep, TheDayClockIsBaseOrLocalTime)
{
    // The person is five hours west of home from the start: local 23:00 is
    // 04:00 on the home clock.
    struct Case
    {
        bool base;
        Runs expected;
    };
    const std::int32_t end = MaxEFor(3);
    const Case cases[] = {
        {true,
         {{4321, 4740}, {At(1, 23), At(2, 7) - 1}, {At(2, 23), At(3, 7) - 1}, {At(3, 23), end}}},
        {false, {{At(1, 4), At(1, 12) - 1}, {At(2, 4), At(2, 12) - 1}, {At(3, 4), At(3, 12) - 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base ? "base clock" : "local clock");
        ModelTestSchedule t(3);
        t.app.NewSchedule = true;
        t.app.AutoSlp.BedTime = "2300";
        t.app.AutoSlp.TZ = {c.base, !c.base};
        t.s.Events.redim(1, 1);
        t.s.Events[1].EventType = Waypoint;
        t.s.Events[1].MinuteIndex = 1;
        t.s.Events[1].ZuluDelta = -5;
        t.s.Header.EventCount = 1;
        // Baseline nights follow the local clock: the last one starting in
        // the lead-in runs 04:00..11:59 home time the day before day 1.
        t.s.SetBaselineSleep();
        EXPECT_EQ(t.s.BaselineSleepEnd, At(0, 12) - 1);
        ASSERT_TRUE(t.s.AutoSleep());
        EXPECT_EQ(t.sleepRuns(FirstMinute, t.s.MaxE), c.expected);
        const std::vector<std::int32_t> midnights =
            c.base ? std::vector<std::int32_t>{At(2, 0), At(3, 0), At(4, 0)}
                   : std::vector<std::int32_t>{At(1, 5), At(2, 5), At(3, 5), At(4, 5)};
        EXPECT_EQ(t.s.LocalMidnights, midnights);
    }
}

TEST(AutoSleep, OneDayScheduleGetsAComputedDayBoundary)
{
    ModelTestSchedule t(1);
    t.app.NewSchedule = true;
    ASSERT_TRUE(t.s.AutoSleep());
    EXPECT_EQ(t.s.LocalMidnights, (std::vector<std::int32_t>{5761}));
    EXPECT_EQ(t.s.LocalMidnightCount, 0);
    EXPECT_EQ(t.s.FZStart, 720);
    EXPECT_EQ(t.s.FZEnd, 1200);
}

TEST(AutoSleep, RunsTheModelUnlessTheScheduleIsNew)
{
    for (bool isNew : {true, false}) {
        ModelTestSchedule t(2);
        t.app.NewSchedule = isNew;
        t.s.Header.Model.P24 = 17.6f;
        ASSERT_TRUE(t.s.AutoSleep());
        EXPECT_TRUE(t.s.SchChanged);
        EXPECT_EQ(t.s.Effectiveness.empty(), isNew);
        EXPECT_FLOAT_EQ(t.s.Header.Model.P24, 18.0f); // rounded to a whole hour
    }
}

TEST(AutoSleep, ACommuteThatIsNoNumberChangesNothing)
{
    ModelTestSchedule t(3);
    t.app.NewSchedule = true;
    t.work(At(1, 8), At(1, 16) - 1);
    t.sleep(At(1, 22), At(2, 6));
    t.s.Header.Model.P24 = 17.6f;
    t.app.AutoSlp.CommuteTime = "1h";
    const VbArray<std::int16_t> before = t.s.Status;
    t.ui.expectMessage("AutoSleep error: The commute time \"1h\" is not a number.");
    EXPECT_FALSE(t.s.AutoSleep());
    EXPECT_EQ(t.s.Status, before);
    EXPECT_FLOAT_EQ(t.s.Header.Model.P24, 17.6f);
    EXPECT_FALSE(t.s.SchChanged);
}

// Settings far beyond a day, however they reached the store: each stops the
// estimate, the baseline sleep and the model run with a message naming the
// box, before any minute changes.
struct UnusableSetting
{
    const char *what;
    std::function<void(AutoSleepOptions &)> set;
    const char *message;
    bool baseline; // read by the baseline sleep and the model run as well
};

std::vector<UnusableSetting> UnusableSettings()
{
    return {
        {"rest-day maximum 40000000 hours", [](auto &o) { o.MaxRDSleep = "40000000"; },
         "Maximum rest day sleep (Hrs) \"40000000\" cannot be used: it takes hours within a "
         "day, from 0 to 24.",
         true},
        {"rest-day maximum 35791394 hours", [](auto &o) { o.MaxRDSleep = "35791394"; },
         "Maximum rest day sleep (Hrs) \"35791394\"", true},
        {"rest-day maximum 1e300", [](auto &o) { o.MaxRDSleep = "1e300"; },
         "Maximum rest day sleep (Hrs) \"1e300\"", true},
        {"negative rest-day maximum", [](auto &o) { o.MaxRDSleep = "-8"; },
         "Maximum rest day sleep (Hrs) \"-8\"", true},
        {"bed time 3579139400", [](auto &o) { o.BedTime = "3579139400"; },
         "Normal bedtime \"3579139400\" cannot be used: it takes a clock time from 0000 to "
         "2359.",
         true},
        {"bed time past 23:59", [](auto &o) { o.BedTime = "2359.5"; }, "Normal bedtime \"2359.5\"",
         true},
        {"negative bed time", [](auto &o) { o.BedTime = "-1e300"; }, "Normal bedtime \"-1e300\"",
         true},
        {"commute 40000000 hours", [](auto &o) { o.CommuteTime = "40000000"; },
         "Commute time (Hrs) \"40000000\" cannot be used: it takes hours within a day, from 0 "
         "to 24.",
         false},
        {"commute 1e10 hours", [](auto &o) { o.CommuteTime = "1e10"; },
         "Commute time (Hrs) \"1e10\"", false},
        {"commute -1e10 hours", [](auto &o) { o.CommuteTime = "-1e10"; },
         "Commute time (Hrs) \"-1e10\"", false},
        {"work-day maximum 35791394 hours", [](auto &o) { o.MaxWDSleep = "35791394"; },
         "Maximum work day sleep (Hrs) \"35791394\"", false},
        {"work-day maximum 1e10 hours", [](auto &o) { o.MaxWDSleep = "1e10"; },
         "Maximum work day sleep (Hrs) \"1e10\"", false},
        {"minimum sleep 1e300 minutes", [](auto &o) { o.MinSleep = "1e300"; },
         "Minimum sleep duration (Mins) \"1e300\" cannot be used: it takes minutes within a "
         "day, from 0 to 1440.",
         false},
        {"forbidden zone from 1e10", [](auto &o) { o.FZ[0] = "1e10"; },
         "Forbidden zone start \"1e10\" cannot be used: it takes a clock time from 0000 to 2359.",
         false},
        {"forbidden zone to -5", [](auto &o) { o.FZ[1] = "-5"; }, "Forbidden zone end \"-5\"",
         false},
    };
}

TEST(AutoSleep, ASettingBeyondADayChangesNothing)
{
    for (const UnusableSetting &c : UnusableSettings()) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule t(3);
        t.work(At(1, 8), At(1, 16) - 1);
        t.sleep(At(1, 22), At(2, 6));
        t.s.Header.Model.P24 = 17.6f;
        c.set(t.app.AutoSlp);
        const VbArray<std::int16_t> before = t.s.Status;
        t.ui.expectMessage(std::string("AutoSleep error: ") + c.message);
        EXPECT_FALSE(t.s.AutoSleep());
        EXPECT_TRUE(t.ui.allAnswered());
        EXPECT_EQ(t.s.Status, before);
        EXPECT_FLOAT_EQ(t.s.Header.Model.P24, 17.6f);
        EXPECT_FALSE(t.s.SchChanged);
        EXPECT_TRUE(t.s.Effectiveness.empty()) << "no model run";
    }
}

TEST(BaselineSleep, ASettingBeyondADayLeavesTheLeadInAndStopsTheModelRun)
{
    for (const UnusableSetting &c : UnusableSettings()) {
        if (!c.baseline)
            continue;
        SCOPED_TRACE(c.what);
        ModelTestSchedule t(2);
        c.set(t.app.AutoSlp);
        t.sleep(100, 150); // too little to keep: a usable setting rebuilds it
        const VbArray<std::int16_t> before = t.s.Status;
        t.s.SetBaselineSleep();
        EXPECT_EQ(t.s.Status, before);
        EXPECT_EQ(t.s.BaselineSleepEnd, 0);

        t.ui.expectMessage(std::string("Error calculating model at epoch0: ") + c.message);
        t.s.ModelIt();
        EXPECT_TRUE(t.ui.allAnswered());
        EXPECT_EQ(t.s.Status, before);
        EXPECT_TRUE(t.s.RecalcNeeded);
        EXPECT_EQ(t.s.Effectiveness[At(1, 12)], 0.0f) << "no curve from a lead-in no rule made";
    }
}

TEST(AutoSleep, TheEndsOfEachRangeAreUsed)
{
    // A whole day of rest-day sleep from 23:59, no commute and no minimum:
    // the largest values each box takes run without a fault.
    ModelTestSchedule t(2);
    t.app.NewSchedule = true;
    AutoSleepOptions &o = t.app.AutoSlp;
    o.BedTime = "2359";
    o.MaxRDSleep = "24";
    o.MaxWDSleep = "24";
    o.MinSleep = "1440";
    o.CommuteTime = "24";
    o.FZ = {"2359", "0000"};
    t.work(At(1, 8), At(1, 16) - 1);
    t.s.SetBaselineSleep();
    EXPECT_EQ(t.s.BaselineSleepEnd, At(0, 23, 59) + 1439);
    EXPECT_TRUE(t.s.AutoSleep());
    EXPECT_EQ(t.s.FZStart, 1439);
    EXPECT_EQ(t.s.FZEnd, 0);
}

TEST(BaselineSleep, ANewScheduleWithASettingBeyondADayIsReportedNotModelled)
{
    for (const UnusableSetting &c : UnusableSettings()) {
        if (!c.baseline)
            continue;
        SCOPED_TRACE(c.what);
        ModelTestSchedule t;
        t.s.PendingNewSchedule = NewTwoDays("night", DateSerial(2024, 1, 8), 0);
        c.set(t.app.AutoSlp);
        t.ui.expectMessage(std::string("Error calculating model at epoch0: ") + c.message);
        t.s.SetUpNewSchedule();
        EXPECT_TRUE(t.ui.allAnswered());
        EXPECT_EQ(t.s.MaxE, MaxEFor(2));
        EXPECT_TRUE(t.sleepRuns(1, t.s.MaxE).empty()) << "no lead-in from such a setting";
        EXPECT_TRUE(t.s.RecalcNeeded);
    }
}

} // namespace
} // namespace quav
