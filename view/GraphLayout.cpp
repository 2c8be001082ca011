#include "view/GraphLayout.h"

#include "core/Records.h"

#include <algorithm>
#include <cmath>

namespace quav::view {

namespace {

// The day labels: the day's number and weekday, and its date below.
constexpr double DayLabelLines = 2;

} // namespace

std::int32_t RoundEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Half to the even neighbour whatever the current rounding mode, without
    // switching it: the pass rounds every minute's x. v - floor(v) is exact.
    const double f = std::floor(v);
    const double d = v - f;
    const double r = d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0) ? f + 1 : f;
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(r);
}

void PageWindow(GraphGeometry &g, std::int32_t &displaySpanHours)
{
    if (g.Dep1 == 0)
        g.Dep1 = FirstMinute;
    if (displaySpanHours <= 0)
        displaySpanHours = 168;
    g.PrintSpan = displaySpanHours * 60;
}

std::int32_t ScrollHours(std::int32_t maxE, std::int32_t printSpan)
{
    const std::int32_t max = RoundEven((maxE - printSpan) / 60.0);
    return max < 0 ? RoundEven(maxE / 60.0) : max;
}

std::int32_t ScrollValueLaidOut(std::int32_t hScrollValue, std::int32_t max)
{
    std::int32_t value = hScrollValue;
    if (value < 1)
        value = 72;
    if (value > max)
        value = max;
    return value;
}

ScreenPlacement LayoutScreenPage(GraphGeometry &g, const ScreenMetrics &m, std::int32_t maxE,
                                 std::int16_t rightAxisCurve, std::int32_t hScrollValue)
{
    ScreenPlacement p;
    const double tppX = m.tppX > 0 ? m.tppX : 15;
    const double tppY = m.tppY > 0 ? m.tppY : 15;

    // 1. The background trimmed to whole screen pixels.
    p.fBackWidth = RoundEven(std::trunc(m.scaleWidth / tppX) * tppX);
    p.fBackHeight = RoundEven(m.scaleHeight);

    // 2. Plot's left edge right of the time-base selector.
    g.XLeft = RoundEven(m.cboWidth + 10 * tppX);
    p.cboLeft = RoundEven(5 * tppX);

    // 3. Room for the right-axis numbers.
    g.xRight = RoundEven(p.fBackWidth -
                         (rightAxisCurve != 0 ? m.backTextWidthXXXXXXX : m.backTextWidthXXXX));

    // 4. One pixel less than the plot, so the last minute stays inside it.
    g.XInc = g.PrintSpan > 0 ? (g.xRight - g.XLeft - tppX) / g.PrintSpan : 0;
    if (g.XInc < 0)
        g.XInc = 0;

    // 5. The client area exactly as wide as the background.
    p.windowWidthChange = RoundEven(p.fBackWidth - m.scaleWidth);

    // 6. The frame onto Display.
    p.fDisplayWidth = std::max(0, g.xRight - g.XLeft);
    p.fDisplayLeft = g.XLeft;
    p.fDisplayTop = RoundEven(m.twoPixelsX);
    p.fDisplayHeight = RoundEven(std::max(0.0, p.fBackHeight - 3 * m.twoPixelsX));

    // 7. Scroll bar in hours; a schedule shorter than a page scrolls over its
    // own length, never over a negative range.
    const std::int32_t max = ScrollHours(maxE, g.PrintSpan);
    p.hScrollMin = 0;
    p.hScrollMax = max;
    const std::int32_t value = ScrollValueLaidOut(hScrollValue, max);
    p.hScrollMoved = value != hScrollValue;
    p.hScrollValue = value;
    p.hScrollWidth = p.fDisplayWidth;
    p.hScrollTop = RoundEven(p.fDisplayHeight - m.hScrollHeight);
    p.hScrollLargeChange = 6;

    // 8. Display spans the whole schedule.
    p.displayWidth = std::trunc(maxE * g.XInc / tppX) * tppX + 2;
    p.displayLeft = -(value * 60.0 * g.XInc);
    p.displayHeight = p.fDisplayHeight - m.hScrollHeight + 2 * tppY;

    // 9. A schedule that fits the frame is shown from its first minute.
    if (static_cast<float>(maxE * g.XInc) < static_cast<float>(p.fDisplayWidth)) {
        g.Dep1 = 1;
        p.displayLeft = 0;
    } else if (p.hScrollMoved) {
        // The scroll handler runs for a moved scroll bar: the page starts at
        // the first minute of the hour scrolled to.
        g.Dep1 = 60 * value + 1;
    }

    // 10.-13. Vertical bands. The day labels (a day and a date line) have a
    // band of their own above the plot, so that no curve is drawn over them.
    g.HeaderTop = RoundEven(2 * m.twoPixelsX);
    g.PlotTop = RoundEven(g.HeaderTop + DayLabelLines * m.displayTextHeightX);
    g.LightBandTop = RoundEven(p.displayHeight - 2.5 * m.displayTextHeightX + tppY);
    g.BandHeight = RoundEven(m.backTextHeightX);
    g.SleepBandTop = g.LightBandTop - g.BandHeight;

    // 14. The cursor line.
    p.cursorY1 = g.PlotTop;
    p.cursorY2 = g.LightBandTop;
    return p;
}

