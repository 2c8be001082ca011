// Recorded drawing passes of small schedules: zones, criterion line, scale
// lines, time grid and event markers, on screen and on paper.

#include "view/GraphFixture.h"

namespace quav::test {
namespace {

using platform::DrawMode;
using platform::PenStyle;
using platform::Rgb;
namespace colours = view::colours;

// Starting point of the drawing tests: a seven-day schedule with a week on the page, but no layout
// yet. A test first sets its options and events, then calls layoutScreen or layoutPaper, because
// the scales and plot edges in g come out of that call, and only then paints on a RecordingCanvas.
// The checks pick the recorded operations by kind, colour, pen and position.
class GraphPass : public GraphFixture
{
protected:
    void SetUp() override
    {
        makeSchedule(7);
        app.DisplaySpanHours = 168;
    }
    std::vector<Op> maskBoxes(const RecordingCanvas &c)
    {
        // The pen mode is what tells the zone fills from other filled boxes, such as the lead-in
        // shading, which is drawn with CopyPen.
        return c.select([](const Op &op) {
            return op.kind == Kind::FilledBox && op.mode == DrawMode::MaskPen;
        });
    }
    // The event marker labels a screen paint draws (in the small font), in
    // drawing order.
    std::vector<std::string> markerLabels()
    {
        // Each call paints on a fresh canvas, so a test can change gp between calls and compare
        // the labels. The font name is the only filter: text in another font is dropped.
        RecordingCanvas d = displayCanvas();
        gp.PaintDisplay(d);
        std::vector<std::string> labels;
        for (const Op &op : d.texts())
            if (op.font.name == "Small Fonts")
                labels.push_back(op.text);
        return labels;
    }
};

// One setting of the scale and zone limits, in percent. The limits may lie below scaleMinimum,
// where the plot has no room for them; zones and criterionShown say what is still drawn then.
struct ZoneCase
{
    std::int16_t scaleMinimum;
    float green, yellow, criterion;
    int zones; // mask-pen boxes drawn
    bool criterionShown;
};

class Zones : public GraphPass, public ::testing::WithParamInterface<ZoneCase>
{};

TEST_P(Zones, ThreeZonesInMaskPenInsideThePlot)
{
    const ZoneCase &c = GetParam();
    // The scale minimum has to be set before layoutScreen, since YScale is derived from it. Every
    // y expected below goes through g.yOf and so follows the same scale.
    app.ScaleMinimum = c.scaleMinimum;
    app.GreenMinimum = c.green;
    app.YellowMinimum = c.yellow;
    app.CriterionLine = c.criterion;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.PaintDisplay(d);

    // The boxes are compared by index, so the drawing order green, yellow, pink is part of what is
    // tested.
    const auto zones = maskBoxes(d);
    ASSERT_EQ(static_cast<int>(zones.size()), c.zones);
    const Rgb expected[] = {colours::ZoneGreen, colours::ZoneYellow, colours::ZonePink};
    // Yellow and pink start one pixel, 15 twips, below the limit that ends the zone above. A mask
    // pen combines with what is already there, so a shared row would come out in a mixed colour.
    const double tops[] = {g.Y100, g.yOf(c.green) + 15, g.yOf(c.yellow) + 15};
    const double bottoms[] = {g.yOf(c.green), g.yOf(c.yellow), g.PlotBot - 15.0};
    for (int i = 0; i < c.zones; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zones[i].color, expected[i]);
        EXPECT_NEAR(zones[i].y1, std::max<double>(tops[i], g.PlotTop), 1e-3);
        // A limit below the scale is cut a pixel above PlotBot. With a scale from 50, YScale is
        // 5892 / 60 = 98.2 and Y100 is 444 + 982 = 1426, so a yellow limit of 40 gives y = 1426 +
        // 60 x 98.2 = 7318, past PlotBot at 6336; the box ends at 6321 instead.
        EXPECT_NEAR(zones[i].y2, std::min(bottoms[i], g.PlotBot - 15.0), 1e-3);
        EXPECT_LE(zones[i].y2, g.PlotBot) << "never below the plot";
        EXPECT_DOUBLE_EQ(zones[i].x1, 0);
        // The zones span the whole scrolled picture, not just the page in view, and end a pixel
        // before its right edge.
        EXPECT_DOUBLE_EQ(zones[i].x2, place.displayWidth - 15);
    }
    // The criterion line: three dotted black lines a pixel apart.
    const auto dotted = d.select([&](const Op &op) {
        // Only the dotted style separates the criterion line from the solid black scale lines.
        return op.kind == Kind::Line && op.style == PenStyle::Dot && op.color == colours::Black;
    });
    if (c.criterionShown) {
        ASSERT_EQ(dotted.size(), 3u);
        const double y = g.yOf(c.criterion);
        for (int i = 0; i < 3; ++i) {
            // The first of the three lines lies on the criterion's own y and the others follow
            // below it, at 15 and 30 twips.
            EXPECT_NEAR(dotted[i].y1, y + 15 * i, 1e-3);
            EXPECT_TRUE(dotted[i].isHorizontal());
        }
    } else {
        EXPECT_TRUE(dotted.empty());
    }
}

// In the last case green's limit of 45 is already below the scale minimum of 50, so green fills
// the plot to its bottom and yellow and pink vanish. The criterion of 40 is off the scale as well
// and is left out.
INSTANTIATE_TEST_SUITE_P(Cases, Zones,
                         ::testing::Values(ZoneCase{0, 90, 65, 77.5f, 3, true},
                                           // yellow cut at the plot's bottom, no pink
                                           ZoneCase{50, 90, 40, 77.5f, 2, true},
                                           // everything but green below the scale
                                           ZoneCase{50, 45, 30, 40, 1, false}));

TEST_F(GraphPass, CriterionLiesInYellowZoneBelowGreen)
{
    layoutScreen();
    // 77.5 is 12.5 percent below the green zone's 90.
    EXPECT_NEAR(g.yOf(77.5) - g.yOf(90), 12.5 * g.YScale, 1e-3);
    // y grows downwards, so a lower percentage has the larger y.
    EXPECT_GT(g.yOf(77.5), g.yOf(90));
    EXPECT_LT(g.yOf(77.5), g.yOf(65));
}

TEST_F(GraphPass, ScaleLinesAndNumbersStopAtScaleMinimum)
{
    app.ScaleMinimum = 50;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    RecordingCanvas b = backCanvas();
    gp.PaintDisplay(d);
    gp.PaintBack(b);
    // Ten-percent lines 100 .. 60 above the plot's bottom (50 lies on it),
    // none below it.
    auto greyHorizontal = d.select([&](const Op &op) {
        return op.kind == Kind::Line && op.color == colours::Grey && op.isHorizontal() &&
               op.style == PenStyle::Solid && op.y1 < g.PlotBot - 0.5;
    });
    ASSERT_EQ(greyHorizontal.size(), 5u);
    EXPECT_TRUE(d.select([&](const Op &op) {
                     return op.kind == Kind::Line && op.color == colours::Grey &&
                            op.isHorizontal() && op.y1 > g.PlotBot;
                 }).empty());
    for (int e : {100, 90, 80, 70, 60}) {
        const std::string t = std::to_string(e);
        const Op *num = b.findText(t);
        ASSERT_NE(num, nullptr) << t;
        // PaintBack draws in window coordinates, so the display's top is added to the plot's y.
        // The 96 taken off is half of a 192-twip text line.
        EXPECT_NEAR(num->y1, g.yOf(e) + place.fDisplayTop - 96, 1e-3) << "centred on its line";
        EXPECT_NEAR(num->x2, g.XLeft - 96, 1e-3) << "right-aligned a blank before the plot";
    }
    for (const char *t : {"40", "30", "10"})
        EXPECT_EQ(b.findText(t), nullptr) << t;
    // Quarter lines 100, 75, 50 (on PlotBot), none at 25 or 0.
    auto black = d.select([&](const Op &op) {
        return op.kind == Kind::Line && op.color == colours::Black && op.isHorizontal() &&
               op.x1 == 0 && op.x2 == place.displayWidth - 15 && op.style == PenStyle::Solid;
    });
    std::vector<double> ys;
    for (const Op &op : black)
        ys.push_back(op.y1);
    // The quarter lines are looked up by position instead of counted, so other full-width black
    // lines in the plot do no harm.
    for (double e : {100.0, 75.0, 50.0})
        EXPECT_NE(std::find_if(ys.begin(), ys.end(),
                               [&](double y) { return std::fabs(y - g.yOf(e)) < 1e-3; }),
                  ys.end())
            << e;
    EXPECT_EQ(std::find_if(ys.begin(), ys.end(),
                           [&](double y) { return std::fabs(y - g.yOf(25)) < 1e-3; }),
              ys.end());
}

// The time base chooses whose midnights carry the day lines. zDelta is in hours and shifts the
// grid only for time base 2, where 5 hours move the first day line to minute 300.
struct GridCase
{
    std::int16_t timeBase;
    float zDelta;
    std::int32_t firstDayLine; // minute index of the first day line
};

class TimeGrid : public GraphPass, public ::testing::WithParamInterface<GridCase>
{};

TEST_P(TimeGrid, DayAndSixHourLinesAtTheirMinutes)
{
    const GridCase &c = GetParam();
    app.TimeBase = c.timeBase;
    s.ZDelta = c.zDelta;
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.DrawTimeGrid(d);
    // Grid lines are known by their exact ends, from the plot's top to the light band's top, which
    // leaves out ticks and other vertical lines of the same colour.
    auto vertical = [&](Rgb colour) {
        return d.select([&](const Op &op) {
            return op.kind == Kind::Line && op.color == colour && op.isVertical() &&
                   op.y1 == g.PlotTop && op.y2 == g.LightBandTop;
        });
    };
    const auto days = vertical(colours::Grey);
    std::vector<std::int32_t> expected;
    // Day lines repeat every 1440 minutes, and one that falls exactly on MaxE still counts.
    for (std::int32_t m = c.firstDayLine; m <= s.MaxE; m += 1440)
        expected.push_back(m);
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_NEAR(days[i].x1, expected[i] * g.XInc, 1e-6) << i;
    // Every day line has its long tick below the light band's top.
    const auto longTicks = d.select([&](const Op &op) {
        return op.kind == Kind::Line && op.color == colours::Black && op.y1 == g.LightBandTop &&
               std::fabs(op.y2 - (g.LightBandTop + 0.55 * 192)) < 1e-6;
    });
    EXPECT_EQ(longTicks.size(), days.size());
    // Six-hour lines in between, right of XLeft.
    const auto six = vertical(colours::LightGrey);
    for (const Op &op : six) {
        const double m = op.x1 / g.XInc;
        // Turns the line's x back into a minute and then into the time of the chosen base. For
        // Zulu with a delta of 5, the line at minute 660 becomes 660 - 300 = 360, a six-hour mark
        // that is not a midnight.
        const long t = std::lround(m) + (c.timeBase == 2 ? std::lround(-c.zDelta * 60) : 0);
        EXPECT_EQ(t % 360, 0);
        EXPECT_NE(t % 1440, 0);
        EXPECT_GT(op.x1, g.XLeft);
    }
    // Each day line brings three six-hour lines, less those not right of XLeft. At about 1.344
    // twips a minute, XLeft (1050) is near minute 781, so 360 and 720 drop out: the 2. In Zulu the
    // first marks are 660, 1020 and 1380, and only 660 is lost, hence the 1 added back.
    EXPECT_EQ(six.size(), 4 * expected.size() - expected.size() - 2 + (c.timeBase == 2 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeGrid,
                         ::testing::Values(GridCase{0, 5, 1440}, GridCase{1, 5, 1440},
                                           GridCase{3, 5, 1440},
                                           // Zulu midnights fall 300 minutes after base ones
                                           GridCase{2, 5, 300}));

TEST_F(GraphPass, EventMarkersCarryKindLetterAndRunningNumber)
{
    // C, W, C, C, W (the second waypoint stored as -3: daylight saving there)
    addEvent(2, 5000);
    addEvent(3, 6000, 5);
    addEvent(2, 7000);
    addEvent(2, 8000);
    addEvent(-3, 9000, 5);
    addEvent(1, 9500);
    addEvent(0, 10000);
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    gp.PaintDisplay(d);
    const struct
    {
        const char *label;
        std::int32_t minute;
        Rgb fill;
    } expected[] = {{"C1", 5000, colours::Red},    {"W1", 6000, colours::Grey},
                    {"C2", 7000, colours::Red},    {"C3", 8000, colours::Red},
                    {"W2", 9000, colours::Grey},   {"D1", 9500, colours::Green},
                    {"T1", 10000, colours::Yellow}};
    // The marker's size follows the small font, so line height and character width are taken from
    // the canvas's own metrics and not from the 8 pt text.
    const double th = RecordingCanvas::lineHeight(platform::Font{"Small Fonts", 6});
    const double tw = RecordingCanvas::charWidth(platform::Font{"Small Fonts", 6});
    EXPECT_NEAR(g.EventMarkTop, g.PlotBot - 2.5 * th, 1e-3);
    for (const auto &e : expected) {
        SCOPED_TRACE(e.label);
        // The lookup is by text alone, so each label must occur once in the list for the right
        // marker to be checked.
        const Op *label = d.findText(e.label);
        ASSERT_NE(label, nullptr);
        const double x = e.minute * g.XInc;
        EXPECT_NEAR((label->x1 + label->x2) / 2, x, 1e-3) << "centred on the event's minute";
        EXPECT_NEAR(label->y1, g.EventMarkTop + 15, 1e-3);
        EXPECT_DOUBLE_EQ(label->font.size, 6);
        EXPECT_EQ(label->color, colours::Black);
        // Its top row spans four "W" widths in the kind's colour.
        const auto top = d.select([&](const Op &op) {
            return op.kind == Kind::Line && op.color == e.fill &&
                   std::fabs(op.y1 - g.EventMarkTop) < 1e-3 &&
                   std::fabs(op.x1 - (x - 2 * tw)) < 1e-3 && std::fabs(op.x2 - (x + 2 * tw)) < 1e-3;
        });
        EXPECT_EQ(top.size(), 1u);
    }
}

TEST_F(GraphPass, RunningNumbersCountEachKindInListOrder)
{
    // Kinds as stored: a -3 waypoint counts with the waypoints, a stored
    // kind 5 (drawn with the waypoints' letter) counts on its own.
    const std::int16_t kinds[] = {2, 3, -3, 1, 0, 5, 2, 5, 3, 1};
    for (int i = 0; i < 10; ++i)
        addEvent(kinds[i], 5000 + 10 * i);
    const char *const labels[] = {"C1", "W1", "W2", "D1", "T1", "W1", "C2", "W2", "W3", "D2"};
    // Two more counted than the array holds: they have no number.
    s.Header.EventCount = 12;
    // The result has one entry more than EventCount, since events are numbered from 1 and entry 0
    // stays 0.
    const std::vector<std::int32_t> numbers = gp.EventNumbers();
    ASSERT_EQ(numbers.size(), 13u);
    // Entry 3 is 2 because the stored -3 continues the count of kind 3. Entry 6 is 1 because kind
    // 5 starts a count of its own, which is why W1 and W2 each appear twice among the labels.
    const std::int32_t expected[] = {0, 1, 1, 2, 1, 1, 1, 2, 2, 3, 2, 0, 0};
    for (std::int16_t n = 0; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(numbers[static_cast<std::size_t>(n)], expected[n]);
        if (n >= 1 && n <= 10) {
            EXPECT_EQ(gp.EventLabel(n), labels[n - 1]);
        }
    }
    EXPECT_EQ(gp.EventLabel(11), "");

    // A screen paint labels every marker so.
    layoutScreen();
    // The events are 10 minutes or about 13 twips apart, less than a 15-twip pixel column, so some
    // of them share one. All ten labels appear only while gp.coalesce is off.
    EXPECT_EQ(markerLabels(), std::vector<std::string>(std::begin(labels), std::end(labels)));
}

TEST_F(GraphPass, ScreenPaintsLeaveOutMarkersUnderALaterOneInTheirPixelColumn)
{
    layoutScreen();
    // A week on the page: a pixel column (15 twips) holds several minutes.
    const auto column = [&](std::int32_t m) { return std::floor(m * g.XInc / 15); };
    // At about 1.344 twips a minute a column holds some 11 minutes, so the search ends within a
    // dozen steps. It would not end if every minute had a column to itself.
    std::int32_t a = 5000;
    while (column(a) == column(a - 1) || column(a + 1) != column(a))
        ++a;               // a and a + 1 share the column, a starts it
    addEvent(2, a);        // C1: under C2 and C4, both drawn later
    addEvent(2, a + 1);    // C2: under C4
    addEvent(2, a + 4000); // C3: alone in its column
    addEvent(2, a);        // C4: the last in its column
    addEvent(3, a - 1);    // W1: the column before
    const std::vector<bool> crowded = gp.CrowdedMarkers(displayCanvas());
    // Entry 0 is unused. What counts is the pixel column and the place in the list, not the
    // minute: C4 hides C2 although its minute is earlier, and W1 stays because one minute less
    // puts it in the column before.
    const std::vector<bool> expected{false, true, true, false, false, false};
    EXPECT_EQ(crowded, expected);

    const struct
    {
        bool coalesce;
        std::vector<const char *> drawn;
    } cases[] = {{true, {"C3", "C4", "W1"}}, {false, {"C1", "C2", "C3", "C4", "W1"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.coalesce);
        gp.coalesce = c.coalesce;
        std::vector<std::string> texts = markerLabels();
        // Only which markers are drawn matters here, so the labels are sorted to match the
        // alphabetical lists above.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, std::vector<std::string>(c.drawn.begin(), c.drawn.end()));
    }
    gp.coalesce = false;

    // Paper draws every marker.
    gp.printIt = true;
    EXPECT_EQ(gp.CrowdedMarkers(displayCanvas()), std::vector<bool>(6, false));
    gp.printIt = false;
}

// The marker box reaches two character widths to either side of the event and 2.5 line heights up
// from PlotBot, with its edges included. OnEvent returns the event's number from 1, or 0 for no
// hit.
TEST_F(GraphPass, OnEventHitsTheMarkerBoxEdgesAndTheEarlierOfTwo)
{
    addEvent(2, 6000);
    addEvent(3, 6010);
    layoutScreen();
    const double tw = 72, th = 144;
    const double yTop = g.PlotBot - 2.5 * th;
    const double plotBot = g.PlotBot;
    // The edges are probed exactly, so the centres are worked out from displayWidth and MaxE, not
    // from the rounded-off positions of a painted marker. They lie about 13 twips apart while a
    // box is 4 x 72 = 288 wide, so the two boxes overlap except for narrow strips at their outer
    // edges.
    const double x1 = place.displayWidth * 6000 / s.MaxE;
    const double x2 = place.displayWidth * 6010 / s.MaxE;
    const struct
    {
        double x, y;
        std::int16_t hit;
    } cases[] = {
        {x1, plotBot, 1},                 // on PlotBot
        {x1 - 2 * tw, yTop, 1},           // left edge, top edge
        {x2 + 2 * tw, yTop, 2},           // right edge of the second
        {(x1 + x2) / 2, plotBot - 10, 1}, // overlap: the earlier event
        {x1, yTop - 1, 0},                // one unit above
        {x2 + 2 * tw + 1, plotBot, 0},    // one unit right
    };
    for (const auto &c : cases)
        EXPECT_EQ(gp.OnEvent(c.x, c.y, tw, th), c.hit) << c.x << "," << c.y;
    // The events are still in the array; the count alone decides how many are searched.
    s.Header.EventCount = 0;
    EXPECT_EQ(gp.OnEvent(x1, g.PlotBot, tw, th), 0);
}

TEST_F(GraphPass, ErasingAMarkerNearTheLeftEdgeKeepsTheAxisLine)
{
    layoutScreen();
    RecordingCanvas d = displayCanvas();
    // The canvas starts empty, so an axis line found afterwards was drawn by this call. Clearing
    // the marker's rows wipes the axis where they cross XLeft, so it has to be drawn again after
    // them.
    gp.DrawTriangle(d, 800, 0, " ", false);
    EXPECT_FALSE(d.linesIn(colours::White).empty()) << "rows left of the plot are cleared white";
    const auto axis = d.select([&](const Op &op) {
        return op.kind == Kind::Line && op.color == colours::Black && op.x1 == g.XLeft &&
               op.x2 == g.XLeft && op.y1 == g.PlotTop && op.y2 == g.LightBandTop;
    });
    EXPECT_EQ(axis.size(), 1u);
    EXPECT_TRUE(d.texts().empty()) << "an erase draws no label";
}

struct LeadInCase
{
    std::int32_t dep1;
    bool shaded;
};

class PaperLeadIn : public GraphPass, public ::testing::WithParamInterface<LeadInCase>
{};

// Minutes up to 4320 are the lead-in and day 1 starts at 4321. A page from 4300 has 20 minutes to
// shade, about 17 twips at 0.85 twips a minute, while one from 4321 has none.
TEST_P(PaperLeadIn, ShadesOnlyTheLeadInPartOfThePage)
{
    // Set before the layout: PageWindow fills in 4321 only where Dep1 is still 0 and keeps a start
    // that was already chosen.
    g.Dep1 = GetParam().dep1;
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.DrawPlotBackground(page);
    const auto grey = page.select([](const Op &op) {
        return op.kind == Kind::FilledBox && op.color == colours::LightGrey &&
               op.mode == DrawMode::CopyPen;
    });
    if (!GetParam().shaded) {
        EXPECT_TRUE(grey.empty());
        return;
    }
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_NEAR(grey[0].x1, g.XLeft + 15, 1e-9);
    EXPECT_NEAR(grey[0].x2, g.XLeft + (4320 - g.Dep1) * g.HourWidth / 60, 1e-9);
    EXPECT_NEAR(grey[0].y1, g.PlotTop + 15, 1e-9);
    EXPECT_NEAR(grey[0].y2, g.LightBandTop - 15, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperLeadIn,
                         ::testing::Values(LeadInCase{4300, true}, LeadInCase{4321, false},
                                           LeadInCase{1, true}));

TEST_F(GraphPass, PaperCriterionIsARowOfDashes)
{
    RecordingCanvas page = letterPage();
    layoutPaper(page);
    gp.DrawPlotBackground(page);
    const double y = g.yOf(77.5);
    const auto dashes = page.select([&](const Op &op) {
        return op.kind == Kind::FilledBox && op.color == colours::Black &&
               std::fabs(op.y1 - y) < 1e-6;
    });
    ASSERT_GT(dashes.size(), 10u);
    // A dash is 0.7 of a character, 67.2 twips, and the next one starts 1.5 dashes or 100.8 twips
    // on, which leaves gaps of 33.6. The first dash alone starts 4.8 twips early and so is 72
    // wide.
    const double d = 0.7 * 96;
    const double x1 = g.XLeft + 15;
    EXPECT_NEAR(dashes[0].x1, x1 - 2 * 2.4, 1e-6);
    EXPECT_NEAR(dashes[0].x2, x1 + d, 1e-6);
    for (std::size_t i = 1; i < dashes.size(); ++i) {
        EXPECT_NEAR(dashes[i].x1 - dashes[i - 1].x1, 1.5 * d, 1e-6);
        EXPECT_NEAR(dashes[i].x2 - dashes[i].x1, d, 1e-6);
        EXPECT_NEAR(dashes[i].y2 - dashes[i].y1, 3 * 2.4, 1e-6);
    }
    // Together the two bounds fix the length of the row: the last dash still fits before xRight,
    // and one more step would go past it.
    EXPECT_LE(dashes.back().x2, g.xRight);
    EXPECT_GT(dashes.back().x2 + 1.5 * d, g.xRight)
        << "the row stops at the first dash past xRight";
}

} // namespace
} // namespace quav::test
