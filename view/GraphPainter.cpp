// The drawing pass's own layers: plot background, zones, criterion line,
// scale lines, time grid, and the order of a whole pass. Bands and curves
// are in GraphBands.cpp, scales and time labels in GraphScales.cpp, event
// markers in GraphEvents.cpp.

#include "view/GraphPainter.h"

#include "core/Convert.h"
#include "core/Schedule.h"
#include "view/ScaleLabels.h"

#include <algorithm>
#include <cmath>

namespace quav::view {

using platform::DrawMode;
using platform::PenStyle;

double LapseIndex(double e)
{
    if (e <= 0)
        return 10;
    const double l = 1167.7 / e - 11.487;
    return l > 10 ? 10 : l;
}

GraphPainter::GraphPainter(Schedule &schedule, GraphGeometry &geometry)
    : m_s(schedule)
    , m_app(schedule.app())
    , m_g(geometry)
{}

std::int32_t GraphPainter::firstVisited() const
{
    return printIt ? m_g.Dep1 : 1;
}

std::int32_t GraphPainter::lastVisited() const
{
    if (!printIt)
        return m_s.MaxE;
    return std::min(m_g.Dep1 + m_g.PrintSpan - 1, m_s.MaxE);
}

double GraphPainter::xAt(std::int32_t m, double scale) const
{
    return printIt ? m_g.XLeft + (m - m_g.Dep1) * scale : m * scale;
}

double GraphPainter::xAtRounded(std::int32_t m, double scale) const
{
    return RoundEven(xAt(m, scale));
}

std::int32_t GraphPainter::columnStart(const Canvas &c, std::int32_t m, std::int32_t first,
                                       double scale, bool rounded, int back) const
{
    if (m <= first)
        return first;
    if (!(scale > 0))
        return m;
    auto x = [&](std::int32_t k) { return rounded ? xAtRounded(k, scale) : xAt(k, scale); };
    for (int i = 0;; ++i) {
        const long col = column(c, x(m));
        while (m > first && column(c, x(m - 1)) == col)
            --m;
        if (i == back || m == first)
            return m;
        --m;
    }
}

std::int32_t GraphPainter::nextColumnStart(const Canvas &c, std::int32_t m, std::int32_t last,
                                           double scale, bool rounded) const
{
    if (m >= last)
        return last;
    if (!(scale > 0))
        return m;
    auto x = [&](std::int32_t k) { return rounded ? xAtRounded(k, scale) : xAt(k, scale); };
    const long col = column(c, x(m));
    while (m < last && column(c, x(m)) == col)
        ++m;
    return m;
}

std::int16_t GraphPainter::status(std::int32_t m) const
{
    return m_s.Status.valueAt(m, 0);
}

void GraphPainter::bar(Canvas &c, double x, double y1, double y2, double minuteWidth, Rgb colour)
{
    // A minute a pixel or more wide is a box: one-pixel lines at the
    // minutes' places would leave a blank column wherever a run of minutes a
    // fraction over a pixel wide skips one. The box reaches a twip further,
    // to where the next minute's place, rounded to whole twips, may start.
    // Narrower minutes share columns, one line each.
    const bool wide = minuteWidth >= c.twipsPerPixelX();
    if (coalesce) {
        const long col = column(c, x);
        if (col == m_barColumn && colour == m_barColour && y1 == m_barY1 && y2 == m_barY2)
            return;
        m_barColumn = col;
        m_barColour = colour;
        m_barY1 = y1;
        m_barY2 = y2;
        // The one line drawn for the minutes of a column stands in its
        // middle: a place on a column's edge could be filled in the column
        // beside it, which another line fills already, and this column
        // would stay blank.
        if (!wide)
            x = columnMiddle(c, col);
    }
    if (wide)
        c.box(x, y1, x + minuteWidth + 1, y2, colour, true);
    else
        c.line(x, y1, x, y2, colour);
}

void GraphPainter::curveTo(Canvas &c, CurvePen &pen, bool first, bool last, double px, double py,
                           double x, double y, Rgb colour)
{
    if (first) {
        c.point(x, y, colour);
    } else {
        if (coalesce && pen.drawn && !last && colour == pen.colour && c.drawWidth == pen.width &&
            column(c, x) == column(c, pen.x))
            return;
        c.line(pen.drawn ? pen.x : px, pen.drawn ? pen.y : py, x, y, colour);
    }
    pen.drawn = true;
    pen.x = x;
    pen.y = y;
    pen.colour = colour;
    pen.width = c.drawWidth;
}

void GraphPainter::DrawPlotBackground(Canvas &c)
{
    GraphGeometry &g = m_g;
    c.drawMode = DrawMode::CopyPen;
    c.drawWidth = 1;
    c.drawStyle = PenStyle::Solid;

    // The frame of the printed graph.
    if (printIt)
        c.box(g.XLeft, g.PlotTop, g.xRight, g.LightBandTop, colours::Black, false);

    // Lead-in shading: the three days before the schedule.
    if (!printIt) {
        c.box(0, g.PlotTop + tppX, LeadIn * g.HourWidth / 60, g.LightBandTop - tppX,
              colours::LightGrey, true);
    } else if (g.Dep1 < LeadIn) {
        c.box(g.XLeft + tppX, g.PlotTop + tppX, g.XLeft + (LeadIn - g.Dep1) * g.HourWidth / 60,
              g.LightBandTop - tppX, colours::LightGrey, true);
    }

    const double x1 = printIt ? g.XLeft + tppX : 0;
    const double x2 = printIt ? g.xRight - tppX : frame.displayWidth - tppX;
    // A repaint fills the zones over the exposed part only (and a pixel
    // beyond, so that no edge of theirs falls inside it).
    const double zx1 = partial() ? std::max(x1, (visibleFrom - 1.0) * g.XInc - tppX) : x1;
    const double zx2 = partial() ? std::min(x2, (visibleTo + 1.0) * g.XInc + tppX) : x2;

    // Zones in mask pen: the shading under them shows through darker. Each
    // is kept inside the plot, whatever the scale minimum cuts off.
    c.drawMode = DrawMode::MaskPen;
    const double top = g.PlotTop;
    const double bottom = g.PlotBot - tppX;
    auto zone = [&](double yTop, double yBottom, Rgb colour) {
        yTop = std::max(yTop, top);
        yBottom = std::min(yBottom, bottom);
        if (yBottom > yTop && zx2 > zx1)
            c.box(zx1, yTop, zx2, yBottom, colour, true);
    };
    const double greenBottom = g.yOf(m_app.GreenMinimum);
    const double yellowBottom = g.yOf(m_app.YellowMinimum);
    zone(g.Y100, greenBottom, colours::ZoneGreen);
    zone(greenBottom + tppX, yellowBottom, colours::ZoneYellow);
    zone(yellowBottom + tppX, g.PlotBot - tppX, colours::ZonePink);
    c.drawMode = DrawMode::CopyPen;
    c.line(x1, g.PlotBot - tppX + tppY, x2, g.PlotBot - tppX + tppY, colours::Black);

    // Criterion line, unless the scale minimum hides it.
    const double yc = g.yOf(m_app.CriterionLine);
    c.drawWidth = 1;
    if (yc >= g.PlotTop && yc <= g.PlotBot) {
        if (!printIt) {
            c.drawStyle = PenStyle::Dot;
            for (int i = 0; i < 3; ++i)
                c.line(x1, yc + i * tppY, x2, yc + i * tppY, colours::Black);
        } else {
            const double ptppY = c.twipsPerPixelY();
            const double d = 0.7 * c.textWidth("X");
            double start = x1 - 2 * ptppY;
            double end = x1 + d;
            bool first = true;
            while (d > 0 && (first || end <= g.xRight)) {
                c.box(start, yc, end, yc + 3 * ptppY, colours::Black, true);
                first = false;
                start += 1.5 * d;
                end = start + d;
            }
        }
    }
    c.drawWidth = 1;
    c.drawStyle = PenStyle::Solid;
}

void GraphPainter::DrawScaleLines(const Surfaces &s)
{
    GraphGeometry &g = m_g;
    const double x1 = printIt ? g.XLeft : 0;
    const double x2 = printIt ? g.xRight : frame.displayWidth - tppX;
    const double yOffset = printIt ? 0 : frame.fDisplayTop;
    // The lines of 100 % down to 10 %, above the plot's bottom.
    std::vector<int> percents;
    std::vector<double> lines;
    for (int k = 1; k <= 10; ++k) {
        const double y = g.PlotTop + 10.0 * k * g.YScale;
        if (y < g.PlotBot) {
            percents.push_back(110 - 10 * k);
            lines.push_back(y);
        }
    }
    // In a short window the lines lie closer than a line of text: a number
    // is printed only where it keeps clear of the one above it and of the
    // band legend below the plot.
    std::vector<bool> numbered;
    if (s.back) {
        numbered = LabelsClearOfEachOther(lines, s.back->textHeight("0"), g.PlotBot);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = lines[i];
        if (s.display) {
            s.display->drawWidth = printIt ? 2 : 1;
            s.display->line(x1, y, x2, y, colours::Grey);
            s.display->drawWidth = 1;
        }
        if (s.back && numbered[i]) {
            Canvas &b = *s.back;
            const std::string text = FormatNumber(percents[i], "0");
            b.foreColor = colours::Black;
            b.currentY = y + yOffset - b.textHeight(text) / 2;
            b.currentX = g.XLeft - b.textWidth(" " + text);
            if (!printIt)
                scaleTexts.push_back({text, b.currentX, b.currentY, b.font, false});
            b.print(text);
        }
    }
    if (!s.display)
        return;
    for (int k = 0; k <= 4; ++k) {
        const double y = g.PlotTop + ((4 - k) * 25 + 10) * g.YScale;
        if (y > g.PlotBot)
            continue;
        s.display->drawWidth = printIt ? 2 : 1;
        s.display->line(x1, y, x2, y, colours::Black);
        s.display->drawWidth = 1;
    }
}

void GraphPainter::DrawEffectivenessCaption(Canvas &c)
{
    static const std::string caption = "Effectiveness (%)";
    GraphGeometry &g = m_g;
    const double h = c.textWidth(caption); // the turned text's height
    const double y = RoundEven(g.PlotTop + (g.PlotBot - g.PlotTop) / 2.0 - h / 2);
    // Beside the plot, whole or not at all: above it and below it the
    // column holds the time-base selector and the band legend.
    if (!CaptionWhole(y, h, g.PlotTop, g.PlotBot))
        return;
    c.foreColor = colours::Black;
    c.currentX =
        printIt ? RoundEven(g.XLeft - 3 * c.textHeight("X")) : g.XLeft - 5 * c.textWidth("X");
    c.currentY = y;
    if (!printIt)
        scaleTexts.push_back({caption, c.currentX, c.currentY, c.font, true});
    c.printRotated(caption);
}

void GraphPainter::DrawTimeGrid(Canvas &c)
{
    GraphGeometry &g = m_g;
    const std::int32_t from = printIt ? g.Dep1 : 1;
    const std::int32_t to = printIt ? g.Dep1 + g.PrintSpan : m_s.MaxE;
    const std::int32_t offset = m_app.TimeBase == 2 ? RoundEven(-m_s.ZDelta * 60.0) : 0;
    const double th = c.textHeight("X");
    // Only six-hour boundaries of the shown clock can carry a line: start at
    // the first one and step by six hours.
    auto mod = [](std::int64_t a, std::int64_t b) { return ((a % b) + b) % b; };
    std::int32_t m =
        from + static_cast<std::int32_t>(mod(-(static_cast<std::int64_t>(from) + offset), 360));
    c.drawWidth = 1;
    for (; m <= to; m += 360) {
        const std::int64_t t = static_cast<std::int64_t>(m) + offset;
        const double x = printIt ? g.XLeft + (m - g.Dep1) * g.XInc : m * g.XInc;
        if (!printIt && (m < std::int64_t{visibleFrom} - 360 || m > std::int64_t{visibleTo} + 360))
            continue;
        if (t % 1440 == 0) {
            c.line(x, g.LightBandTop, x, g.LightBandTop + 0.55 * th, colours::Black);
            c.line(x, g.PlotTop, x, g.LightBandTop, colours::Grey);
        } else if (x > g.XLeft) {
            c.line(x, g.PlotTop, x, g.LightBandTop, colours::LightGrey);
            c.line(x, g.LightBandTop, x, g.LightBandTop + 0.35 * th, colours::Black);
        }
        c.drawWidth = 1;
    }
}

void GraphPainter::PaintDisplay(Canvas &d)
{
    if (!m_g.valid() || m_s.nDays < 1)
        return;
    PaintLayers(d, {&d, nullptr});
}

void GraphPainter::PaintLayers(Canvas &d, const Surfaces &s)
{
    m_mark.valid = false;
    DrawPlotBackground(d);
    if (m_s.Header.Version > 0)
        ShowLight(d);
    DrawScaleLines(s);
    DrawScales(s);
    if (s.back)
        DrawEffectivenessCaption(*s.back);
    DrawTimeGrid(d);
    LabelHAxis(s);
    ShowSleep(d);
    ShowWork(d);
    ShowEffic(d);
    if (m_app.RightAxisCurve == 3)
        ShowSlpBal(d);
    // The markers' running numbers, counted once for the pass, and on
    // screen the markers that others cover.
    struct Kept
    {
        GraphPainter &p;
        ~Kept()
        {
            p.m_eventNumbers.clear();
            p.m_crowdedMarkers.clear();
        }
    } kept{*this};
    m_eventNumbers = EventNumbers();
    if (!countingPass && coalesce)
        m_crowdedMarkers = CrowdedMarkers(d);
    for (std::int16_t n = 1; n <= m_s.Header.EventCount; ++n)
        MarkEvent(d, n);
    if (m_app.RightAxisCurve == 2)
        ShowLapse(s);
    if (m_s.SelectedEvent > 0 && m_s.SelectedEvent <= m_s.Header.EventCount)
        MarkEvent(d, m_s.SelectedEvent);
}

void GraphPainter::PaintBack(Canvas &b)
{
    scaleTexts.clear();
    b.clear(colours::Toolbar);
    if (!m_g.valid() || m_s.nDays < 1)
        return;
    Surfaces only{nullptr, &b};
    DrawScaleLines(only);
    DrawScales(only);
    DrawEffectivenessCaption(b);
    LabelHAxis(only);
}

void GraphPainter::PaintPage(Canvas &p, double titleY)
{
    if (!m_g.valid() || m_s.nDays < 1)
        return;
    // A fresh, white page (the paper's mask-pen shading starts over).
    p.clear(colours::White);
    // Title line: the schedule's name as its fixed field.
    p.foreColor = colours::Black;
    p.currentX = m_g.XLeft;
    p.currentY = titleY;
    std::string title = m_s.Header.Name.raw();
    std::replace(title.begin(), title.end(), '\0', ' ');
    p.print(title);

    PaintLayers(p, {&p, &p});
}

} // namespace quav::view
