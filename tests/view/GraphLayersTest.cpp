// Recorded bands, curves, right-axis scales and time-axis labels.

#include "view/GraphFixture.h"

#include <algorithm>
#include <limits>
#include <map>

namespace quav::test {
namespace {

using platform::DrawMode;
using platform::PenStyle;
using platform::Rgb;
namespace colours = view::colours;

// Shared base of the suites below. A test fills the schedule, lays the graph out, paints a layer
// on a recording canvas and reads the recorded ops back. The order matters: the layout takes
// DisplaySpanHours, RightAxisCurve, ScaleMinimum and s.MaxE as inputs, so a change made after it
// does not reach g. On screen minute m is expected at m times g.XInc or g.XScale on Display; on
// paper it is expected at g.XLeft plus (m - g.Dep1) times that scale.
class Layers : public GraphFixture
{
protected:
    void SetUp() override
    {
        // Three lead-in days stand before day 0, which begins at minute 4321, so three days give a
        // MaxE of 6 x 1440 = 8640. The minutes used by the tests, mostly from 5000 to 6019,
        // therefore lie inside the schedule proper.
        makeSchedule(3);
        // 72 hours are 4320 minutes, half of the 8640, so on screen Display is wider than the
        // frame that shows it.
        app.DisplaySpanHours = 72;
        app.TimeBaseCaption = "Base";
    }
    // Non-vertical lines ending at x (curve segments).
    static std::vector<Op> segmentsEndingAt(const RecordingCanvas &c, double x)
    {
        // Matches on the end point, so the segment found is the one that leads into the minute at
        // x, and its colour and width belong to that minute. Vertical lines are left out because
        // band bars and grid lines can end at the same x. A Point counts too, since a very short
        // segment may be recorded as one.
        return c.select([&](const Op &op) {
            return (op.kind == Kind::Line || op.kind == Kind::Point) &&
                   std::fabs(op.x2 - x) < 1e-6 && !(op.kind == Kind::Line && op.isVertical());
        });
    }
};

// One sleep environment and the bar height it must give.
struct EnvCase
{
    // ORed into Status beside Flag::Asleep by sleep(), so it has to be given as bits already in
    // their place: 0, 4, 8 or 12.
    std::int16_t env;
    double fraction; // bar top below SleepBandTop, in band heights
};

// Takes the environment as its parameter, so each value is reported as a test of its own.
class SleepBand : public Layers, public ::testing::WithParamInterface<EnvCase>
{};

TEST_P(SleepBand, BarHeightFollowsTheEnvironment)
{
    // Both ends are included: 5000 to 5009 is ten minutes, hence ten bars and a count of ten.
    sleep(5000, 5009, GetParam().env);
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    // Set before the paint because the test also reads nSleep, the number of sleep minutes
    // counted.
    gp.countingPass = true;
    gp.ShowSleep(d);
    const auto bars = d.select([&](const Op &op) {
        return op.color == colours::Blue && (op.kind == Kind::Line || op.kind == Kind::FilledBox);
    });
    ASSERT_EQ(bars.size(), 10u);
    // The top is rounded to a whole twip like the painter's, with halves going to the even number;
    // without that the exact comparison below would fail for fractions of the band height.
    const double top = view::RoundEven(g.SleepBandTop + GetParam().fraction * g.BandHeight);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].x1, view::RoundEven((5000 + i) * g.XInc), 1e-9);
        EXPECT_DOUBLE_EQ(bars[i].y1, top);
        EXPECT_DOUBLE_EQ(bars[i].y2, g.LightBandTop) << "bars grow from the band's bottom";
    }
    EXPECT_EQ(gp.nSleep, 10);
}

// Each step of 4 in the environment lowers the bar's top by a quarter of the band: 4 gives 0.25, 8
// gives 0.5 and 12 gives 0.75, while 0 fills the band from SleepBandTop.
INSTANTIATE_TEST_SUITE_P(Environments, SleepBand,
                         ::testing::Values(EnvCase{0, 0}, EnvCase{4, 0.25}, EnvCase{8, 0.5},
                                           EnvCase{12, 0.75}));

// The sleep starts 21 minutes before the page, so the bars for 4300 to 4320 must be dropped and
// the first one drawn must stand on the plot's left edge.
TEST_F(Layers, SleepBandPaperDrawsOnlyThePage)
{
    sleep(4300, 4400);
    // Dep1 and the span must be set before layoutPaper, which derives the page window and the
    // scale from them. 24 hours from 4321 reach to 5760, well past the end of the sleep.
    g.Dep1 = 4321;
    app.DisplaySpanHours = 24;
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.ShowSleep(page);
    const auto bars = page.select([](const Op &op) {
        return op.color == colours::Blue && (op.kind == Kind::Line || op.kind == Kind::FilledBox);
    });
    ASSERT_EQ(bars.size(), 80u) << "4321..4400";
    EXPECT_NEAR(bars.front().x1, view::RoundEven(g.XLeft + 0 * g.XScale), 1e-9);
}

// A combination of the schedule's setting and the interval's kind, with the colour expected for
// the bars. The second work colour appears just when NonCrewWork is on and the work is not
// crewing; the other two cases stay black.
struct WorkCase
{
    bool nonCrewWork;
    bool crewing;
    Rgb bars;
};

class WorkBand : public Layers, public ::testing::WithParamInterface<WorkCase>
{};

