// The fatigue model run checked against values worked out from the model's
// equations in double precision (outside this program), its limits, the
// low-percentile curve, the trace file and the failure path.

#include "ModelTestSchedule.h"

#include "core/RecalcControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;

// One day; the lead-in awake but for 3001..3500 (the last 300 minutes of it
// in a Fair sleep environment), awake from 3501 to the end; phase shift off
// so the goal acrophase stays at P24 = 18 throughout.
struct HandSchedule : ModelTestSchedule
{
    HandSchedule()
    {
        s.Header.PhaseShift = 0;
        sleep(3001, 3500);
        set(3201, 3500, 8);
        s.ModelIt();
    }
};

TEST(ModelRun, MatchesValuesWorkedOutFromTheEquations)
{
    HandSchedule h;
    struct Case
    {
        std::int32_t m;
        double reservoir;
        double effectiveness;
        double intensity;
    };
    // Reference values computed independently in double precision; the
    // model runs in single precision, hence the tolerances.
    const Case cases[] = {
        {1, 2529.5, 90.692852, 1.096800}, // awake from the start: 2530 - K
        {2, 2529.0, 90.606294, 1.103159},
        {1000, 2030.0, 78.253680, 2.310376},
        {3000, 1030.0, 27.112695, 6.283597},
        {3001, 1030.0, 27.049184, 6.281188}, // first five sleep minutes add nothing
        {3005, 1030.0, 26.803024, 6.265276},
        {3006, 1033.4, 26.864625, 6.261289}, // sMax caps the intensity
        {3007, 1036.8, 26.932629, 6.246691},
        {3200, 1693.0, 49.917647, 3.476221},
        {3201, 1695.278, 50.037880, 3.461863}, // Fair environment: 3.4 x 0.67
        {3500, 2134.344388, 76.243347, 1.342802},
        {3501, 2133.844388, 71.220372, 1.339369}, // inertia on waking
        {3502, 2133.344388, 71.359537, 1.340313},
        {3740, 2014.344388, 73.184429, 1.634006},
        {3741, 2013.844388, 73.188968, 1.634414}, // 241st awake minute: no inertia
        {5760, 1004.344388, 36.037066, 4.842257},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("minute " + std::to_string(c.m));
        EXPECT_NEAR(h.s.Reservoir[c.m], c.reservoir, 0.02);
        EXPECT_NEAR(h.s.Effectiveness[c.m], c.effectiveness, 0.002);
        EXPECT_NEAR(h.s.SleepIntensity[c.m], c.intensity, 1e-4);
        EXPECT_FLOAT_EQ(h.s.Acrophase[c.m], 18.0f);
        EXPECT_FLOAT_EQ(h.s.PhaseRef[c.m], 18.0f);
        EXPECT_EQ(h.s.EffLowPct[c.m], 0.0f);
    }
    // Awake minutes drain exactly K each.
    for (std::int32_t m = 1; m <= 3000; ++m)
        ASSERT_FLOAT_EQ(h.s.Reservoir[m], 2530.0f - 0.5f * m) << m;
    EXPECT_FALSE(h.s.SchChanged);
    EXPECT_TRUE(h.s.DisChanged);
    EXPECT_FALSE(h.s.RecalcNeeded);
    EXPECT_EQ(h.s.DST, 0);
}

TEST(ModelRun, ReservoirStartsAt2530AndFragmentedMinutesAddNothing)
{
    ModelTestSchedule t;
    t.sleep(1, 400); // the lead-in starts asleep
    t.s.ModelIt();
    for (std::int32_t m = 1; m <= 5; ++m)
        EXPECT_FLOAT_EQ(t.s.Reservoir[m], 2530.0f) << m;
    EXPECT_GT(t.s.Reservoir[6], 2530.0f);
    // A nap of five minutes changes nothing but the drain stopping.
    const float before = t.s.Reservoir[1000];
    ModelTestSchedule u;
    u.sleep(1, 400);
    u.sleep(1001, 1005);
    u.s.ModelIt();
    for (std::int32_t m = 1001; m <= 1005; ++m)
        EXPECT_FLOAT_EQ(u.s.Reservoir[m], before) << m;
    EXPECT_FLOAT_EQ(u.s.Reservoir[1006], before - 0.5f);
}

