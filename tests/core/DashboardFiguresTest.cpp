// The dashboard figures of the cursor minute, worked by hand: gauge colours
// and numbers, the five fatigue-factor flags and the details grid texts.

#include "core/DashboardFigures.h"

#include "ModelTestSchedule.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace quav {
namespace {

using test::At;

// A two-day schedule (from Monday 8 January 2024, base time, no
// daylight-saving time) whose model arrays hold one value everywhere; the
// case then sets what it is about.
struct Board : test::ModelTestSchedule
{
    // The base class lays out the days; this constructor adds the model results, without which
    // WorkOutDashboard returns nothing. The uniform values keep the debt, phase and low-percentile
    // figures quiet until a case changes them.
    Board() : ModelTestSchedule(2)
    {
        // Capacity and reservoir are both 2880, so the reservoir starts full and the chronic debt
        // is zero.
        s.Header.Model.Rc = 2880;
        s.Effectiveness.redim(1, s.MaxE);
        s.Reservoir.redim(1, s.MaxE);
        s.EffLowPct.redim(1, s.MaxE);
        s.Acrophase.redim(1, s.MaxE);
        s.PhaseRef.redim(1, s.MaxE);
        // The model arrays count from 1, like the schedule's minutes, so the lead-in days are
        // filled as well.
        for (std::int32_t m = 1; m <= s.MaxE; ++m) {
            s.Effectiveness[m] = 95;
            s.Reservoir[m] = 2880;
            s.EffLowPct[m] = 90;
            s.Acrophase[m] = 17;
            s.PhaseRef[m] = 17;
        }
        app.TimeBase = 0;
        // The two limits split the gauge into bands: above 90 green, above 65 up to 90 yellow, 65
        // and less pink. A value on a limit belongs to the lower band.
        app.GreenMinimum = 90;
        app.YellowMinimum = 65;
        // Zero switches the low value off, so lowShown is false and lowLabel stays empty.
        app.LowPercentile = 0;
    }
    // Moves the cursor and changes the effectiveness of that one minute; the other minutes keep
    // 95. The minute must lie in 1..MaxE, because it indexes the array directly.
    void at(std::int32_t m, float e)
    {
        app.CursorMinute = m;
        s.Effectiveness[m] = e;
    }
};

constexpr platform::Rgb Green = platform::rgb(0, 255, 0);
constexpr platform::Rgb Yellow = platform::rgb(255, 255, 0);
constexpr platform::Rgb Pink = platform::rgb(255, 192, 192);

struct Case
{
    const char *name;
    // Runs on a freshly built Board before the figures are worked out, so whatever it sets
    // overrides the constructor's values.
    std::function<void(Board &)> setUp;
    std::function<void(const DashboardFigures &)> check;
};

// Eight hours of sleep each night 22:00..06:00 unless a case says otherwise.
void nightly(Board &b)
{
    // The last minute passed to sleep counts as asleep, hence the - 1: the night ends with 05:59
    // and 06:00 is awake. Day 0 is the last lead-in day, which lets the first night begin before
    // the schedule does.
    b.sleep(At(0, 22), At(1, 6) - 1);
    b.sleep(At(1, 22), At(2, 6) - 1);
}

const Case Cases[] = {
    {"GaugeOnTheGreenLimitIsYellow",
     [](Board &b) {
         nightly(b);
         // Exactly GreenMinimum: the comparison for green is strict, so 90 falls to yellow.
         b.at(At(1, 12), 90.0f);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.gaugeColour, Yellow);
         EXPECT_EQ(f.gaugeText, "90");
         EXPECT_FALSE(f.lowShown);
         EXPECT_EQ(f.lowLabel, "");
     }},
    {"GaugeJustAboveGreenIsGreen",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 90.5f);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.gaugeColour, Green);
         EXPECT_EQ(f.gaugeText, "91"); // halves away from zero
     }},
    {"GaugeOnTheYellowLimitIsPink",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 65.0f);
     },
     [](const DashboardFigures &f) { EXPECT_EQ(f.gaugeColour, Pink); }},
    {"ExactlyEightHoursSleepIsNotLit",
     // Asleep 06:00..13:59 of day 1, awake since: 480 minutes in the last day.
     [](Board &b) {
         // Both ends count: 06:00 to 13:59 is 8 x 60 = 480 minutes, exactly 8.00 hours. The flag
         // needs less than 8, so equality leaves it off.
         b.sleep(At(1, 6), At(1, 14) - 1);
         b.at(At(1, 20), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_FLOAT_EQ(f.recentSleepHours, 8.0f);
         EXPECT_FALSE(f.lit[RecentSleep]);
         EXPECT_EQ(f.details[1][3], "8.00");
         EXPECT_EQ(f.details[1][4], " < 8 h");
     }},
    {"A MinuteLessSleepIsLit",
     [](Board &b) {
         // Starting one minute later leaves 479 minutes, and 479 / 60 = 7.983 reads as 7.98.
         b.sleep(At(1, 6) + 1, At(1, 14) - 1);
         b.at(At(1, 20), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_TRUE(f.lit[RecentSleep]);
         EXPECT_EQ(f.details[1][3], "7.98");
     }},
    {"SleepOlderThanADayDoesNotCount",
     // Sleep 00:00..07:59 of day 1; at 08:00 of day 2 it lies 1441..1920
     // minutes back; the scan still finds the latest sleep minute.
     [](Board &b) {
         b.sleep(At(1, 0), At(1, 8) - 1);
         // The 24-hour sum and the search for the last sleep minute reach back differently. The
         // sum finds nothing, while the search goes on to 07:59 of day 1, and 1441 / 60 = 24.017
         // hours.
         b.at(At(2, 8), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_FLOAT_EQ(f.recentSleepHours, 0.0f);
         EXPECT_FLOAT_EQ(f.minutesAwake, 1441.0f);
         EXPECT_TRUE(f.lit[HoursAwake]);
         EXPECT_EQ(f.details[3][3], "24.02");
     }},
    {"SeventeenHoursAwakeIsNotLit",
     // Last sleep minute 1020 minutes before the cursor.
     [](Board &b) {
         // No - 1 here, so 06:00 itself is the last sleep minute. From there to 23:00 is 17 x 60 =
         // 1020 minutes, and the flag needs more than 17 hours.
         b.sleep(At(1, 0), At(1, 6));
         b.at(At(1, 23), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_FLOAT_EQ(f.minutesAwake, 1020.0f);
         EXPECT_FALSE(f.lit[HoursAwake]);
         EXPECT_EQ(f.details[3][3], "17.00");
     }},
    {"SeventeenHoursOneMinuteAwakeIsLit",
     [](Board &b) {
         // Sleep now ends at 05:59, which makes 1021 minutes awake: 1021 / 60 = 17.017, just over
         // the limit.
         b.sleep(At(1, 0), At(1, 6) - 1);
         b.at(At(1, 23), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_TRUE(f.lit[HoursAwake]);
         EXPECT_EQ(f.details[3][3], "17.02");
     }},
    {"CursorAsleepIsNoHoursAwake",
     [](Board &b) {
         nightly(b);
         // 03:00 lies inside the first night, so the cursor minute is itself a sleep minute and
         // the time awake is zero.
         b.at(At(1, 3), 95);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.details[3][3], "0.00");
         EXPECT_FALSE(f.lit[HoursAwake]);
     }},
    {"NoSleepAnywhereReadsMinusOnePointSixFive", [](Board &b) { b.at(At(1, 12), 95); },
     [](const DashboardFigures &f) {
         // With no sleep minute to find, minutesAwake holds the marker -99, and the grid divides
         // it by 60 like any other value: -1.65. Being negative it stays under the 17-hour limit,
         // while zero hours of recent sleep do light the other flag.
         EXPECT_FLOAT_EQ(f.minutesAwake, -99.0f);
         EXPECT_EQ(f.details[3][3], "-1.65");
         EXPECT_FALSE(f.lit[HoursAwake]);
         EXPECT_TRUE(f.lit[RecentSleep]);
     }},
    {"Acrophase20At0159IsNotLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 1, 59), 95);
         b.s.Acrophase[At(1, 1, 59)] = 20.0f;
     },
     [](const DashboardFigures &f) {
         // The window opens six hours after the acrophase and lasts six hours: 20 x 60 + 360 =
         // 1560, less a day of 1440, is 120, and 120 + 360 = 480. The cursor at 01:59 is minute
         // 119, one too early.
         EXPECT_EQ(f.windowStart, 120);
         EXPECT_EQ(f.windowEnd, 480);
         EXPECT_FALSE(f.lit[TimeOfDay]);
         EXPECT_EQ(f.details[4][3], "0159");
         EXPECT_EQ(f.details[4][4], "0200-0800");
     }},
    {"Acrophase20At0200IsLit",
     [](Board &b) {
         nightly(b);
         // Minute 120 is the window's first minute and counts as inside.
         b.at(At(1, 2), 95);
         b.s.Acrophase[At(1, 2)] = 20.0f;
     },
     [](const DashboardFigures &f) { EXPECT_TRUE(f.lit[TimeOfDay]); }},
    {"Acrophase20At0800IsNotLit",
     [](Board &b) {
         nightly(b);
         // Minute 480 is the window's end and already lies outside, so the window holds 02:00 to
         // 07:59.
         b.at(At(1, 8), 95);
         b.s.Acrophase[At(1, 8)] = 20.0f;
     },
     [](const DashboardFigures &f) { EXPECT_FALSE(f.lit[TimeOfDay]); }},
    {"Acrophase16_5At2300IsLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 23), 95);
         b.s.Acrophase[At(1, 23)] = 16.5f;
     },
     [](const DashboardFigures &f) {
         // 16.5 x 60 + 360 = 1350, and 1350 + 360 = 1710 wraps to 270. When the start is greater
         // than the end, a minute is inside if it is at or after the start or before the end;
         // 23:00 is minute 1380.
         EXPECT_EQ(f.windowStart, 1350);
         EXPECT_EQ(f.windowEnd, 270);
         EXPECT_TRUE(f.lit[TimeOfDay]);
         EXPECT_EQ(f.details[4][4], "2230-0430");
     }},
    {"Acrophase16_5At0300IsLit",
     [](Board &b) {
         nightly(b);
         b.at(At(2, 3), 95);
         // The other side of midnight in the same window: minute 180 is before the end at 270.
         b.s.Acrophase[At(2, 3)] = 16.5f;
     },
     [](const DashboardFigures &f) { EXPECT_TRUE(f.lit[TimeOfDay]); }},
    {"Acrophase16_5At1200IsNotLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         // Noon is minute 720, after 270 and before 1350, so it is in neither part of the wrapped
         // window.
         b.s.Acrophase[At(1, 12)] = 16.5f;
     },
     [](const DashboardFigures &f) { EXPECT_FALSE(f.lit[TimeOfDay]); }},
    {"AcrophaseMinus8SpansMidnightFrom2200",
     // -480 + 360 = -120 minutes: 22:00 on the clock, not 00:00.
     [](Board &b) {
         nightly(b);
         b.at(At(1, 23), 95);
         b.s.Acrophase[At(1, 23)] = -8.0f;
     },
     [](const DashboardFigures &f) {
         // A negative start has to be brought up by a whole day: -120 + 1440 = 1320, and the end
         // wraps to 240.
         EXPECT_EQ(f.windowStart, 1320);
         EXPECT_EQ(f.windowEnd, 240);
         EXPECT_TRUE(f.lit[TimeOfDay]);
         EXPECT_EQ(f.details[4][4], "2200-0400");
     }},
    {"AcrophaseMinus8At0400IsNotLit",
     [](Board &b) {
         nightly(b);
         // 04:00 is minute 240, the exclusive end of the wrapped window.
         b.at(At(2, 4), 95);
         b.s.Acrophase[At(2, 4)] = -8.0f;
     },
     [](const DashboardFigures &f) { EXPECT_FALSE(f.lit[TimeOfDay]); }},
    {"E120",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 120);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.details[1][1], "120%");
         EXPECT_EQ(f.details[2][1], "100%"); // 116.88 held to 100
         EXPECT_EQ(f.details[3][1], "-1.8"); // 1167.7 / 120 - 11.487 = -1.756
         // This figure is 10000 / E: 120 gives 83.33 here, and 50 gives 200 in the next case.
         EXPECT_EQ(f.details[4][1], "83%");  // 83.33
     }},
    {"E50",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 50);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.details[2][1], "67%");  // 66.943
         EXPECT_EQ(f.details[3][1], "10.0"); // 11.867 held to 10
         EXPECT_EQ(f.details[4][1], "200%");
         EXPECT_EQ(f.gaugeColour, Pink);
     }},
    {"E0LeavesTheReactionTimeEmpty",
     [](Board &b) {
         nightly(b);
         // Zero is the divisor in two of the figures. The one held to 10 shows its upper limit,
         // the other is left blank.
         b.at(At(1, 12), 0);
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.details[3][1], "10.0");
         EXPECT_EQ(f.details[4][1], "");
         EXPECT_EQ(f.details[2][1], "31%"); // 31.273
         EXPECT_EQ(f.gaugeText, "0");
     }},
    {"LowPercentile10",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         b.app.LowPercentile = 10;
         // The low value rounds differently from the gauge number: 70.5 becomes 70 here, while
         // 90.5 became 91 above. Its colour comes from its own value, so it is yellow beside a
         // green gauge.
         b.s.EffLowPct[At(1, 12)] = 70.5f;
     },
     [](const DashboardFigures &f) {
         EXPECT_TRUE(f.lowShown);
         EXPECT_EQ(f.lowText, "70"); // the half to the even neighbour
         EXPECT_EQ(f.lowColour, Yellow);
         EXPECT_EQ(f.gaugeColour, Green);
         EXPECT_EQ(f.lowLabel, "Low 10%");
     }},
    {"NegativeLowPercentileValueReadsZero",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         b.app.LowPercentile = 10;
         // A negative low value is shown as 0, not as -3.
         b.s.EffLowPct[At(1, 12)] = -3.2f;
     },
     [](const DashboardFigures &f) {
         EXPECT_EQ(f.lowText, "0");
         EXPECT_EQ(f.lowColour, Pink);
     }},
    {"ChronicDebtOfEightHoursIsNotLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         // 2880 - 2160 = 720 units short reads as 8.00 hours, that is 90 units to the hour, and
         // 2160 / 2880 is 75%. The flag needs more than 8 hours.
         b.s.Reservoir[At(1, 12)] = 2160;
     },
     [](const DashboardFigures &f) {
         EXPECT_FALSE(f.lit[ChronicDebt]);
         EXPECT_EQ(f.details[2][3], "8.00");
         EXPECT_EQ(f.details[5][1], "75%");
     }},
    {"ChronicDebtAboveEightHoursIsLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         // One unit less gives 721 / 90 = 8.011 hours, enough to light the flag.
         b.s.Reservoir[At(1, 12)] = 2159;
     },
     [](const DashboardFigures &f) {
         EXPECT_TRUE(f.lit[ChronicDebt]);
         EXPECT_EQ(f.details[2][3], "8.01");
     }},
    {"NoCapacityLeavesTheReservoirEmpty",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         // The percentage divides by this capacity, so at zero its cell is left empty.
         b.s.Header.Model.Rc = 0;
     },
     [](const DashboardFigures &f) { EXPECT_EQ(f.details[5][1], ""); }},
    {"OutOfPhase",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         // The flag compares the distance between PhaseRef and Acrophase: 20.5 - 17 = 3.5 hours,
         // above the limit of 3.
         b.s.PhaseRef[At(1, 12)] = 20.5f;
     },
     [](const DashboardFigures &f) {
         EXPECT_TRUE(f.lit[OutOfPhase]);
         EXPECT_EQ(f.details[5][3], "3.50");
         EXPECT_EQ(f.details[5][4], " > 3 h");
     }},
    {"ThreeHoursOutOfPhaseIsNotLit",
     [](Board &b) {
         nightly(b);
         b.at(At(1, 12), 95);
         b.s.PhaseRef[At(1, 12)] = 20.0f;
     },
     [](const DashboardFigures &f) { EXPECT_FALSE(f.lit[OutOfPhase]); }},
};