TEST_P(WorkBand, BarsInWorkColourEdgesBlack)
{
    const WorkCase &c = GetParam();
    s.NonCrewWork = c.nonCrewWork;
    // A colour that no other layer uses, so a bar drawn in it can have come from this setting
    // alone.
    app.SecondWorkColour = platform::rgb(100, 150, 200);
    work(6000, 6019, c.crewing);
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.countingPass = true;
    gp.ShowWork(d);
    // Work bars are told from other lines by their exact ends: they start one pixel, 15 twips,
    // above the sleep band and run down to the plot's bottom.
    const auto bars = d.select([&](const Op &op) {
        return op.kind == Kind::Line && op.isVertical() && op.y1 == g.SleepBandTop - 15 &&
               op.y2 == g.PlotBot;
    });
    // The ops are in the order they were drawn, and the indices below rely on it: 0 to 19 are the
    // minutes 6000 to 6019, and 20 and 21 are the edges, drawn last so that they cover the first
    // and last bar.
    ASSERT_EQ(bars.size(), 22u) << "20 minutes and two edges";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bars[i].color, c.bars) << i;
    EXPECT_EQ(bars[20].color, colours::Black);
    EXPECT_EQ(bars[21].color, colours::Black);
    EXPECT_DOUBLE_EQ(bars[20].x1, view::RoundEven(6000 * g.XInc));
    EXPECT_DOUBLE_EQ(bars[21].x1, view::RoundEven(6019 * g.XInc));
    EXPECT_EQ(gp.nWork, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkBand,
                         ::testing::Values(WorkCase{false, false, colours::Black},
                                           WorkCase{true, true, colours::Black},
                                           WorkCase{true, false, platform::rgb(100, 150, 200)}));

// Effectiveness stays at 95 throughout, so the segments differ by state and not by height. The
// same minutes are checked on screen and on paper, where the waking widths differ.
TEST_F(Layers, EffectivenessColourAndWidthByState)
{
    // With NonCrewWork on, the curve takes WorkColour over work that is not crewing and stays
    // black over crew work. The bars of the work band use SecondWorkColour instead, so the two
    // settings must not be mixed up.
    s.NonCrewWork = true;
    app.WorkColour = platform::rgb(10, 20, 30);
    sleep(5000, 5100);
    work(5200, 5300, false);
    work(5400, 5500, true);
    // One minute of the curve with the pen expected for the segment that ends there.
    struct Row
    {
        std::int32_t m;
        Rgb screenColour;
        int screenWidth;
        Rgb paperColour;
        int paperWidth;
    };
    // The sleep ends at 5100, so the segment from 5100 to 5101 still has the sleep colour although
    // 5101 is awake. On screen it is already thin; on paper it keeps the sleep width of 2. From
    // 5102 on the waking pen applies.
    const Row rows[] = {
        {5050, colours::Blue, 2, colours::Blue, 2},                         // asleep
        {5101, colours::Blue, 1, colours::Blue, 2},                         // first waking minute
        {5102, colours::Black, 1, colours::Black, 3},                       // awake
        {5250, platform::rgb(10, 20, 30), 4, platform::rgb(10, 20, 30), 4}, // non-crew work
        {5450, colours::Black, 4, colours::Black, 4},                       // crew work
    };
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.ShowEffic(d);
    for (const Row &r : rows) {
        const auto seg = segmentsEndingAt(d, r.m * g.XScale);
        ASSERT_EQ(seg.size(), 1u) << r.m;
        EXPECT_EQ(seg[0].color, r.screenColour) << r.m;
        EXPECT_EQ(seg[0].width, r.screenWidth) << r.m;
        EXPECT_NEAR(seg[0].y2, g.yOf(95), 1e-3);
    }
    // Clears the screen geometry so that nothing of it carries over into the paper layout. This
    // also resets Dep1, which is why Dep1 is set after it.
    g = {};
    g.Dep1 = 4321;
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.ShowEffic(page);
    for (const Row &r : rows) {
        const auto seg = segmentsEndingAt(page, g.XLeft + (r.m - g.Dep1) * g.XScale);
        ASSERT_EQ(seg.size(), 1u) << r.m;
        EXPECT_EQ(seg[0].color, r.paperColour) << r.m;
        EXPECT_EQ(seg[0].width, r.paperWidth) << r.m;
    }
}

// A value under the scale is moved to the scale's edge and the curve goes on, unlike the reservoir
// curve, which leaves such minutes out. Here 20 lies below the minimum of 50, so the segment ends
// exactly on PlotBot.
TEST_F(Layers, EffectivenessBelowScaleMinimumRestsOnPlotBottom)
{
    app.ScaleMinimum = 50;
    s.Effectiveness[6000] = 20;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.ShowEffic(d);
    const auto seg = segmentsEndingAt(d, 6000 * g.XScale);
    ASSERT_EQ(seg.size(), 1u);
    EXPECT_DOUBLE_EQ(seg[0].y2, g.PlotBot);
    EXPECT_EQ(app.EffScaleTop, 110);
}

// After a nap the effectiveness rises above 100 %, and it may pass the
// scale's top: the curves stay inside the plot area, the highest on its top
// line, and never reach the day labels above it, on screen and on paper
// alike.
TEST_F(Layers, CurvesAboveOneHundredStayBelowTheDayLabels)
{
    // Each plateau reaches well to both sides of the minute looked at, so the segment ending at
    // the nap's centre is level and its y2 stands for 104.8 alone.
    const std::int32_t nap = FirstMinute + 700;
    const std::int32_t peak = FirstMinute + 1550;
    for (std::int32_t m = nap - 100; m <= nap + 100; ++m)
        s.Effectiveness[m] = 104.8f;
    for (std::int32_t m = peak - 50; m <= peak + 50; ++m) {
        // Both curves go past the scale's top of 110, the low percentile with 112, so a limit
        // applied to just one of them would be caught.
        s.Effectiveness[m] = 115.0f;
        s.EffLowPct[m] = 112.0f;
    }
    app.LowPercentile = 20;
    for (const bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper" : "screen");
        g = {};
        RecordingCanvas c = letterPage();
        if (paper) {
            g.Dep1 = FirstMinute;
            layoutPaper(c);
        } else {
            layoutScreen();
            c = displayCanvas();
        }
        gp.ShowEffic(c);
        // Drawn after the curves on the same canvas, so that curve and labels can be compared in
        // one coordinate system.
        gp.LabelHAxis({&c, &c});
        const auto curve = c.select([](const Op &op) {
            return (op.kind == Kind::Line || op.kind == Kind::Point) &&
                   (op.color == colours::Black || op.color == colours::Blue);
        });
        ASSERT_FALSE(curve.empty());
        // Both ends of each segment count, since a rising segment has its highest point at y2 and
        // a falling one at y1. Smaller y is higher up.
        double highest = curve.front().y1;
        for (const Op &op : curve)
            highest = std::min({highest, op.y1, op.y2});
        EXPECT_DOUBLE_EQ(highest, g.PlotTop) << "115 % lies on the top line of the plot";
        const double x = paper ? g.XLeft + (nap - g.Dep1) * g.XScale : nap * g.XScale;
        const auto atNap = segmentsEndingAt(c, x);
        ASSERT_EQ(atNap.size(), 1u);
        // A value between 100 and 110 is not limited: 104.8 lies 5.2 scale units under the top
        // line.
        EXPECT_NEAR(atNap[0].y2, g.PlotTop + (110 - 104.8) * g.YScale, 1e-3);
        // Hour labels are printed below the light band, so texts starting above LightBandTop are
        // the day labels and their dates.
        const auto dayLabels =
            c.select([&](const Op &op) { return op.kind == Kind::Text && op.y1 < g.LightBandTop; });
        ASSERT_FALSE(dayLabels.empty());
        for (const Op &label : dayLabels)
            EXPECT_LE(label.y2, highest) << label.text;
    }
}