TEST(ModelRun, EmptyParameterSetGetsTheBuiltInValues)
{
    ModelTestSchedule t;
    t.s.Header.Model = ModelParameterSet{};
    t.s.ModelIt();
    EXPECT_EQ(t.s.Header.Model, Schedule::BuiltInModel());
    EXPECT_FALSE(t.s.SchChanged);
    // Baseline sleep from the start of the lead-in: minute 1 is a fragment.
    EXPECT_FLOAT_EQ(t.s.Reservoir[1], 2530.0f);
}

TEST(ModelRun, ParameterStoreThatDiffersMarksTheScheduleChanged)
{
    ModelTestSchedule t;
    t.s.Header.Model.sMax = 4.4f; // the store shows this schedule's own set: no change
    t.s.ModelIt();
    EXPECT_FALSE(t.s.SchChanged);
    EXPECT_EQ(t.app.ModelParams.Text[ModelParamStore::ItemK1], ".22");
    EXPECT_EQ(t.app.ModelParams.Text[ModelParamStore::ItemPoor], ".5");
}

TEST(ModelRun, LowPercentileBaseAtFullReservoir)
{
    struct Case
    {
        std::int16_t percentile;
        double z;
    };
    const Case cases[] = {{0, 0},        {10, -1.2816}, {15, -1.0364}, {20, -0.8416},
                          {30, -0.5244}, {40, -0.2533}, {25, 0}};
    for (const Case &c : cases) {
        ModelTestSchedule t;
        t.app.LowPercentile = c.percentile;
        t.s.DialogModel.Rc = 2880;
        const double expected =
            c.percentile == 0 ? 0.0 : 100.0 * (1.0 + c.z / (std::exp(13.48615 - 7.83688) + 2.0));
        EXPECT_NEAR(t.s.GetLow(2880.0f), expected, 1e-3) << c.percentile;
        // Half full: c = 0.5.
        const double half =
            c.percentile == 0
                ? 0.0
                : 100.0 * (0.5 + c.z * 0.5 / (std::exp(13.48615 * 0.5 - 7.83688) + 2.0));
        EXPECT_NEAR(t.s.GetLow(1440.0f), half, 1e-3) << c.percentile;
    }
}

TEST(ModelRun, LowPercentileCurveFollowsEffectivenessUnclamped)
{
    ModelTestSchedule t;
    t.app.LowPercentile = 10;
    t.s.ModelIt();
    for (std::int32_t m : {1, 2000, 5000, 5760}) {
        const float rt = t.s.Reservoir[m];
        ASSERT_GT(rt, 0.0f);
        // Same rhythm and inertia: the two curves differ by the bases only
        // (unless effectiveness was clamped).
        const double diff = (t.s.GetLow(rt) - rt / 2880.0 * 100.0) / 0.9677;
        EXPECT_NEAR(t.s.EffLowPct[m] - t.s.Effectiveness[m], diff, 2e-3) << m;
        EXPECT_LT(t.s.EffLowPct[m], t.s.Effectiveness[m]);
    }
}

TEST(ModelRun, ResultsStayWithinTheirLimitsOverALongRandomSchedule)
{
    ModelTestSchedule t(60);
    std::mt19937 rng(20240108);
    std::int32_t m = 1;
    bool asleep = false;
    while (m <= t.s.MaxE) {
        const int len = asleep ? std::uniform_int_distribution<int>(1, 720)(rng)
                               : std::uniform_int_distribution<int>(1, 1600)(rng);
        const std::int16_t env =
            static_cast<std::int16_t>(4 * std::uniform_int_distribution<int>(0, 3)(rng));
        for (int i = 0; i < len && m <= t.s.MaxE; ++i, ++m)
            if (asleep)
                t.set(m, m, static_cast<std::int16_t>(Flag::Asleep | env));
        asleep = !asleep;
    }
    // Four days without sleep empty the reservoir.
    t.clear(At(30, 0), At(34, 0), Flag::Asleep);
    t.app.LowPercentile = 40;
    t.s.ModelIt();
    bool emptied = false;
    for (m = 1; m <= t.s.MaxE; ++m) {
        const float rt = t.s.Reservoir[m];
        const float e = t.s.Effectiveness[m];
        ASSERT_GE(rt, 0.0f) << m;
        ASSERT_LE(rt, 2880.0f) << m;
        ASSERT_GE(e, 0.0f) << m;
        ASSERT_LE(e, 120.0f) << m;
        if (rt == 0) {
            emptied = true;
            ASSERT_EQ(e, 0.0f) << m;
            ASSERT_EQ(t.s.EffLowPct[m], 0.0f) << m;
        }
        ASSERT_TRUE(std::isfinite(t.s.Acrophase[m])) << m;
    }
    EXPECT_TRUE(emptied);
}