class DashboardFiguresCase : public ::testing::TestWithParam<Case>
{};

TEST_P(DashboardFiguresCase, Figures)
{
    // Each case gets its own Board, so nothing one case sets can reach another.
    Board b;
    GetParam().setUp(b);
    const std::optional<DashboardFigures> f = WorkOutDashboard(b.app, b.s);
    ASSERT_TRUE(f);
    GetParam().check(*f);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite. A space in a case name becomes an underscore.
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardFiguresCase, ::testing::ValuesIn(Cases), caseName);

TEST(DashboardFigures, HeadingHeadingsAndTheClockInUse)
{
    Board b;
    nightly(b);
    // Day 2 of a schedule starting on 8 January is the 9th, and the heading puts the month first.
    b.at(At(2, 13, 5), 95);
    auto f = WorkOutDashboard(b.app, b.s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->heading, "01/09/2024 13:05");
    EXPECT_EQ(f->details[0][0], "Performance");
    EXPECT_EQ(f->details[0][1], "Performance");
    EXPECT_EQ(f->details[0][2], "Fatigue Factors");
    EXPECT_EQ(f->details[0][4], "Fatigue Factors");
    EXPECT_EQ(f->details[4][2], "Time of Day (base)");
    EXPECT_EQ(f->details[4][3], "1305");
    // Zulu marks the heading; the time of day stays on the base clock.
    b.app.TimeBase = 2;
    // At five hours behind Zulu, 13:05 base time is 18:05 Zulu, so an unchanged 1305 shows that
    // this cell did not follow the chosen clock.
    b.s.Header.ZuluDelta = -5;
    b.s.ZDelta = -5;
    f = WorkOutDashboard(b.app, b.s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->heading.back(), 'z');
    EXPECT_EQ(f->details[4][3], "1305");
    // The cursor past the end is held to the last minute.
    b.app.TimeBase = 0;
    // The arrays end at MaxE, so the cursor has to be brought back into range before it is used as
    // an index.
    b.app.CursorMinute = b.s.MaxE + 500;
    f = WorkOutDashboard(b.app, b.s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->minute, b.s.MaxE);
}