TEST_F(Layers, LowPercentileOnlyWhenSetAndDotted)
{
    layoutScreen();
    // EffLowPct is 85 for the whole schedule and Effectiveness 95, so the height alone separates
    // the two curves.
    const double y = g.yOf(85);
    auto lowSegments = [&](const RecordingCanvas &c) {
        return c.select([&](const Op &op) {
            return (op.kind == Kind::Line || op.kind == Kind::Point) && std::fabs(op.y2 - y) < 1e-3;
        });
    };
    RecordingCanvas off = displayCanvas();
    // LowPercentile is not an input of the layout, so it can be switched between two paints of the
    // same geometry.
    app.LowPercentile = 0;
    gp.ShowEffic(off);
    EXPECT_TRUE(lowSegments(off).empty());

    RecordingCanvas on = displayCanvas();
    app.LowPercentile = 20;
    gp.ShowEffic(on);
    const auto low = lowSegments(on);
    ASSERT_FALSE(low.empty());
    // The pen is lifted about every pixel: far fewer segments than minutes,
    // and gaps between them.
    EXPECT_LT(low.size(), static_cast<std::size_t>(s.MaxE) * 3 / 4);
    // With MaxE at 8640 the bounds are 2160 and 6480 segments: enough to prove that the curve runs
    // along the schedule, few enough to prove that it is dotted.
    EXPECT_GT(low.size(), static_cast<std::size_t>(s.MaxE) / 4);
}

TEST_F(Layers, AcrophaseIsBroughtIntoTheDay)
{
    app.RightAxisCurve = 4;
    // Minute, stored value, and the hour expected on the scale. Whole days are added or taken off
    // until the value lies between 0 and 24: 25.5 becomes 1.5, -30 needs two days and becomes 18,
    // and 100 loses four days and becomes 4. Exactly 24 is kept, at the top of the scale, and not
    // turned into 0.
    const std::map<std::int32_t, std::pair<float, double>> cases = {
        {5000, {25.5f, 1.5}}, {5100, {-3.0f, 21}}, {5200, {24.0f, 24}},
        {5300, {-30.0f, 18}}, {5400, {100.0f, 4}}, {5500, {0.0f, 0}}};
    for (const auto &[m, v] : cases)
        s.Acrophase[m] = v.first;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.ShowEffic(d);
    for (const auto &[m, v] : cases) {
        const auto red = d.select([&](const Op &op) {
            return op.color == colours::Red && std::fabs(op.x2 - m * g.XScale) < 1e-6;
        });
        ASSERT_EQ(red.size(), 1u) << m;
        // Hour 0 lies on PlotBot and hour 24 on the 100 % line, so 21 stands at seven eighths of
        // that height.
        EXPECT_NEAR(red[0].y2, g.PlotBot - (g.PlotBot - g.Y100) * v.second / 24, 1e-3) << m;
        EXPECT_LE(red[0].y2, g.PlotBot);
    }
}

TEST_F(Layers, LapseIndexCurve)
{
    app.RightAxisCurve = 2;
    // The index is 1167.7 / effectiveness - 11.487, limited to 10; zero or negative effectiveness
    // also gives 10, so there is no division by zero. For 50 it is 23.354 - 11.487 = 11.867, drawn
    // as 10. For 102 it is 11.448 - 11.487, just below zero, and the minute is left out.
    s.Effectiveness[5000] = 0;   // index 10: on the middle line
    s.Effectiveness[5001] = 50;  // 11.87 is drawn as 10
    s.Effectiveness[5002] = 102; // negative: not drawn
    s.Effectiveness[5003] = 60;
    // One sleeping minute, enough to turn the segment that ends there from green to grey.
    sleep(5003, 5003);
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    RecordingCanvas b = backCanvas();
    gp.ShowLapse({&d, &b});
    // The lapse scale would reach 20 at the 100 % line, so its limit of 10 lies halfway up.
    const double yMid = view::RoundEven(g.PlotBot - (g.PlotBot - g.Y100) / 2.0);
    auto at = [&](std::int32_t m) {
        return d.select([&](const Op &op) {
            return (op.kind == Kind::Line || op.kind == Kind::Point) &&
                   op.x2 == view::RoundEven(m * g.XScale) &&
                   (op.color == colours::DarkGreen || op.color == colours::Grey);
        });
    };
    ASSERT_EQ(at(5000).size(), 1u);
    EXPECT_DOUBLE_EQ(at(5000)[0].y2, yMid);
    EXPECT_DOUBLE_EQ(at(5001)[0].y2, yMid);
    EXPECT_TRUE(at(5002).empty());
    ASSERT_EQ(at(5003).size(), 1u);
    EXPECT_EQ(at(5003)[0].color, colours::Grey) << "asleep";
    // The minute left out does not move the pen: the next segment starts where the last drawn one
    // ended, at 5001.
    EXPECT_DOUBLE_EQ(at(5003)[0].x1, view::RoundEven(5001 * g.XScale)) << "the gap is bridged";
    EXPECT_NEAR(view::LapseIndex(50), 10, 1e-12);
    EXPECT_NEAR(view::LapseIndex(-5), 10, 1e-12);
    EXPECT_NEAR(view::LapseIndex(90), 1167.7 / 90 - 11.487, 1e-12);
}