TEST(ModelRun, ShowsProgressAndEndsWithTheTableAndTheGraph)
{
    struct View : ScheduleView
    {
        std::vector<std::string> calls;
        void FillTable() override { calls.push_back("FillTable"); }
        void DrawSched() override { calls.push_back("DrawSched"); }
        void SetBusyPointer(bool busy) override { calls.push_back(busy ? "busy" : "normal"); }
    } view;
    ModelTestSchedule t;
    t.s.setView(&view);
    t.s.ModelIt();
    EXPECT_EQ(t.ui.progressCaptions, std::vector<std::string>{"Calculating Model"});
    ASSERT_FALSE(t.ui.progressValues.empty());
    EXPECT_EQ(t.ui.progressValues.back(), 100);
    EXPECT_LE(t.ui.progressValues.size(), 100u);
    EXPECT_TRUE(std::is_sorted(t.ui.progressValues.begin(), t.ui.progressValues.end()));
    EXPECT_FALSE(t.ui.progressVisible);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "FillTable", "DrawSched", "normal"}));
}

// Tells which reminder calls a schedule made.
struct Reminder : RecalcControl
{
    std::vector<std::string> calls;
    void StartReminder() override { calls.push_back("start"); }
    void StopReminder() override { calls.push_back("stop"); }
    void DisableMenu() override { calls.push_back("menu off"); }
};

TEST(ModelRun, AnErrorAbandonsTheRunAndLeavesTheScheduleWaiting)
{
    struct Case
    {
        const char *what;
        std::int32_t sleepFrom;
        int item;        // store item set to "0" (-1: none)
        std::int16_t rc; // reservoir capacity
        const char *message;
    };
    const Case cases[] = {
        {"K2 zero divides at the first sleep minute", 2001, ModelParamStore::ItemK2, 2880,
         "Error calculating model at epoch2001: Division by zero"},
        {"no reservoir capacity", 2001, -1, 0,
         "Error calculating model at epoch1: Division by zero"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModelTestSchedule t;
        Reminder reminder;
        t.app.recalcControl = &reminder;
        struct View : ScheduleView
        {
            int busy = 0;
            void SetBusyPointer(bool on) override { busy += on ? 1 : -1; }
        } view;
        t.s.setView(&view);
        t.sleep(c.sleepFrom, c.sleepFrom + 400);
        t.s.Header.Model.Rc = c.rc;
        t.app.ModelParams.Text[ModelParamStore::ItemK1] = ".22";
        t.app.ModelParams.Text[ModelParamStore::ItemK2] = ".5";
        t.app.ModelParams.Text[ModelParamStore::ItemK3] = ".0015";
        if (c.item >= 0)
            t.app.ModelParams.Text[c.item] = "0";
        t.ui.expectMessage(c.message);
        t.s.ModelIt();
        EXPECT_TRUE(t.s.RecalcNeeded);
        EXPECT_EQ(view.busy, 0) << "the pointer is back to normal";
        EXPECT_EQ(reminder.calls.back(), "start");
        EXPECT_FALSE(t.ui.progressVisible);
        for (std::int32_t m : {1, 2000, 5760}) {
            EXPECT_EQ(t.s.Effectiveness[m], 0.0f);
            EXPECT_EQ(t.s.Reservoir[m], 0.0f);
        }
        ASSERT_TRUE(t.ui.allAnswered());
        ASSERT_FALSE(t.ui.prompts.empty());
        EXPECT_EQ(t.ui.prompts.back().text, c.message);
    }
}

std::vector<std::string> ReadLines(const std::string &path)
{
    const std::string bytes = test::readFile(path);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ','))
        out.push_back(f);
    return out;
}

