// Event markers: a downward triangle standing on the plot's bottom edge,
// filled with the colour of the event's kind and labelled with the kind's
// letter and the event's running number within its kind.

#include "view/GraphPainter.h"

#include "core/Convert.h"
#include "core/Schedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace quav::view {

using platform::DrawMode;

char GraphPainter::KindLetter(int type)
{
    switch (std::abs(type)) {
    case 0:
        return 'T';
    case 1:
        return 'D';
    case 2:
        return 'C';
    default:
        return 'W';
    }
}

Rgb GraphPainter::KindColour(int type)
{
    switch (std::abs(type)) {
    case 0:
        return colours::Yellow;
    case 1:
        return colours::Green;
    case 2:
        return colours::Red;
    default:
        return colours::Grey;
    }
}

std::vector<std::int32_t> GraphPainter::EventNumbers() const
{
    const std::int16_t count = m_s.Header.EventCount;
    std::vector<std::int32_t> numbers(count > 0 ? static_cast<std::size_t>(count) + 1 : 1, 0);
    std::array<std::int32_t, 4> usual{}; // kinds 0..3
    std::map<int, std::int32_t> other;   // any other stored kind counts apart
    for (std::int16_t i = 1; i <= count; ++i) {
        if (!m_s.Events.contains(i))
            continue;
        const int kind = std::abs(m_s.Events[i].EventType);
        std::int32_t &counted = kind < 4 ? usual[static_cast<std::size_t>(kind)] : other[kind];
        numbers[static_cast<std::size_t>(i)] = ++counted;
    }
    return numbers;
}

std::vector<bool> GraphPainter::CrowdedMarkers(const Canvas &c) const
{
    const std::int16_t count = m_s.Header.EventCount;
    std::vector<bool> crowded(count > 0 ? static_cast<std::size_t>(count) + 1 : 1, false);
    const double tpx = c.twipsPerPixelX();
    if (!(tpx > 0) || printIt)
        return crowded;
    // Columns of the canvas taken by a marker drawn later, walking back from
    // the last marker drawn; a marker off the canvas is never left out.
    const double columns = std::ceil(c.width() / tpx);
    if (!(columns > 0) || columns > 1e8)
        return crowded;
    std::vector<bool> taken(static_cast<std::size_t>(columns), false);
    for (std::int16_t n = count; n >= 1; --n) {
        if (!m_s.Events.contains(n))
            continue;
        const double column = std::floor(m_s.Events[n].MinuteIndex * m_g.XInc / tpx);
        if (column < 0 || column >= columns)
            continue;
        const auto k = static_cast<std::size_t>(column);
        if (taken[k])
            crowded[static_cast<std::size_t>(n)] = true;
        taken[k] = true;
    }
    return crowded;
}

namespace {

// "C3": the kind's letter and the running number within the kind.
std::string MarkerLabel(int type, std::int32_t number)
{
    return std::string(1, GraphPainter::KindLetter(type)) + FormatNumber(number, "0");
}

} // namespace

std::string GraphPainter::EventLabel(std::int16_t n) const
{
    if (!m_s.Events.contains(n))
        return {};
    const int kind = std::abs(m_s.Events[n].EventType);
    int number = 0;
    for (std::int16_t i = 1; i <= n; ++i)
        if (m_s.Events.contains(i) && std::abs(m_s.Events[i].EventType) == kind)
            ++number;
    return MarkerLabel(kind, number);
}

void GraphPainter::MarkEvent(Canvas &c, std::int16_t n)
{
    if (!m_s.Events.contains(n))
        return;
    const EventRecord &e = m_s.Events[n];
    if (countingPass) {
        // Nothing is drawn; the panels above the markers need their top.
        m_g.EventMarkTop = static_cast<float>(m_g.PlotBot - 2.5 * markMetrics(c).markerH);
        return;
    }
    if (!printIt &&
        (!markerShown(c, e.MinuteIndex) || (static_cast<std::size_t>(n) < m_crowdedMarkers.size() &&
                                            m_crowdedMarkers[static_cast<std::size_t>(n)]))) {
        // Still place the markers' top for the panels above them.
        m_g.EventMarkTop = static_cast<float>(m_g.PlotBot - 2.5 * markMetrics(c).hiddenHeight);
        return;
    }
    // A pass counts the numbers once for all its markers.
    const std::string label =
        static_cast<std::size_t>(n) < m_eventNumbers.size()
            ? MarkerLabel(e.EventType, m_eventNumbers[static_cast<std::size_t>(n)])
            : EventLabel(n);
    DrawTriangle(c, e.MinuteIndex, KindColour(e.EventType), label, true);
}