// The reservoir is drawn as a percentage of 2880 on the effectiveness scale. 1440 is 50 %, which
// is the scale's minimum here and so lies on PlotBot; 1000 is about 35 % and gets no segment.
TEST_F(Layers, ReservoirCurveOnItsScale)
{
    app.RightAxisCurve = 3;
    app.ScaleMinimum = 50;
    s.Reservoir[5000] = 1440; // on PlotBot
    s.Reservoir[5001] = 2880; // on 100 %
    s.Reservoir[5002] = 1000; // below the scale: not drawn
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.ShowSlpBal(d);
    auto at = [&](std::int32_t m) {
        return d.select([&](const Op &op) {
            return op.color == colours::Red && op.x2 == view::RoundEven(m * g.XScale);
        });
    };
    ASSERT_EQ(at(5000).size(), 1u);
    EXPECT_DOUBLE_EQ(at(5000)[0].y2, g.PlotBot);
    EXPECT_DOUBLE_EQ(at(5001)[0].y2, view::RoundEven(g.Y100));
    EXPECT_TRUE(at(5002).empty());
}

// The colour depends on two bits. Light alone is twilight, Light with Daylight is day, and
// Daylight without Light counts as dark.
TEST_F(Layers, LightBandColoursAndLeadIn)
{
    // setBits only adds bits, so this changes nothing; it states that minute 5000 has no light
    // flag.
    setBits(5000, 5000, 0);
    setBits(5001, 5001, Flag::Light);
    setBits(5002, 5002, static_cast<std::int16_t>(Flag::Light | Flag::Daylight));
    setBits(5003, 5003, Flag::Daylight);
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.ShowLight(d);
    const Rgb expected[] = {colours::LightDark, colours::LightTwilight, colours::LightDay,
                            colours::LightDark};
    for (int i = 0; i < 4; ++i) {
        const auto op = d.select([&](const Op &o) {
            return o.kind == Kind::Line && o.x1 == view::RoundEven((5000 + i) * g.XScale);
        });
        ASSERT_EQ(op.size(), 1u) << i;
        EXPECT_EQ(op[0].color, expected[i]) << i;
        EXPECT_DOUBLE_EQ(op[0].y1, g.LightBandTop);
        EXPECT_DOUBLE_EQ(op[0].y2, g.LightBandTop + g.BandHeight);
    }
    // Day 0 starts at 4321, so the three lead-in days get no lines. The slack of one twip allows
    // for the rounding of the first line's x.
    EXPECT_TRUE(d.select([&](const Op &o) {
                     return o.kind == Kind::Line && o.x1 < 4321 * g.XScale - 1;
                 }).empty())
        << "the lead-in stays white";
    // Without a start date nothing at all is drawn, not even the dark colour.
    s.Header.StartDate = 0;
    RecordingCanvas none = displayCanvas();
    gp.ShowLight(none);
    EXPECT_TRUE(none.ops.empty());
}

// ---- right-axis scales ------------------------------------------------------------

std::vector<std::string> textsTopDown(const RecordingCanvas &c, double xMin)
{
    // Texts that start right of xMin, sorted by their top edge, so that a test can list a scale as
    // it is read. The rotated caption has its own kind and is not among them.
    std::vector<Op> t =
        c.select([&](const Op &op) { return op.kind == Kind::Text && op.x1 > xMin; });
    std::sort(t.begin(), t.end(), [](const Op &a, const Op &b) { return a.y1 < b.y1; });
    std::vector<std::string> out;
    for (const Op &op : t)
        out.push_back(op.text);
    return out;
}

// A right-axis scale with the settings that shape it and the texts expected beside the plot.
struct ScaleCase
{
    const char *name;
    std::int16_t curve;
    std::int16_t timeBase;
    // Hours between base time and Zulu. Zulu is base time less this: with 5 the acrophase top of
    // 24 reads 19z, and the tick at 3 becomes -2 and reads 22z. With -5.5 the top becomes 29.5 and
    // reads 5.5z. With time base 0 it has no effect on the texts.
    float zDelta;
    std::int16_t scaleMinimum;
    std::vector<std::string> texts; // top to bottom, right of the plot
    const char *caption;
};

class RightAxis : public Layers, public ::testing::WithParamInterface<ScaleCase>
{};