TEST(ModelRun, TraceFileName)
{
    struct Case
    {
        const char *fileSpec;
        const char *trace;
    };
    const Case cases[] = {
        {"/plans/night.qsc", "/plans/QUAV_trace_night.csv"},
        {"C:\\plans\\night.qsc", "C:\\plans\\QUAV_trace_night.csv"},
        {"night.qsc", "QUAV_trace_night.csv"},
        {"/plans/x.qxm", "/plans/QUAV_trace_x.csv"},
        {"", "QUAV_tracsv"},
    };
    for (const Case &c : cases) {
        ModelTestSchedule t;
        t.s.FileSpec = c.fileSpec;
        EXPECT_EQ(t.s.TraceFileName(), c.trace) << c.fileSpec;
    }
}

TEST(ModelRun, TraceWritesEveryQuantityOfEveryMinute)
{
    test::TempDir dir;
    HandSchedule h; // results without the trace, for comparison
    ModelTestSchedule t;
    t.s.Header.PhaseShift = 0;
    t.sleep(3001, 3500);
    t.set(3201, 3500, 8);
    t.set(At(1, 12), At(1, 12, 59), Flag::Light);
    t.set(At(1, 12, 30), At(1, 12, 59), Flag::Daylight);
    t.s.FileSpec = dir.file("day.qsc");
    t.app.TraceOn = true;
    t.s.ModelIt();

    const std::vector<std::string> lines = ReadLines(dir.file("QUAV_trace_day.csv"));
    ASSERT_EQ(lines.size(), 5761u);
    EXPECT_EQ(lines[0], "Minute,Zulu,Local,S:50/W:100,Eff,curSA,curLight,GP,CP,ARc,Frag,RtP,RT,T,C,"
                        "pAmp,PerfRhythm,SlpWkCyc,SIntensity,SQ,P,S,SIAwakening,Si,SInertia,"
                        "Advance,Delay");
    for (const std::string &line : lines)
        ASSERT_EQ(Fields(line).size(), 27u) << line;

    const auto column = [&](std::int32_t m, const std::string &name) {
        const std::vector<std::string> head = Fields(lines[0]);
        const std::vector<std::string> row = Fields(lines[static_cast<std::size_t>(m)]);
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == name)
                return row[i];
        return std::string("?");
    };
    EXPECT_EQ(column(1, "Minute"), "-4320");
    EXPECT_EQ(column(1, "Zulu"), "01/05/2024 00:00");
    EXPECT_EQ(column(4321, "Minute"), "0");
    EXPECT_EQ(column(4321, "Local"), "01/08/2024 00:00");
    EXPECT_EQ(column(1, "curSA"), "-1");
    EXPECT_EQ(column(1, "curLight"), "-1");
    EXPECT_EQ(column(At(1, 11, 59), "curLight"), "0");
    EXPECT_EQ(column(At(1, 12), "curLight"), "0.5");
    EXPECT_EQ(column(At(1, 12, 30), "curLight"), "1");
    EXPECT_EQ(column(3000, "S:50/W:100"), "100");
    EXPECT_EQ(column(3001, "S:50/W:100"), "50");
    EXPECT_EQ(column(3005, "Frag"), "1");
    EXPECT_EQ(column(3006, "Frag"), "0");
    EXPECT_EQ(column(3201, "SQ"), "0.67");
    EXPECT_EQ(column(3006, "S"), "3.4");
    EXPECT_EQ(column(1, "P"), "0.5");
    EXPECT_EQ(column(1, "RT"), "2529.5");
    EXPECT_EQ(column(1, "RtP"), "2529.5");
    EXPECT_EQ(column(1, "GP"), "18");
    EXPECT_EQ(column(1, "ARc"), "2880");
    // The first awake minute after sleep: inertia -iMax x exp(-iTC / SIAwakening).
    const double siAwakening = Val(column(3501, "SIAwakening"));
    EXPECT_NEAR(siAwakening, 1.339369, 1e-4);
    EXPECT_NEAR(Val(column(3501, "SInertia")), -5.0 * std::exp(-0.04 / siAwakening), 1e-5);
    EXPECT_NEAR(Val(column(3502, "SInertia")), -5.0 * std::exp(-2 * 0.04 / siAwakening), 1e-5);
    EXPECT_EQ(column(3741, "SInertia"), "0");
    EXPECT_EQ(column(3741, "Si"), column(3740, "Si")); // Si keeps its last value
    // The same numbers as without the trace.
    for (std::int32_t m : {1, 3006, 3501, 5760}) {
        EXPECT_EQ(column(m, "Eff"), GeneralText(h.s.Effectiveness[m])) << m;
        EXPECT_FLOAT_EQ(t.s.Effectiveness[m], h.s.Effectiveness[m]) << m;
    }
}

