#pragma once

// The geometry of a schedule graph: the page window in time, the horizontal
// scales, the bands below the plot and the mapping of effectiveness to y, on
// screen and on paper. A pure computation: the window measures its controls
// and fonts, hands the numbers in, and places its containers from the result.
// All lengths are twips.

#include <cstdint>

namespace quav::view {

struct GraphGeometry
{
    // Page window in time
    std::int32_t Dep1 = 0;      // first minute of the page; 0 not yet set
    std::int32_t PrintSpan = 0; // minutes per page

    // Horizontal scales
    std::int32_t XLeft = 0;  // left edge of the plot (screen: where fDisplay begins in fBack)
    std::int32_t xRight = 0; // right edge of the plot
    double XInc = 0;         // per minute: grid, labels, cursor, markers, mouse, screen bands
    double HourWidth = 0;
    double XScale = 0; // per minute: light band and curves (printer: all bands)

    // Vertical bands
    std::int32_t HeaderTop = 0;    // top of the day labels, a band of their own above the plot
    std::int32_t PlotTop = 0;      // the 110 % line, the top of the plot area
    std::int32_t PlotBot = 0;      // the ScaleMinimum line, top of the work band
    std::int32_t SleepBandTop = 0; // bottom of the work band
    std::int32_t LightBandTop = 0; // bottom of the sleep band, top of the light band
    std::int32_t BandHeight = 0;
    float YScale = 0; // y per effectiveness percent
    float Y100 = 0;
    float EventMarkTop = 0;

    // Effectiveness to y and back.
    double yOf(double e) const { return PlotTop + (110.0 - e) * YScale; }
    double effAt(double y) const { return YScale != 0 ? 110.0 - (y - PlotTop) / YScale : 0; }

    // A plot can be drawn: the page has a width and the plot a height.
    bool valid() const
    {
        return xRight > XLeft && PlotBot > PlotTop && PrintSpan > 0 && YScale > 0;
    }
};

// Containers of the graph view as the screen layout places them.
struct ScreenPlacement
{
    std::int32_t fBackWidth = 0;
    std::int32_t fBackHeight = 0;
    std::int32_t cboLeft = 0;
    std::int32_t windowWidthChange = 0; // add to the window's outer width
    std::int32_t fDisplayLeft = 0;
    std::int32_t fDisplayTop = 0;
    std::int32_t fDisplayWidth = 0;
    std::int32_t fDisplayHeight = 0;
    std::int32_t hScrollMin = 0;
    std::int32_t hScrollMax = 0;
    std::int32_t hScrollValue = 0; // first hour of the visible page
    std::int32_t hScrollWidth = 0;
    std::int32_t hScrollTop = 0;
    std::int32_t hScrollLargeChange = 6;
    bool hScrollMoved = false; // the layout moved the scroll position
    double displayWidth = 0;   // the whole schedule
    double displayLeft = 0;    // <= 0: the part of Display left of the frame
    double displayHeight = 0;
    std::int32_t cursorY1 = 0;
    std::int32_t cursorY2 = 0;
};

// What the screen layout measures on the window.
struct ScreenMetrics
{
    double scaleWidth = 0; // the window's client area
    double scaleHeight = 0;
    double tppX = 15;
    double tppY = 15;
    double twoPixelsX = 30;
    double cboWidth = 0; // the time-base selector
    double hScrollHeight = 0;
    double backTextWidthXXXX = 0;    // on fBack
    double backTextWidthXXXXXXX = 0; // on fBack
    double backTextHeightX = 0;      // on fBack
    double displayTextHeightX = 0;   // on Display
};

// What the printer layout measures on the page.
struct PrinterMetrics
{
    double pageWidth = 0;
    double textWidthXXXXX = 0;
    double textHeightX = 0;
};

// The page window at the start of every pass: Dep1 0 becomes the first
// minute, a span of 0 hours becomes 168 (the caller's value is written).
void PageWindow(GraphGeometry &g, std::int32_t &displaySpanHours);

// The scroll bar's range in hours (step 7 of the screen layout): over the
// part of the schedule beyond the first page, or over the whole schedule
// when it is shorter than a page.
std::int32_t ScrollHours(std::int32_t maxE, std::int32_t printSpan);
// The scroll position the screen layout leaves: the position before it,
// 72 (the first hour of day 1) when that is below 1, at most max.
std::int32_t ScrollValueLaidOut(std::int32_t hScrollValue, std::int32_t max);

// Screen layout; hScrollValue is the scroll bar's value before the layout.
ScreenPlacement LayoutScreenPage(GraphGeometry &g, const ScreenMetrics &m, std::int32_t maxE,
                                 std::int16_t rightAxisCurve, std::int32_t hScrollValue);

// Printer layout. Returns the y of the title line's top (x is XLeft).
double LayoutPrinterPage(GraphGeometry &g, const PrinterMetrics &m, std::int16_t rightAxisCurve);

// PlotBot, the horizontal and vertical scales, after either layout.
void DerivedQuantities(GraphGeometry &g, std::int16_t scaleMinimum, std::int32_t displaySpanHours);

// Rounds to the nearest whole number, a half to the even neighbour, as every
// stored geometry value is.
std::int32_t RoundEven(double v);

// The minutes a screen repaint of the strip x1..x2 (twips from the display's
// left edge) must draw, two either side. Bands are placed with XInc and
// curves with XScale, so the range covers what either scale puts in the
// strip.
struct MinuteRange
{
    std::int32_t from = 1;
    std::int32_t to = 0;
};
MinuteRange ExposedMinutes(const GraphGeometry &g, double x1, double x2);

} // namespace quav::view
