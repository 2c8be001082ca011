// The page window and the geometry of the graph on screen and on paper.
// Expected values were worked out by hand from the fixture's metrics
// (15 twips a pixel, a 900-twip selector, 8 pt text 96 x 192 twips).

#include "view/GraphFixture.h"

namespace quav::test {
namespace {

using view::GraphGeometry;

struct ScreenCase
{
    const char *name;
    int days;
    std::int32_t spanHours; // 0: the default
    std::int16_t rightAxis;
    std::int32_t scroll;
    // expected
    std::int32_t xRight;
    double xInc;
    std::int32_t scrollMax;
    std::int32_t scrollValue;
    double displayWidth;
    double displayLeft;
    std::int32_t dep1;
    double hourWidth;
};

class ScreenLayout : public GraphFixture, public ::testing::WithParamInterface<ScreenCase>
{};

TEST_P(ScreenLayout, PlacesPageAndBands)
{
    const ScreenCase &c = GetParam();
    makeSchedule(c.days);
    app.DisplaySpanHours = c.spanHours;
    app.RightAxisCurve = c.rightAxis;
    layoutScreen(c.scroll);

    EXPECT_EQ(app.DisplaySpanHours, c.spanHours == 0 ? 168 : c.spanHours);
    EXPECT_EQ(place.fBackWidth, 15000) << "trimmed to whole pixels";
    EXPECT_EQ(place.windowWidthChange, -7);
    EXPECT_EQ(g.XLeft, 1050);
    EXPECT_EQ(g.xRight, c.xRight);
    EXPECT_NEAR(g.XInc, c.xInc, 1e-9);
    EXPECT_EQ(place.fDisplayLeft, 1050);
    EXPECT_EQ(place.fDisplayWidth, c.xRight - 1050);
    EXPECT_EQ(place.fDisplayTop, 30);
    EXPECT_EQ(place.fDisplayHeight, 7410);
    EXPECT_EQ(place.hScrollMin, 0);
    EXPECT_EQ(place.hScrollMax, c.scrollMax);
    EXPECT_EQ(place.hScrollValue, c.scrollValue);
    EXPECT_EQ(place.hScrollLargeChange, 6);
    EXPECT_NEAR(place.displayWidth, c.displayWidth, 1e-6);
    EXPECT_NEAR(place.displayLeft, c.displayLeft, 1e-6);
    EXPECT_EQ(g.Dep1, c.dep1);
    EXPECT_NEAR(g.HourWidth, c.hourWidth, 1e-9);
    EXPECT_NEAR(g.XScale, c.hourWidth / 60, 1e-9);
    // Bands and plot: 2.5 text lines below the light band's top. The day
    // labels' two lines (2 x 192) lie above the plot, which starts at the
    // 110 % line below them.
    EXPECT_EQ(g.HeaderTop, 60);
    EXPECT_EQ(g.PlotTop, 444);
    EXPECT_EQ(g.LightBandTop, 6720);
    EXPECT_EQ(g.BandHeight, 192);
    EXPECT_EQ(g.SleepBandTop, 6528);
    EXPECT_EQ(g.PlotBot, 6336);
    EXPECT_NEAR(g.YScale, (6336 - 444) / 110.0, 1e-3);
    EXPECT_NEAR(g.Y100, 444 + 10 * g.YScale, 1e-3);
    EXPECT_EQ(place.cursorY1, 444);
    EXPECT_EQ(place.cursorY2, 6720);
    EXPECT_TRUE(g.valid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenLayout,
    ::testing::Values(
        // A week at the default page: the first page shown starts with day 1.
        ScreenCase{"week", 7, 168, 0, 0, 14616, 13551.0 / 10080, 72, 72, 19352, -5807.571428571428,
                   4321, 80.75},
        // The default span stands for 168 hours; a right axis takes 7 characters.
        ScreenCase{"defaultSpanRightAxis", 7, 0, 4, 100, 14328, 13263.0 / 10080, 72, 72, 18947,
                   -5684.142857142858, 4321, 13278.0 / 168},
        // Shorter than a page: scrolls over its own hours, shown from minute 1.
        ScreenCase{"oneDay", 1, 168, 0, 0, 14616, 13551.0 / 10080, 96, 72, 7742, 0, 1, 80.75},
        // Thirty days at one hour a page: Display is far wider than any picture.
        ScreenCase{"monthOneHour", 30, 1, 0, 500, 14616, 225.85, 791, 500, 10732382, -6775500.0,
                   4321, 13566},
        ScreenCase{"threeDaysDay", 3, 24, 0, 0, 14616, 13551.0 / 1440, 120, 72, 81302, -40653.0,
                   4321, 565.25}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GraphFixture, PageWindowFillsDefaults)
{
    GraphGeometry geo;
    std::int32_t span = 0;
    view::PageWindow(geo, span);
    EXPECT_EQ(geo.Dep1, 4321);
    EXPECT_EQ(span, 168);
    EXPECT_EQ(geo.PrintSpan, 10080);

    geo.Dep1 = 4300;
    span = 24;
    view::PageWindow(geo, span);
    EXPECT_EQ(geo.Dep1, 4300);
    EXPECT_EQ(geo.PrintSpan, 1440);
}

TEST_F(GraphFixture, ScaleMinimumSetsPlotBottomAtItsLine)
{
    makeSchedule(7);
    app.ScaleMinimum = 50;
    app.DisplaySpanHours = 168;
    layoutScreen();
    EXPECT_NEAR(g.YScale, (6336 - 444) / 60.0, 1e-3);
    EXPECT_NEAR(g.yOf(50), g.PlotBot, 1e-3);
    EXPECT_NEAR(g.effAt(g.yOf(77.5)), 77.5, 1e-4);
}

TEST_F(GraphFixture, WindowTooSmallForAPlotIsNotValid)
{
    makeSchedule(7);
    app.DisplaySpanHours = 168;
    struct Size
    {
        double w, h;
    } sizes[] = {{1200, 7500}, {15000, 600}, {0, 0}};
    for (const Size &sz : sizes) {
        g = {};
        layoutScreen(0, sz.w, sz.h);
        EXPECT_FALSE(g.valid()) << sz.w << " x " << sz.h;
        EXPECT_TRUE(std::isfinite(g.XInc) && std::isfinite(g.YScale) && std::isfinite(g.Y100));
        // Nothing is drawn and nothing divides by zero.
        RecordingCanvas d(1000, 1000);
        gp.PaintDisplay(d);
        RecordingCanvas b(1000, 1000);
        gp.PaintBack(b);
        EXPECT_TRUE(d.ops.empty());
        EXPECT_EQ(b.ops.size(), 1u) << "only the background is cleared";
    }
}

struct PaperCase
{
    std::int16_t rightAxis;
    std::int16_t scaleMinimum;
    std::int32_t spanHours;
    std::int32_t xRight;
    std::int32_t lightBandTop;
    double yScale;
    double xInc;
};

class PaperLayout : public GraphFixture, public ::testing::WithParamInterface<PaperCase>
{};

TEST_P(PaperLayout, LetterPage)
{
    const PaperCase &c = GetParam();
    makeSchedule(7);
    app.RightAxisCurve = c.rightAxis;
    app.ScaleMinimum = c.scaleMinimum;
    app.DisplaySpanHours = c.spanHours;
    RecordingCanvas page = letterPage();
    const double titleY = layoutPaper(page);
    EXPECT_EQ(g.XLeft, 1836);
    EXPECT_EQ(g.HeaderTop, 1836) << "top margin equals the left one";
    EXPECT_EQ(g.PlotTop, 1836 + 2 * 192) << "below the two lines of the day labels";
    EXPECT_EQ(g.xRight, c.xRight);
    EXPECT_EQ(g.LightBandTop, c.lightBandTop);
    EXPECT_EQ(g.BandHeight, 192);
    EXPECT_EQ(g.SleepBandTop, c.lightBandTop - 192);
    EXPECT_EQ(g.PlotBot, c.lightBandTop - 384);
    EXPECT_NEAR(titleY, 1836 - 1.5 * 192, 1e-9);
    EXPECT_NEAR(g.YScale, c.yScale, 1e-3);
    EXPECT_NEAR(g.XInc, c.xInc, 1e-9);
    EXPECT_NEAR(g.XScale, g.XInc, 1e-9) << "on paper both scales agree";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaperLayout,
    ::testing::Values(PaperCase{0, 0, 168, 10404, 7405, 4801.0 / 110, 8568.0 / 10080},
                      PaperCase{3, 0, 168, 9924, 7093, 4489.0 / 110, 8088.0 / 10080},
                      PaperCase{0, 50, 24, 10404, 7405, 4801.0 / 60, 8568.0 / 1440}));

} // namespace
} // namespace quav::test

namespace quav::test {
namespace {

// A repaint far into a long schedule: bands are placed with XInc, curves
// with XScale; every minute either scale puts inside the strip is drawn.
TEST(ExposedMinutes, CoverWhatEitherScalePutsInTheStrip)
{
    struct Case
    {
        double xInc;
        double xScale;
        double x1;
        double x2;
    };
    const Case cases[] = {
        {0.98, 1.0, 39000.0, 40000.0}, // bands narrower than curves
        {1.0, 0.98, 39000.0, 40000.0}, // curves narrower than bands
        {7.5, 7.5, 0.0, 1500.0},       // equal scales, the first strip
        {0.05, 0.0501, 2.0e6, 2.0e6 + 900},
    };
    for (const Case &c : cases) {
        view::GraphGeometry g;
        g.XInc = c.xInc;
        g.XScale = c.xScale;
        const view::MinuteRange r = view::ExposedMinutes(g, c.x1, c.x2);
        for (double scale : {c.xInc, c.xScale}) {
            const auto first = static_cast<std::int32_t>(std::ceil(c.x1 / scale));
            const auto last = static_cast<std::int32_t>(std::floor(c.x2 / scale));
            EXPECT_LE(r.from, first) << "scale " << scale;
            EXPECT_GE(r.to, last) << "scale " << scale;
        }
    }
}

TEST(ExposedMinutes, StayInsideThe32BitRangeForAZeroScale)
{
    view::GraphGeometry g; // no scale yet
    const view::MinuteRange r = view::ExposedMinutes(g, 0.0, 1.0e12);
    EXPECT_EQ(r.from, -2);
    EXPECT_GT(r.to, 0);
}

} // namespace
} // namespace quav::test