const GraphPainter::MarkMetrics &GraphPainter::markMetrics(Canvas &c)
{
    // Measuring needs a font made for the canvas; a repaint asks for every
    // event, so the figures are kept while the canvas font stays the same.
    if (m_mark.valid && m_mark.canvas == &c && m_mark.font == c.font)
        return m_mark;
    const platform::Font saved = c.font;
    m_mark.canvas = &c;
    m_mark.font = saved;
    c.font.size = 6;
    m_mark.hiddenHeight = c.textHeight("W");
    c.font.name = "Small Fonts";
    c.font.bold = false;
    m_mark.markerW = c.textWidth("W");
    m_mark.markerH = c.textHeight("W");
    c.font = saved;
    m_mark.valid = true;
    return m_mark;
}

bool GraphPainter::markerShown(Canvas &c, std::int32_t m)
{
    // The marker spans two "W" widths either side of its minute, its clearing
    // three pixels more; its label (a letter and at most five digits) is
    // centred on it and no letter is wider than "W".
    const MarkMetrics &mm = markMetrics(c);
    const double tpx = std::max<double>(RoundEven(c.twipsPerPixelX()), 1.0);
    const double half = std::max(2 * mm.markerW + 3 * tpx, 3 * mm.markerW) + 2 * tpx;
    const double x = m * m_g.XInc;
    const double from = (static_cast<double>(visibleFrom) - 1) * m_g.XInc;
    const double to = (static_cast<double>(visibleTo) + 1) * m_g.XInc;
    return x + half >= from && x - half <= to;
}

void GraphPainter::DrawTriangle(Canvas &c, std::int32_t m, Rgb colour, const std::string &label,
                                bool show)
{
    GraphGeometry &g = m_g;
    const double x = printIt ? (m - g.Dep1) * g.XInc + g.XLeft : m * g.XInc;
    const double tpx = RoundEven(c.twipsPerPixelX()) > 0 ? RoundEven(c.twipsPerPixelX()) : 1;
    const double tpy = RoundEven(c.twipsPerPixelY()) > 0 ? RoundEven(c.twipsPerPixelY()) : 1;

    const platform::Font saved = c.font;
    c.foreColor = colours::Black;
    if (show) {
        c.font.name = "Small Fonts";
        c.font.size = 6;
        c.font.bold = false;
    }
    const double tw = c.textWidth("W");
    const double th = c.textHeight("W");
    const double xl = x - 2 * tw;
    const double xr = x + 2 * tw;
    g.EventMarkTop = static_cast<float>(g.PlotBot - 2.5 * th);
    const double top = g.EventMarkTop;
    const double yBase = g.PlotBot - tpy;
    const DrawMode savedMode = c.drawMode;
    c.drawMode = DrawMode::CopyPen;
    const int savedWidth = c.drawWidth;
    c.drawWidth = 1;

    if (!printIt && yBase > top) {
        // Clear a triangle three pixels wider on each side than the marker.
        bool reachedAxis = false;
        for (double y = top; y <= yBase; y += tpy) {
            const double w = std::fabs((x - xl) * (y - yBase) / (yBase - top) - 3 * tpx);
            if (x - w > g.XLeft + tpx) {
                c.line(x - w, y, x + w, y, colours::ZonePink);
            } else {
                c.line(x - w, y, g.XLeft + tpx, y, colours::White);
                c.line(g.XLeft + tpx, y, x + w, y, colours::ZonePink);
                reachedAxis = true;
            }
        }
        // The white rows of a marker near the left edge cover the axis line.
        if (reachedAxis)
            c.line(g.XLeft, g.PlotTop, g.XLeft, g.LightBandTop, colours::Black);
    }
    if (!show) {
        c.font = saved;
        c.drawMode = savedMode;
        c.drawWidth = savedWidth;
        return;
    }
    if (yBase > top) {
        for (double y = top; y <= yBase; y += tpy) {
            const double w = (x - xl) * (yBase - y) / (yBase - top);
            c.line(x - w, y, x + w, y, colour);
        }
    }
    c.line(x, yBase, xl, top, colours::Black);
    c.line(xl, top, xr, top, colours::Black);
    c.line(xr, top, x, yBase, colours::Black);
    // The label stays readable on every fill: black text on the light fills.
    c.foreColor = colours::Black;
    c.currentX = x - c.textWidth(label) / 2;
    c.currentY = top + tpy;
    c.print(label);
    c.font = saved;
    c.drawMode = savedMode;
    c.drawWidth = savedWidth;
}

std::int16_t GraphPainter::OnEvent(double x, double y, double tw, double th) const
{
    if (m_s.Header.EventCount <= 0 || m_s.MaxE <= 0)
        return 0;
    const double yTop = m_g.PlotBot - 2.5 * th;
    for (std::int16_t i = 1; i <= m_s.Header.EventCount; ++i) {
        if (!m_s.Events.contains(i))
            break;
        const double xi = frame.displayWidth * m_s.Events[i].MinuteIndex / m_s.MaxE;
        if (xi - 2 * tw <= x && x <= xi + 2 * tw && yTop <= y && y <= m_g.PlotBot)
            return i;
    }
    return 0;
}

} // namespace quav::view