TEST(ModelRun, AFailedRunKeepsItsPartialTrace)
{
    // K2 = 0 fails at the first sleep minute (2001): the trace holds its
    // header and minutes 1..2000. Rc = 0 fails at minute 1: the header alone.
    struct Case
    {
        int item;
        std::int16_t rc;
        std::size_t lines;
        const char *lastMinute;
    };
    const Case cases[] = {{ModelParamStore::ItemK2, 2880, 2001, "-2321"}, {-1, 0, 1, "Minute"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rc);
        test::TempDir dir;
        ModelTestSchedule t;
        t.sleep(2001, 2400);
        t.s.Header.Model.Rc = c.rc;
        t.app.ModelParams.Text[ModelParamStore::ItemK1] = ".22";
        t.app.ModelParams.Text[ModelParamStore::ItemK2] = ".5";
        t.app.ModelParams.Text[ModelParamStore::ItemK3] = ".0015";
        if (c.item >= 0)
            t.app.ModelParams.Text[c.item] = "0";
        t.s.FileSpec = dir.file("fail.qsc");
        t.app.TraceOn = true;
        t.ui.expectMessage("Error calculating model at epoch");
        t.s.ModelIt();
        ASSERT_TRUE(t.ui.allAnswered());
        const std::vector<std::string> lines = ReadLines(dir.file("QUAV_trace_fail.csv"));
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(Fields(lines.back()).front(), c.lastMinute);
        // Renamed into place: no temporary file is left beside it.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir.str()))
            ++files;
        EXPECT_EQ(files, 1u);
    }
}

TEST(ModelRun, AnOverflowStopsTheRunAtItsMinuteWithOrWithoutATrace)
{
    // An inertia time constant of -1e6 makes the first minute of the wake at
    // 2401 take exp(1e6 / D): infinite. Earlier wake minutes are more than 240
    // minutes into their wake (the scan before counted them) and take none.
    // Minute 2401 lies inside a block of the run, so the failure is found
    // there and not at a block's end; the trace keeps the header and minutes
    // 1..2400.
    for (const bool traced : {false, true}) {
        SCOPED_TRACE(traced);
        test::TempDir dir;
        ModelTestSchedule t;
        t.sleep(2001, 2400);
        t.s.Header.Model.iTC = -1e6f;
        t.s.FileSpec = dir.file("overflow.qsc");
        t.app.TraceOn = traced;
        t.ui.expectMessage("Error calculating model at epoch2401: Overflow");
        t.s.ModelIt();
        ASSERT_TRUE(t.ui.allAnswered());
        EXPECT_TRUE(t.s.RecalcNeeded);
        EXPECT_EQ(t.s.Effectiveness[2000], 0.0f) << "no half-computed curve is left";
        if (traced) {
            const std::vector<std::string> lines = ReadLines(dir.file("QUAV_trace_overflow.csv"));
            ASSERT_EQ(lines.size(), 2401u);
            EXPECT_EQ(Fields(lines.back()).front(), "-1921");
        }
    }
}

// The first minute whose performance rhythm, pAmp x C, or whose
// effectiveness before its 0..120 limits (with a reservoir) is no number in
// single precision, worked out from the formulas over the acrophase and
// reservoir of a run of the same schedule without a performance rhythm
// (neither depends on it); 0 when there is none. The inertia (at most iMax)
// is left out: at the size where the effectiveness overflows it is far below
// one rounding step.
std::int32_t FirstUnboundedMinute(const ModelTestSchedule &reference, const ModelParameterSet &mp)
{
    const Schedule &s = reference.s;
    const float Rc = static_cast<float>(mp.Rc);
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const float T = static_cast<float>(m / 60.0);
        const float CP = s.Acrophase[m];
        const float C = static_cast<float>(
            std::cos(6.28318530717958 * static_cast<double>(T - CP) / 24.0) +
            mp.Beta * std::cos(12.56637061435916 * static_cast<double>(T - CP - mp.P12) / 24.0));
        const float before = m == 1 ? Rc - 350 : s.Reservoir[m - 1];
        const float pAmp = mp.pAmpA + mp.pAmpB * (Rc - before) / Rc;
        const float PerfRhythm = pAmp * C;
        if (!std::isfinite(PerfRhythm))
            return m;
        const float RT = s.Reservoir[m];
        if (RT > 0 && !std::isfinite(static_cast<float>((RT / Rc * 100 + PerfRhythm) / 0.9677)))
            return m;
    }
    return 0;
}