double LayoutPrinterPage(GraphGeometry &g, const PrinterMetrics &m, std::int16_t rightAxisCurve)
{
    g.XLeft = RoundEven(0.15 * m.pageWidth);
    if (rightAxisCurve == 0)
        g.xRight = RoundEven(m.pageWidth - g.XLeft);
    else
        g.xRight = RoundEven(m.pageWidth - g.XLeft - m.textWidthXXXXX);
    // The top margin equals the left one; the graph, the band of the day
    // labels included, is 0.65 of its width high.
    g.HeaderTop = g.XLeft;
    g.PlotTop = RoundEven(g.HeaderTop + DayLabelLines * m.textHeightX);
    g.LightBandTop = RoundEven(g.HeaderTop + 0.65 * (g.xRight - g.XLeft));
    const double titleY = g.HeaderTop - 1.5 * m.textHeightX;
    g.BandHeight = RoundEven(m.textHeightX);
    g.SleepBandTop = g.LightBandTop - g.BandHeight;
    g.XInc = g.PrintSpan > 0 ? static_cast<double>(g.xRight - g.XLeft) / g.PrintSpan : 0;
    return titleY;
}

void DerivedQuantities(GraphGeometry &g, std::int16_t scaleMinimum, std::int32_t displaySpanHours)
{
    g.PlotBot = g.SleepBandTop - g.BandHeight;
    g.HourWidth =
        displaySpanHours > 0 ? static_cast<double>(g.xRight - g.XLeft) / displaySpanHours : 0;
    g.XScale = g.HourWidth / 60.0;
    const double plotHeight = g.PlotBot - g.PlotTop;
    const double range = 110.0 - scaleMinimum;
    // A window too small for a plot gets no scale (and nothing is drawn).
    g.YScale = plotHeight > 0 && range > 0 ? static_cast<float>(plotHeight / range) : 0.0f;
    g.Y100 = static_cast<float>(g.PlotTop + 10.0 * g.YScale);
}

MinuteRange ExposedMinutes(const GraphGeometry &g, double x1, double x2)
{
    const double wide = std::max({g.XScale, g.XInc, 1e-9});
    const double narrow = std::max(std::min(g.XScale, g.XInc), 1e-9);
    const auto clamp = [](double v) {
        return static_cast<std::int32_t>(std::clamp(v, -2147483000.0, 2147483000.0));
    };
    return {clamp(std::floor(x1 / wide) - 2), clamp(std::ceil(x2 / narrow) + 2)};
}

} // namespace quav::view