// Draws one scale on screen and then on paper, expecting the same caption on both.
TEST_P(RightAxis, TicksTextsAndCaption)
{
    const ScaleCase &c = GetParam();
    app.RightAxisCurve = c.curve;
    app.TimeBase = c.timeBase;
    app.ScaleMinimum = c.scaleMinimum;
    s.ZDelta = c.zDelta;
    layoutScreen();
    RecordingCanvas b = backCanvas();
    RecordingCanvas d = displayCanvas();
    gp.DrawScales({&d, &b});
    EXPECT_EQ(textsTopDown(b, g.xRight), c.texts);
    const auto rotated = b.ofKind(Kind::RotatedText);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].text, c.caption);
    // The rotated caption must not start above the canvas, where its beginning would be cut off.
    EXPECT_GE(rotated[0].y1, 0);

    // The same scale on paper.
    g = {};
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.DrawScales({&page, &page});
    const auto paperCaption = page.ofKind(Kind::RotatedText);
    ASSERT_EQ(paperCaption.size(), 1u);
    EXPECT_EQ(paperCaption[0].text, c.caption);
    if (c.curve != 1) { // the printed BAC scale carries only its caption
        EXPECT_EQ(textsTopDown(page, g.xRight), c.texts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, RightAxis,
    ::testing::Values(
        ScaleCase{"bac", 1, 0, 0, 0, {" 0", " 0.05", " 0.08"}, "Blood Alcohol Equivalence (%)"},
        ScaleCase{"lapse", 2, 0, 0, 0, {"10+", "8", "6", "4", "2", "0"}, "Lapse Index"},
        ScaleCase{
            "reservoir", 3, 0, 0, 40, {"100", "90", "80", "70", "60", "50", "40"}, "Reservoir"},
        ScaleCase{"acrophaseBase",
                  4,
                  0,
                  5,
                  0,
                  {"0", "21", "18", "15", "12", "9", "6", "3", "0"},
                  "Acrophase (hours - standard time)"},
        ScaleCase{"acrophaseZulu",
                  4,
                  2,
                  5,
                  0,
                  {"19z", "16z", "13z", "10z", "7z", "4z", "1z", "22z", "19z"},
                  "Acrophase (hours - standard time)"},
        ScaleCase{"acrophaseZuluHalf",
                  4,
                  2,
                  -5.5f,
                  0,
                  {"5.5z", "2.5z", "23.5z", "20.5z", "17.5z", "14.5z", "11.5z", "8.5z", "5.5z"},
                  "Acrophase (hours - standard time)"}),
    [](const auto &info) { return std::string(info.param.name); });

// Lines are expected at 2, 4, 6, 8 and 10, drawn from the bottom up. On a scale of 20 units
// between PlotBot and the 100 % line, index 8 lies at 0.4 of the height.
TEST_F(Layers, LapseGridLinesDottedAtEvenIndices)
{
    app.RightAxisCurve = 2;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.DrawScales({&d, nullptr});
    const auto dotted = d.select(
        [](const Op &op) { return op.style == PenStyle::Dot && op.color == colours::Grey; });
    ASSERT_EQ(dotted.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(dotted[i].y1, g.PlotBot - (g.PlotBot - g.Y100) * 2 * (i + 1) / 20.0, 1e-3);
}

TEST_F(Layers, NoRightAxisLeavesOnlyTheLegend)
{
    app.RightAxisCurve = 0;
    layoutScreen();
    RecordingCanvas b = backCanvas();
    gp.DrawScales({nullptr, &b});
    std::vector<std::string> texts;
    for (const Op &op : b.texts())
        texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Work", "Sleep", "Light"}));
    const Op *work = b.findText("Work");
    // The legend is right-aligned: its end is fixed, at 96 twips a character, and its start
    // depends on the word's length.
    EXPECT_NEAR(work->x2, g.XLeft - 2 * 96, 1e-9) << "two blanks before the plot";
    EXPECT_NEAR(work->y1, place.fDisplayTop + g.PlotBot, 1e-9);

    // A negative version takes the light band out of the legend; the other entries are not looked
    // at again.
    s.Header.Version = -6;
    RecordingCanvas b2 = backCanvas();
    gp.DrawScales({nullptr, &b2});
    EXPECT_EQ(b2.findText("Light"), nullptr);
}

// ---- time-axis labels --------------------------------------------------------------

struct LabelCase
{
    const char *name;
    // 0 is base time, 1 local time, 2 Zulu and 3 mission time.
    std::int16_t timeBase;
    bool dst;
    float waypointZulu; // 0: no waypoint
    Rgb colour;
    // From minute 1 on, on the page that begins there (Home): the first
    // label is printed, centred on its hour, although half of it lies left
    // of Display.
    std::vector<std::string> firstHours;
    std::string firstDay; // day label at minute 4321
    std::string firstDate;
};

class HourLabels : public Layers, public ::testing::WithParamInterface<LabelCase>
{};

// Both deltas are 1, so Zulu is an hour behind base time: minute 1, 00 in base time, is 23. Local
// time adds the waypoint's delta to Zulu: 0 - 1 + 5.5 = 4.5, printed as 0430. Daylight saving adds
// an hour and a plus sign to base and local labels.
TEST_P(HourLabels, ByTimeBase)
{
    const LabelCase &c = GetParam();
    app.TimeBase = c.timeBase;
    s.Header.ZuluDelta = 1;
    s.ZDelta = 1;
    if (c.dst)
        setBits(1, s.MaxE, Flag::DST);
    // The waypoint stands at minute 1 so that its delta already holds for the first label.
    if (c.waypointZulu != 0)
        addEvent(3, 1, c.waypointZulu);
    layoutScreen();
    // Must follow layoutScreen, because the frame's position is computed from the new g.XInc.
    showPage(1);
    RecordingCanvas d = displayCanvas();
    gp.LabelHAxis({&d, nullptr});
    // The hour labels' line, 0.7 of a text height of 192 twips below a gap of 90. It is compared
    // with ==, so it has to give the painter's value exactly.
    const double yAxis = g.LightBandTop + 90 + 0.7 * 192;
    auto hours = d.select([&](const Op &op) { return op.kind == Kind::Text && op.y1 == yAxis; });
    ASSERT_GE(hours.size(), c.firstHours.size());
    for (std::size_t i = 0; i < c.firstHours.size(); ++i) {
        EXPECT_EQ(hours[i].text, c.firstHours[i]) << i;
        EXPECT_EQ(hours[i].color, c.colour);
        EXPECT_NEAR((hours[i].x1 + hours[i].x2) / 2, (1 + 360 * i) * g.XInc, 1e-6);
    }
    // Day 0 begins at 4321. In Zulu that midnight is 23 of the day before, so the label is Sun
    // with the date of 3 March and no day number.
    const Op *day = d.findText(c.firstDay);
    ASSERT_NE(day, nullptr) << c.firstDay;
    EXPECT_NEAR(day->x1, 4321 * g.XInc + 30, 1e-6);
    EXPECT_NEAR(day->y1, g.HeaderTop - 45, 1e-6);
    const Op *date = d.findText(c.firstDate);
    ASSERT_NE(date, nullptr) << c.firstDate;
    EXPECT_NEAR(date->y1, day->y2, 1e-6) << "the date on the line below";
    EXPECT_LE(date->y2, g.PlotTop) << "the day labels lie above the plot";
}

INSTANTIATE_TEST_SUITE_P(
    TimeBases, HourLabels,
    ::testing::Values(
        LabelCase{"base",
                  0,
                  false,
                  0,
                  colours::Black,
                  {"00", "06", "12", "18", "00", "06"},
                  "0 Mon",
                  "03/04/2024"},
        LabelCase{"baseDst",
                  0,
                  true,
                  0,
                  colours::Black,
                  {"01+", "07+", "13+", "19+", "01+"},
                  "0 Mon",
                  "03/04/2024"},
        LabelCase{"zulu",
                  2,
                  false,
                  0,
                  colours::Blue,
                  {"23", "05", "11", "17", "23"},
                  "Sun",
                  "03/03/2024z"},
        LabelCase{"localHalfHour",
                  1,
                  false,
                  5.5f,
                  colours::Red,
                  {"0430", "1030", "1630", "2230", "0430"},
                  "0 Mon",
                  "03/04/2024"},
        LabelCase{
            "localDst", 1, true, 0, colours::Red, {"01+", "07+", "13+"}, "0 Mon", "03/04/2024"}),
    [](const auto &info) { return std::string(info.param.name); });

// The hour labels of a page, on screen and on paper: every six hours of base
// time from the page's first minute to one past its last, each centred on its
// hour, skipped only when it would crowd the one printed before it. On screen
// the page is a frame onto Display: a label centred near one of its edges
// reaches past it, and fBack shows the rest of it. Fourteen days, a week a
// page: on screen the labels stand a little more than their width and an "X"
// apart, so a first label moved off its hour to the right would crowd the
// second.
struct PageLabelCase
{
    const char *name;
    std::int32_t dep1;
    std::int16_t timeBase;
    Rgb colour;
    std::int32_t firstMinute; // the page's first label
    std::size_t count;        // labels on the page
    int firstHour;            // the first label's hour; each next is six later
    const char *suffix;
    std::size_t overhangs; // labels reaching past the frame's edges
};

class PageLabels : public Layers, public ::testing::WithParamInterface<PageLabelCase>
{
protected:
    // Replaces the base SetUp instead of extending it. Fourteen days and three lead-in days give a
    // MaxE of 24480, and a page of 168 hours holds 10080 minutes. The flag is set on the whole
    // schedule, so base and local labels carry a plus sign while Zulu ones do not.
    void SetUp() override
    {
        makeSchedule(14);
        app.DisplaySpanHours = 168;
        app.TimeBase = GetParam().timeBase;
        app.TimeBaseCaption = GetParam().timeBase == 2 ? "Zulu" : "Base";
        s.Header.ZuluDelta = 1;
        s.ZDelta = 1;
        setBits(1, s.MaxE, Flag::DST);
    }
    // The text of the page's i-th label.
    static std::string textOf(const PageLabelCase &c, std::size_t i)
    {
        // Wraps at midnight: from a first hour of 23 the next label is 29 % 24 = 5, written 05.
        const int h = (c.firstHour + 6 * static_cast<int>(i)) % 24;
        return (h < 10 ? "0" : "") + std::to_string(h) + c.suffix;
    }
    // Checks the hour labels printed at y against the page's labels, whose
    // centres lie at x0 + i x step: each printed one at its own hour with its
    // text and colour, the first always, a later one left out only when it
    // would come within an "X" of the one printed before it.
    static std::size_t checkPrinted(const PageLabelCase &c, const std::vector<Op> &printed,
                                    double x0, double step)
    {
        std::size_t found = 0;
        // End of the last label printed, not of the last one expected. A skipped label leaves it
        // as it is, so the next is measured against what really stands on the page.
        double lastEnd = 0;
        for (std::size_t i = 0; i < c.count; ++i) {
            const std::string text = textOf(c, i);
            const double centre = x0 + i * step;
            // Labels are centred, so the left edge is half the text's width from the hour; 01+ is
            // 288 twips wide and starts 144 before it.
            const double left = centre - 96.0 * text.size() / 2;
            const auto at = std::find_if(printed.begin(), printed.end(), [&](const Op &op) {
                return std::fabs((op.x1 + op.x2) / 2 - centre) < 1e-6;
            });
            if (at != printed.end()) {
                ++found;
                EXPECT_EQ(at->text, text) << "label " << i;
                EXPECT_EQ(at->color, c.colour) << "label " << i;
                EXPECT_TRUE(i == 0 || left > lastEnd + 96) << "label " << i << " crowds";
                lastEnd = at->x2;
            } else {
                EXPECT_NE(i, 0u) << "the page's first label (" << text << ") is missing";
                EXPECT_LE(left, lastEnd + 96)
                    << "label " << i << " (" << text << ") is missing, but would not crowd";
            }
        }
        // Each printed text has to match one of the expected hours; a label at some other place
        // makes the two counts differ.
        EXPECT_EQ(found, printed.size()) << "texts off the page's six-hour marks";
        return found;
    }
};

TEST_P(PageLabels, EachAtItsOwnHourOnScreenAndOnPaper)
{
    const PageLabelCase &c = GetParam();
    layoutScreen();
    showPage(c.dep1);
    const double yAxis = g.LightBandTop + 90 + 0.7 * 192;
    auto hourLabels = [&](const RecordingCanvas &canvas, double y) {
        // The time-base caption is printed on the same line as the hours and has to be left out by
        // its text.
        return canvas.select([&](const Op &op) {
            return op.kind == Kind::Text && op.y1 == y && op.text != app.TimeBaseCaption;
        });
    };

    // The whole page painted: Display and fBack.
    RecordingCanvas d = displayCanvas();
    gp.LabelHAxis({&d, nullptr});
    const auto shown = hourLabels(d, yAxis);
    EXPECT_EQ(checkPrinted(c, shown, c.firstMinute * g.XInc, 360 * g.XInc), c.count)
        << "none is crowded on this page";

    RecordingCanvas b = backCanvas();
    gp.LabelHAxis({nullptr, &b});
    // Where the frame begins on Display, already cut to a whole pixel by showPage. On the Home
    // page it is 0, while the first label is centred on minute 1 and so starts left of it.
    const double frameLeft = gp.frame.pageLeft;
    const double frameRight = frameLeft + place.fDisplayWidth;
    const double backY = place.fDisplayTop + yAxis;
    const auto beyond = hourLabels(b, backY);
    EXPECT_EQ(beyond.size(), c.overhangs);
    for (const Op &op : shown) {
        // A label wholly inside the frame needs no counterpart on fBack.
        if (op.x1 >= frameLeft && op.x2 <= frameRight)
            continue;
        // The same label where fBack lies under that point of Display.
        const double onBack = place.fDisplayLeft + op.x1 - frameLeft;
        const auto same = std::count_if(beyond.begin(), beyond.end(), [&](const Op &o) {
            return o.text == op.text && o.color == op.color && std::fabs(o.x1 - onBack) < 1e-6;
        });
        EXPECT_EQ(same, 1) << op.text << " reaches past the frame at " << op.x1;
    }
    // The time-base caption keeps clear of the label beside it.
    const Op *cap = b.findText(app.TimeBaseCaption);
    ASSERT_NE(cap, nullptr);
    EXPECT_LE(cap->x2, g.XLeft - 2 * 96 + 1e-6);
    for (const Op &op : beyond)
        EXPECT_LE(cap->x2, op.x1 - 96 + 1e-6) << op.text;

    // A repaint of a single pixel column at a label's hour draws that
    // label, as the whole page does.
    for (const Op &label : shown) {
        const double x = (label.x1 + label.x2) / 2;
        // One pixel is 15 twips wide. The strip holds the label's hour but not its full width, so
        // the label must be chosen by its hour and still be drawn whole.
        const view::MinuteRange strip = view::ExposedMinutes(g, x, x + 15);
        gp.visibleFrom = strip.from;
        gp.visibleTo = strip.to;
        RecordingCanvas part = displayCanvas();
        gp.LabelHAxis({&part, nullptr});
        const auto drawn = hourLabels(part, yAxis);
        EXPECT_EQ(
            std::count_if(drawn.begin(), drawn.end(),
                          [&](const Op &op) { return op.text == label.text && op.x1 == label.x1; }),
            1)
            << label.text << " at " << x << " in a repaint of its column";
    }
    // Opens the visible range again; otherwise the paper page would be limited to the last strip.
    gp.visibleFrom = 1;
    gp.visibleTo = std::numeric_limits<std::int32_t>::max();

    // The same page on paper, its caption clear of the first label too.
    RecordingCanvas page = letterPage();
    // Dep1 is still the one set by showPage, so the paper shows the same page of the schedule.
    layoutPaper(page);
    gp.LabelHAxis({&page, &page});
    const auto printed = hourLabels(page, g.LightBandTop + 90 + 0.7 * 192);
    // The count is not used here: on paper labels may be left out, as long as checkPrinted finds
    // that they would have crowded.
    checkPrinted(c, printed, g.XLeft + (c.firstMinute - c.dep1) * g.XInc, 360 * g.XInc);
    const Op *paperCap = page.findText(app.TimeBaseCaption);
    ASSERT_NE(paperCap, nullptr);
    ASSERT_FALSE(printed.empty());
    EXPECT_LE(paperCap->x2, g.XLeft - 96 + 1e-6);
    EXPECT_LE(paperCap->x2, printed.front().x1 - 96 + 1e-6);
}

// Home (a page from minute 1), day 0 (from 4321, the schedule's first
// minute), a page from hour 73 to 14461 (an hour after a label at either
// end: the one before lies off the page, though half its width would reach
// into it; the last, at 14401, reaches past the right edge) and End (the
// last page, from 14401 to 24480, with the label at 24481 on its right edge).
INSTANTIATE_TEST_SUITE_P(
    PageStarts, PageLabels,
    ::testing::Values(
        PageLabelCase{"HomeBase", 1, 0, colours::Black, 1, 29, 1, "+", 2},
        PageLabelCase{"DayZeroBase", 4321, 0, colours::Black, 4321, 29, 1, "+", 2},
        PageLabelCase{"HourSeventyThreeBase", 4381, 0, colours::Black, 4681, 28, 7, "+", 1},
        PageLabelCase{"EndBase", 14401, 0, colours::Black, 14401, 29, 1, "+", 2},
        PageLabelCase{"HomeLocal", 1, 1, colours::Red, 1, 29, 1, "+", 2},
        PageLabelCase{"DayZeroLocal", 4321, 1, colours::Red, 4321, 29, 1, "+", 2},
        PageLabelCase{"HourSeventyThreeLocal", 4381, 1, colours::Red, 4681, 28, 7, "+", 1},
        PageLabelCase{"EndLocal", 14401, 1, colours::Red, 14401, 29, 1, "+", 2},
        PageLabelCase{"HomeZulu", 1, 2, colours::Blue, 1, 29, 23, "", 2},
        PageLabelCase{"DayZeroZulu", 4321, 2, colours::Blue, 4321, 29, 23, "", 2},
        PageLabelCase{"HourSeventyThreeZulu", 4381, 2, colours::Blue, 4681, 28, 5, "", 1},
        PageLabelCase{"EndZulu", 14401, 2, colours::Blue, 14401, 29, 23, "", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Layers, DayLabelsWithoutStartDateAreBareNumbers)
{
    s.Header.StartDate = 0;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.LabelHAxis({&d, nullptr});
    // Six midnights, three of them in the lead-in, numbered so that day 0 is the one at minute
    // 4321. Day 3 would start at 8641, one past MaxE.
    for (const char *t : {"-3", "-2", "-1", "0", "1", "2"})
        EXPECT_EQ(d.countText(t), 1u) << t;
    EXPECT_EQ(d.countText("3"), 0u) << "none at the last minute's midnight";
}

// Mission time drops the hour labels only; the day labels stay.
TEST_F(Layers, MissionTimeBaseHasNoHourLabels)
{
    app.TimeBase = 3;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.LabelHAxis({&d, nullptr});
    const double yAxis = g.LightBandTop + 90 + 0.7 * 192;
    EXPECT_TRUE(
        d.select([&](const Op &op) { return op.kind == Kind::Text && op.y1 == yAxis; }).empty());
    EXPECT_NE(d.findText("0 Mon"), nullptr);
}

TEST_F(Layers, CrowdedLabelsAreSkipped)
{
    makeSchedule(60);
    // 63 days are the 60 of the schedule and the three of the lead-in, so one page holds 90720
    // minutes, or 252 steps of six hours. Each step is then only about 60 twips wide or less,
    // while 00 alone takes 192.
    app.DisplaySpanHours = 24 * 63;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.LabelHAxis({&d, nullptr});
    const double yAxis = g.LightBandTop + 90 + 0.7 * 192;
    auto hours = d.select([&](const Op &op) { return op.kind == Kind::Text && op.y1 == yAxis; });
    ASSERT_GT(hours.size(), 2u);
    EXPECT_LT(hours.size(), static_cast<std::size_t>(s.MaxE / 360)) << "some skipped";
    for (std::size_t i = 1; i < hours.size(); ++i)
        EXPECT_GT(hours[i].x1, hours[i - 1].x2 + 96) << "never closer than an X";
    auto dates = d.select([&](const Op &op) {
        return op.kind == Kind::Text && op.text.find('/') != std::string::npos;
    });
    // Dates keep a wider distance than hours, at least two characters.
    for (std::size_t i = 1; i < dates.size(); ++i)
        EXPECT_GE(dates[i].x1, dates[i - 1].x2 + 2 * 96);
}

TEST_F(Layers, TimeBaseCaptionLeftOfTheHourLabels)
{
    app.TimeBaseCaption = "Zulu";
    layoutScreen();
    RecordingCanvas b = backCanvas();
    gp.LabelHAxis({nullptr, &b});
    const Op *cap = b.findText("Zulu");
    ASSERT_NE(cap, nullptr);
    EXPECT_NEAR(cap->x2, g.XLeft - 2 * 96, 1e-9);
    EXPECT_NEAR(cap->y1, place.fDisplayTop + g.LightBandTop + 90 + 0.7 * 192, 1e-9);
    // The painter keeps the place where it drew the caption, and the two fields must agree with
    // what was recorded.
    EXPECT_DOUBLE_EQ(gp.TimeBaseCaptionX, cap->x1);
    EXPECT_DOUBLE_EQ(gp.TimeBaseCaptionY, cap->y1);
}

// One day gives a MaxE of 5760, so a week's page from 4321 is mostly empty. Hour labels are
// expected at 4321, 4681, 5041, 5401 and 5761, the last being MaxE + 1; the day label at 5761 is
// left out.
TEST_F(Layers, PrintedPagePastTheEndHasNoLabelsThere)
{
    makeSchedule(1);
    app.DisplaySpanHours = 168;
    g.Dep1 = 4321;
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.LabelHAxis({&page, &page});
    const double yAxis = g.LightBandTop + 90 + 0.7 * 192;
    const auto hours = page.select(
        [&](const Op &op) { return op.kind == Kind::Text && op.y1 == yAxis && op.text != "Base"; });
    ASSERT_FALSE(hours.empty());
    const double xEnd = g.XLeft + (s.MaxE + 1 - g.Dep1) * g.XInc;
    for (const Op &op : hours)
        EXPECT_LE((op.x1 + op.x2) / 2, xEnd + 1e-6) << op.text;
    EXPECT_EQ(hours.size(), 5u) << "00, 06, 12, 18 and the 00 at the schedule's end";
    EXPECT_NE(page.findText("0 Mon"), nullptr);
    EXPECT_EQ(page.findText("1 Tue"), nullptr) << "no day label at the last minute";
}

// ---- a printed page with every layer ----------------------------------------------------

TEST_F(Layers, PrintedPageCarriesEveryLayer)
{
    // Curve 4 brings in the acrophase, which accounts for the red lines and the right-hand caption
    // checked below.
    app.RightAxisCurve = 4;
    app.LowPercentile = 20;
    app.TimeBaseCaption = "Base";
    s.Header.Name = "Page test";
    sleep(4200, 4700, 4);
    work(5000, 5400);
    // Light without Daylight, so this part of the band must have the twilight colour.
    setBits(4321, 5000, Flag::Light);
    addEvent(2, 5200);
    addEvent(3, 5600, 1);
    // The page runs from before the sleep to after the work, and holds the midnight at 4321 for
    // the day label and the noon at 5041 for the 12.
    g.Dep1 = 4000;
    app.DisplaySpanHours = 24;
    RecordingCanvas page = letterPage();
    // The layout decides where the title goes, and its y has to be handed on to PaintPage.
    const double titleY = layoutPaper(page);
    gp.PaintPage(page, titleY);

    std::string title = "Page test";
    // The title is printed padded with blanks to 50 characters, and findText needs the text as
    // printed.
    title.resize(50, ' ');
    const Op *t = page.findText(title);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->x1, g.XLeft);
    EXPECT_FALSE(page.select([&](const Op &op) {
                         return op.kind == Kind::Box && op.x1 == g.XLeft && op.y1 == g.PlotTop;
                     })
                     .empty())
        << "the frame";
    EXPECT_EQ(page.select([](const Op &op) { return op.mode == DrawMode::MaskPen; }).size(), 3u)
        << "zones";
    EXPECT_FALSE(page.linesIn(colours::Blue).empty()) << "sleep bars and sleep curve";
    EXPECT_FALSE(
        page.select([](const Op &op) { return op.color == colours::LightTwilight; }).empty())
        << "light band";
    EXPECT_FALSE(page.linesIn(colours::Red).empty()) << "acrophase";
    EXPECT_NE(page.findText("C1"), nullptr);
    EXPECT_NE(page.findText("W1"), nullptr);
    for (const char *text :
         {"100", "10", "Work", "Sleep", "Light", "Base", "12", "0 Mon", "03/04/2024"})
        EXPECT_NE(page.findText(text), nullptr) << text;
    EXPECT_NE(page.findText("Effectiveness (%)"), nullptr);
    EXPECT_NE(page.findText("Acrophase (hours - standard time)"), nullptr);
    // Nothing is drawn right of the plot but the scale and its caption.
    for (const Op &op : page.linesIn(colours::Blue))
        EXPECT_LE(op.x2, g.xRight);
    EXPECT_GT(gp.nSleep, 0);
}

} // namespace
} // namespace quav::test