TEST(ModelRun, APerformanceRhythmBeyondSinglePrecisionStopsTheRun)
{
    // The effectiveness is held within 0..120 and is 0 with an empty
    // reservoir, which hid an infinite rhythm as a curve of 0 and 120, or as
    // a flat 0 once a huge 12-hour rhythm had emptied the reservoir.
    struct Case
    {
        const char *what;
        float pAmpA, Beta;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"an infinite fixed amplitude", inf, 0.5f},
        {"a fixed amplitude of 3e38", 3e38f, 0.5f},
        {"and a 12-hour amplitude of 3e38 too", 3e38f, 3e38f},
    };
    for (const Case &c : cases) {
        for (const std::int16_t lowPercentile : {0, 20}) {
            SCOPED_TRACE(std::string(c.what) + ", low percentile " + std::to_string(lowPercentile));
            ModelTestSchedule reference(2);
            reference.app.LowPercentile = lowPercentile;
            reference.sleep(At(0, 23), At(1, 7));
            reference.sleep(At(1, 23), At(2, 7));
            reference.s.Header.Model.Beta = c.Beta;
            reference.s.Header.Model.pAmpA = 0;
            reference.s.Header.Model.pAmpB = 0;
            reference.s.ModelIt();
            ASSERT_TRUE(reference.ui.prompts.empty()) << "the run without a rhythm goes through";

            ModelTestSchedule t(2);
            t.app.LowPercentile = lowPercentile;
            t.sleep(At(0, 23), At(1, 7));
            t.sleep(At(1, 23), At(2, 7));
            t.s.Header.Model.Beta = c.Beta;
            t.s.Header.Model.pAmpA = c.pAmpA;
            const std::int32_t epoch = FirstUnboundedMinute(reference, t.s.Header.Model);
            ASSERT_GT(epoch, 0);
            if (c.pAmpA == inf) {
                EXPECT_EQ(epoch, 1);
            }
            const std::string message =
                "Error calculating model at epoch" + std::to_string(epoch) + ": Overflow";
            t.ui.expectMessage(message);
            t.s.ModelIt();
            ASSERT_TRUE(t.ui.allAnswered());
            ASSERT_EQ(t.ui.prompts.size(), 1u);
            EXPECT_EQ(t.ui.prompts.back().text, message);
            EXPECT_TRUE(t.s.RecalcNeeded);
            EXPECT_EQ(t.s.Effectiveness[epoch], 0.0f) << "no half-computed curve is left";
        }
    }
}

TEST(ModelRun, TraceThatCannotBeWrittenIsReportedOnceAndTheRunGoesOn)
{
    test::TempDir dir;
    ModelTestSchedule t;
    t.s.FileSpec = dir.file("missing/folder/day.qsc");
    t.app.TraceOn = true;
    t.ui.expectMessage("could not be written");
    t.s.ModelIt();
    t.s.ModelIt(); // not reported again
    EXPECT_FLOAT_EQ(t.s.Reservoir[1], 2530.0f);
    EXPECT_GT(t.s.Effectiveness[t.s.MaxE], 0.0f);
    EXPECT_FALSE(t.s.RecalcNeeded);
}

// The properties dialog's phase-shift box holds the setting of whichever
// schedule it showed, or whichever file was read, last: a schedule runs and
// is saved with its own.
TEST(ModelRun, EachScheduleRunsWithItsOwnPhaseShift)
{
    for (std::int16_t own : {0, 1}) {
        ModelTestSchedule t;
        t.s.Header.PhaseShift = own;
        t.app.SchedProperties.optPhaseShift = static_cast<std::int16_t>(1 - own);
        t.s.ModelIt();
        EXPECT_EQ(t.s.Header.PhaseShift, own);
    }
}