TEST(DashboardFigures, NothingBeforeTheModelRan)
{
    // A plain ModelTestSchedule, without the results Board fills in, so an empty optional is
    // expected.
    test::ModelTestSchedule t(1);
    t.app.CursorMinute = At(1, 12);
    EXPECT_FALSE(WorkOutDashboard(t.app, t.s));
}

TEST(DashboardFigures, RecordedGaugeWithItsPie)
{
    Board b;
    nightly(b);
    b.at(At(1, 12), 95);
    b.app.LowPercentile = 10;
    // 60 is below the yellow limit and 95 above the green one, so the two halves of the gauge must
    // differ in colour.
    b.s.EffLowPct[At(1, 12)] = 60;
    auto f = WorkOutDashboard(b.app, b.s);
    ASSERT_TRUE(f);
    platform::RecordingCanvas canvas(4215, 1785);
    // An odd size that the drawing itself does not use, so the check further down can tell whether
    // the font was put back.
    canvas.font = platform::Font{"Sans", 6.75, false};
    DashboardFrame frame; // 15 twips a pixel, caption at 360, 165 high
    DrawDashboard(canvas, frame, *f);

    // Heading centred, 2 pixels down, Arial 12 bold.
    const auto *heading = canvas.findText("01/08/2024 12:00");
    ASSERT_NE(heading, nullptr);
    EXPECT_DOUBLE_EQ(heading->y1, 30);
    EXPECT_NEAR((heading->x1 + heading->x2) / 2, 4215.0 / 2, 1e-9);
    EXPECT_EQ(heading->font.size, 12);
    EXPECT_TRUE(heading->font.bold);
    // The grey rule 4 pixels above the caption, across the panel.
    const auto rules = canvas.linesIn(platform::rgb(192, 192, 192));
    ASSERT_EQ(rules.size(), 1u);
    // The caption at 360 less 4 pixels of 15 twips is 300.
    EXPECT_DOUBLE_EQ(rules[0].y1, 300);
    EXPECT_DOUBLE_EQ(rules[0].x2, 4215);
    // Gauge: centre x 38 pixels = 570, radius 285, centre y 360 + 247.5 + 285.
    const auto circles = canvas.ofKind(platform::RecordingCanvas::Kind::Circle);
    // The order matters: the full circle comes first and the pie is painted over its lower half.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0].x1, 570 - 285);
    EXPECT_DOUBLE_EQ(circles[0].y1, 892.5 - 285);
    EXPECT_EQ(circles[0].color, Green);
    EXPECT_EQ(circles[0].startAngle, circles[0].endAngle); // the whole circle
    // The pie of the lower half in the low value's colour (60: pink).
    EXPECT_EQ(circles[1].color, Pink);
    EXPECT_DOUBLE_EQ(circles[1].startAngle, -M_PI);
    EXPECT_DOUBLE_EQ(circles[1].endAngle, -1e-7);
    // Two 10-point numbers: E above the centre line, the low value below.
    const auto *e = canvas.findText("95");
    const auto *low = canvas.findText("60");
    ASSERT_NE(e, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(e->font.size, 10);
    // The bottom of the upper number and the top of the lower one meet on the gauge's centre line.
    EXPECT_DOUBLE_EQ(e->y2, 892.5);
    EXPECT_DOUBLE_EQ(low->y1, 892.5);
    EXPECT_NEAR((low->x1 + low->x2) / 2, 570, 1e-9);
    // The canvas keeps its font.
    EXPECT_EQ(canvas.font.size, 6.75);

    // Without a low percentile: one 14-point number centred both ways.
    b.app.LowPercentile = 0;
    f = WorkOutDashboard(b.app, b.s);
    // A fresh canvas, because the first one still holds the two circles and texts recorded
    // earlier.
    platform::RecordingCanvas plain(4215, 1785);
    DrawDashboard(plain, frame, *f);
    ASSERT_EQ(plain.ofKind(platform::RecordingCanvas::Kind::Circle).size(), 1u);
    const auto *single = plain.findText("95");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->font.size, 14);
    // A single number has its middle on the centre line, where the pair had only an edge.
    EXPECT_DOUBLE_EQ((single->y1 + single->y2) / 2, 892.5);
}

} // namespace
} // namespace quav