TEST(ModelRun, DaylightSavingAtTheStartMovesTheGoalAnHourEarlier)
{
    ModelTestSchedule t;
    t.s.Header.PhaseShift = 0;
    t.set(1, t.s.MaxE, Flag::DST);
    t.s.ModelIt();
    EXPECT_EQ(t.s.DST, 1);
    EXPECT_FLOAT_EQ(t.s.PhaseRef[1], 17.0f);
    EXPECT_FLOAT_EQ(t.s.PhaseRef[t.s.MaxE], 17.0f);
    EXPECT_FLOAT_EQ(t.s.Acrophase[1], 17.0f);
}

TEST(ModelRun, AcrophaseDriftsTowardsTheGoalAtTheRatesInForce)
{
    // Goal 18 at the start, 20.2381 from the onset after a 40-hour wake:
    // more than an hour away, so the acrophase moves 1/Delay hours a minute.
    ModelTestSchedule t(3);
    t.s.Header.Model.P24 = 17;
    t.sleep(1, At(1, 7) - 1);
    t.sleep(At(2, 23), At(3, 6, 59));
    t.s.ModelIt();
    const std::int32_t onset = At(2, 23) - 1;
    ASSERT_NEAR(t.s.PhaseRef[onset], 20.238095f, 1e-4);
    ASSERT_FLOAT_EQ(t.s.PhaseRef[onset - 1], 17.0f);
    EXPECT_FLOAT_EQ(t.s.Acrophase[onset - 1], 17.0f);
    // The wake that ended the first sleep took the pair (1440, 2160).
    EXPECT_NEAR(t.s.Acrophase[onset + 100] - t.s.Acrophase[onset], 100.0 / 1440.0, 1e-4);
}

} // namespace
} // namespace quav

namespace quav {
namespace {

TEST(ModelRun, EveryWakeAdvancesThePairIndexButOnlyLongSleepsTakeAPair)
{
    struct Case
    {
        const char *what;
        int naps;
        float delayOnDay3;
        float delayOnDay4;
    };
    // Pairs: 1 the lead-in's wake, 2 night 1 (lit), 3 night 2 (dark),
    // 4 night 3 (400 of 480 minutes dark).
    const Case cases[] = {
        {"nightly sleep: each night's own pair", 0, 1440, 2880},
        {"a short nap shifts the pairs by one", 1, 2880, 2880},
        {"past the end of the list the rates stay", 2, 3845, 3845},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        ModelTestSchedule t(4);
        t.sleep(1, At(1, 7) - 1);
        for (int day = 1; day <= 3; ++day)
            t.sleep(At(day, 23), At(day + 1, 7) - 1);
        t.set(At(1, 23), At(2, 7) - 1, Flag::Light);
        t.set(At(3, 23), At(3, 23) + 199, Flag::Light);
        for (int nap = 0; nap < c.naps; ++nap)
            t.sleep(At(2, 12 + 2 * nap), At(2, 12 + 2 * nap, 29));
        t.s.FileSpec = dir.file("pairs.qsc");
        t.app.TraceOn = true;
        t.s.ModelIt();
        ASSERT_EQ(t.s.ShiftRates.size(), 4u);
        EXPECT_EQ(t.s.ShiftRates[1].Delay, 3845.0f);
        EXPECT_EQ(t.s.ShiftRates[2].Delay, 1440.0f);
        EXPECT_EQ(t.s.ShiftRates[3].Delay, 2880.0f);

        const std::vector<std::string> lines = ReadLines(dir.file("QUAV_trace_pairs.csv"));
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(t.s.MaxE) + 1);
        const auto delayAt = [&](std::int32_t m) {
            return Val(Fields(lines[static_cast<std::size_t>(m)])[26]);
        };
        EXPECT_EQ(delayAt(At(2, 8)), 3845.0);
        EXPECT_EQ(delayAt(At(3, 8)), c.delayOnDay3);
        EXPECT_EQ(delayAt(At(4, 8)), c.delayOnDay4);
    }
}

} // namespace
} // namespace quav
