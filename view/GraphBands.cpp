// Bands below the plot (light, sleep, work) and the curves on it
// (effectiveness, low percentile, acrophase, lapse index, sleep reservoir).

#include "view/GraphPainter.h"

#include "core/Convert.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cmath>

namespace quav::view {

using platform::DrawMode;
using platform::PenStyle;

void GraphPainter::ShowLight(Canvas &c)
{
    const WalkColumns columns(*this, c);
    m_barColumn = std::numeric_limits<long>::min();
    GraphGeometry &g = m_g;
    if (m_s.Header.StartDate == 0)
        return;
    c.drawMode = DrawMode::CopyPen;
    if (!printIt)
        c.box(tppX, g.LightBandTop, frame.displayWidth - tppX, g.LightBandTop + g.BandHeight,
              colours::White, true);
    const std::int32_t last =
        std::min(lastVisited(), static_cast<std::int32_t>(m_s.Status.upper()));
    const double minuteWidth = g.XScale;
    const std::int32_t first = std::max(firstVisited(), FirstMinute);
    // A repaint starts at a pixel column's first minute (see coalesce).
    const std::int32_t from =
        partial() ? columnStart(c, walkStart(first), first, g.XScale, true) : first;
    for (std::int32_t m = from; m <= walkEnd(last); ++m) {
        const double x = xAtRounded(m, g.XScale);
        if (printIt && x > g.xRight - tppX)
            break;
        const std::int16_t st = status(m);
        Rgb colour = colours::LightDark;
        if ((st & Flag::Light) && (st & Flag::Daylight))
            colour = colours::LightDay;
        else if (st & Flag::Light)
            colour = colours::LightTwilight;
        bar(c, x, g.LightBandTop, g.LightBandTop + g.BandHeight, minuteWidth, colour);
    }
}

void GraphPainter::ShowSleep(Canvas &c)
{
    const WalkColumns columns(*this, c);
    m_barColumn = std::numeric_limits<long>::min();
    GraphGeometry &g = m_g;
    c.drawMode = DrawMode::CopyPen;
    c.drawWidth = 1;
    if (!printIt)
        c.box(tppX, g.SleepBandTop, frame.displayWidth - tppX, g.LightBandTop - tppX,
              colours::White, true);
    else
        c.box(g.XLeft + tppX, g.SleepBandTop, g.xRight - tppX, g.LightBandTop - tppX,
              colours::White, true);

    const double quarter = RoundEven(g.SleepBandTop + 0.25 * g.BandHeight);
    const double half = RoundEven(g.SleepBandTop + 0.5 * g.BandHeight);
    const double threeQuarters = RoundEven(g.SleepBandTop + 0.75 * g.BandHeight);
    const double scale = printIt ? g.XScale : g.XInc;

    // A repaint starts at a pixel column's first minute (see coalesce); on
    // paper the walk starts at the page's first minute.
    const std::int32_t drawFrom =
        partial() ? columnStart(c, walkStart(1), 1, scale, true) : (printIt ? g.Dep1 : 1);
    const auto &list = m_s.SchedSleepIntervals;
    for (long i = list.lower(); i <= list.upper(); ++i) {
        const IntervalRecord &iv = list[i];
        if (outside(iv, drawFrom))
            continue;
        // An interval never reaches past the schedule's minutes.
        const std::int32_t end = std::min(iv.EndMinute, m_s.MaxE);
        const std::int32_t from = std::max({iv.StartMinute, 1, drawFrom});
        for (std::int32_t m = from; m <= walkEnd(end); ++m) {
            const std::int16_t st = status(m);
            if (!(st & Flag::Asleep))
                continue;
            const double x = xAtRounded(m, scale);
            if (printIt && x > g.xRight - tppX)
                break;
            double top = g.SleepBandTop;
            switch (st & Flag::EnvMask) {
            case 12:
                top = threeQuarters;
                break;
            case 4:
                top = quarter;
                break;
            case 8:
                top = half;
                break;
            default:
                break;
            }
            if (countingPass || printIt)
                ++nSleep;
            bar(c, x, top, g.LightBandTop, scale, colours::Blue);
        }
    }

    if (!printIt) {
        c.line(0, g.SleepBandTop, frame.displayWidth - tppX, g.SleepBandTop, colours::Black);
        c.line(0, g.LightBandTop, frame.displayWidth - tppX, g.LightBandTop, colours::Black);
    } else {
        c.line(g.XLeft + tppX, g.SleepBandTop, g.xRight - tppX, g.SleepBandTop, colours::Black);
    }

    // The plot after the schedule's last minute is shaded.
    const double xe = xAtRounded(m_s.MaxE, g.XScale);
    const double rightEnd = printIt ? g.xRight - tppX : frame.displayWidth - tppX;
    if ((!printIt && rightEnd > xe) || (printIt && xe < g.xRight))
        c.box(xe + tppX, g.PlotTop + tppX, rightEnd, g.PlotBot - tppX, colours::LightGrey, true);

    if (countingPass)
        m_s.view().RefreshGrids();
}

void GraphPainter::ShowWork(Canvas &c)
{
    const WalkColumns columns(*this, c);
    m_barColumn = std::numeric_limits<long>::min();
    GraphGeometry &g = m_g;
    c.drawMode = DrawMode::CopyPen;
    c.drawWidth = 1;
    const double x1 = printIt ? g.XLeft + tppX : tppX;
    const double x2 = printIt ? g.xRight - tppX : RoundEven(frame.displayWidth - tppX);
    c.box(x1, g.PlotBot + tppX, x2, g.SleepBandTop - tppX, colours::White, true);

    if (countingPass || printIt)
        nWork = 0;
    const double scale = printIt ? g.XScale : g.XInc;
    // A repaint starts at a pixel column's first minute (see coalesce).
    const std::int32_t drawFrom = partial() ? columnStart(c, walkStart(1), 1, scale, true) : 1;
    const auto &list = m_s.SchedWorkIntervals;
    for (long i = list.lower(); i <= list.upper(); ++i) {
        const IntervalRecord &iv = list[i];
        if (iv.StartMinute <= 0 || iv.EndMinute < iv.StartMinute || outside(iv, drawFrom))
            continue;
        const Rgb colour =
            (m_s.NonCrewWork && iv.Crewing == 0) ? m_app.SecondWorkColour : colours::Black;
        bool firstDrawn = false;
        bool lastDrawn = false;
        const std::int32_t end = std::min(iv.EndMinute, m_s.MaxE);
        const std::int32_t from =
            std::max(iv.StartMinute, printIt ? std::max(g.Dep1, drawFrom) : drawFrom);
        for (std::int32_t m = from; m <= walkEnd(end); ++m) {
            const double x = xAtRounded(m, scale);
            if (printIt && x > g.xRight - tppX)
                break;
            if (m == iv.StartMinute)
                firstDrawn = true;
            if (m == iv.EndMinute)
                lastDrawn = true;
            if (countingPass || printIt)
                ++nWork;
            bar(c, x, g.SleepBandTop - tppX, g.PlotBot, scale, colour);
        }
        if (!printIt || firstDrawn) {
            const double x = xAtRounded(iv.StartMinute, scale);
            if (visible(iv.StartMinute))
                c.line(x, g.SleepBandTop - tppX, x, g.PlotBot, colours::Black);
        }
        if (!printIt || lastDrawn) {
            // The right edge closes the interval's last minute.
            double x = xAtRounded(iv.EndMinute, scale);
            if (scale > c.twipsPerPixelX() * 1.5)
                x += scale;
            if (visible(iv.EndMinute))
                c.line(x, g.SleepBandTop - tppX, x, g.PlotBot, colours::Black);
        }
    }
    if (countingPass)
        m_s.view().RefreshGrids();
}

void GraphPainter::ShowEffic(Canvas &c)
{
    const WalkColumns columns(*this, c);
    GraphGeometry &g = m_g;
    m_app.EffScaleTop = 110;
    if (printIt)
        c.drawWidth = 3;
    else
        c.drawMode = DrawMode::CopyPen;
    const int baseWidth = c.drawWidth;
    const bool progress = countingPass || printIt;
    if (progress)
        m_app.ui.progressShow("Plotting Effectiveness");

    const std::int32_t first = firstVisited();
    const std::int32_t last =
        std::min(lastVisited(), static_cast<std::int32_t>(m_s.Status.upper()));
    if (countingPass) {
        // Nothing of the curves is drawn or kept in this pass: its walk would
        // only have moved the progress bar, which ends where it would.
        if (progress && first <= last && last > g.Dep1)
            m_app.ui.progressSet(100);
        if (progress)
            m_app.ui.progressHide();
        c.drawWidth = 1;
        return;
    }
    // The curves stay inside the plot area: a value below the scale lies on
    // its bottom line, one above 110 % on its top line (never in the band of
    // the day labels above it).
    auto yOf = [&](float e) {
        const double y = std::min(g.yOf(e), static_cast<double>(g.PlotBot));
        return std::max(y, static_cast<double>(g.PlotTop));
    };
    auto workColour = [&](std::int16_t st) {
        return (m_s.NonCrewWork && !(st & Flag::Crewing)) ? static_cast<Rgb>(m_app.WorkColour)
                                                          : colours::Black;
    };

    // Low percentile: dotted by lifting the pen about every screen pixel.
    if (m_app.LowPercentile > 0 && !m_s.EffLowPct.empty()) {
        bool pen = false;
        double markX = 0;
        double px = 0, py = 0;
        bool havePrev = false;
        int width = c.drawWidth;
        for (std::int32_t m = first; m <= last; ++m) {
            const std::int16_t st = status(m);
            Rgb colour = colours::Black;
            if (st & Flag::Asleep) {
                colour = colours::Blue;
            } else if (st & Flag::Work) {
                colour = workColour(st);
                width = 2;
            } else {
                width = 1;
            }
            const double x = xAt(m, g.XScale);
            const double y = yOf(m_s.EffLowPct.valueAt(m, 0));
            if (m == 1) {
                pen = true;
                markX = x;
            }
            if (x > markX + tppX) {
                pen = !pen;
                markX = x;
            } else if (pen && visible(m)) {
                c.drawWidth = width;
                if (m == first || !havePrev)
                    c.point(x, y, colour);
                else
                    c.line(px, py, x, y, colour);
            }
            px = x;
            py = y;
            havePrev = true;
        }
        c.drawWidth = baseWidth;
    }

    // Effectiveness: blue in sleep and on the segment that ends at the first
    // waking minute, thick at work.
    Rgb colour = colours::Black;
    int width = c.drawWidth;
    int awake = 0;
    int shown = 0;
    double px = 0, py = 0;
    CurvePen pen;
    // A repaint starts a column before the one its first minute lies in: the
    // segment that joins the walk's first point to the one before is not the
    // whole page's, and the minutes a repaint is given reach a few pixels
    // beyond what it shows, so that segment stays out of sight. The walk ends
    // where the next column starts, so that no segment is cut short.
    const std::int32_t start =
        partial() ? columnStart(c, walkStart(first), first, g.XScale, false, 1) : first;
    const std::int32_t end =
        partial() ? nextColumnStart(c, walkEnd(last), last, g.XScale, false) : last;
    if (start > first) {
        // Start inside the schedule: the state a full walk would have here.
        const std::int16_t prev = status(start - 1);
        awake = (prev & Flag::Asleep) ? 0 : 1;
        colour = (prev & Flag::Asleep) ? colours::Blue : colours::Black;
        px = xAt(start - 1, g.XScale);
        py = yOf(m_s.Effectiveness.valueAt(start - 1, 0));
    }
    for (std::int32_t m = start; m <= end; ++m) {
        const std::int16_t st = status(m);
        if (st & Flag::Asleep) {
            colour = colours::Blue;
            width = 2;
            awake = 0;
        } else {
            ++awake;
            if (awake > 1) {
                if (st & Flag::Work) {
                    colour = workColour(st);
                    width = 4;
                } else {
                    colour = colours::Black;
                    // Plain waking minutes keep the page's base width on
                    // paper instead of whatever the last sleep or work left.
                    if (printIt)
                        width = baseWidth;
                }
            }
        }
        const double x = xAt(m, g.XScale);
        const double y = yOf(m_s.Effectiveness.valueAt(m, 0));
        c.drawWidth = width;
        curveTo(c, pen, m == first, m == last, px, py, x, y, colour);
        if (!printIt)
            width = 1;
        px = x;
        py = y;
        if (progress && last > g.Dep1) {
            const double p = (m - g.Dep1) * 100.0 / (last - g.Dep1);
            if (p > shown) {
                shown = RoundEven(p);
                m_app.ui.progressSet(shown);
            }
        }
    }
    if (progress)
        m_app.ui.progressHide();

    // Acrophase, brought into 0..24 hours however far it drifted so that it
    // always stays between the plot's bottom and the 100 % line.
    if (m_app.RightAxisCurve == 4 && !m_s.Acrophase.empty()) {
        auto acrophaseY = [&](std::int32_t m) {
            double h = m_s.Acrophase.valueAt(m, 0);
            if (!std::isfinite(h))
                h = 0;
            if (h > 24)
                h -= 24.0 * std::ceil((h - 24.0) / 24.0);
            if (h < 0)
                h += 24.0 * std::ceil(-h / 24.0);
            return g.PlotBot - (g.PlotBot - g.Y100) * h / 24.0;
        };
        // On screen a thin line, not as wide as the effectiveness curve's
        // last point happened to be (which depends on where a repaint ends).
        if (!printIt)
            c.drawWidth = baseWidth;
        const std::int32_t aStart =
            partial() ? columnStart(c, walkStart(first), first, g.XScale, false, 1) : first;
        bool firstPoint = aStart == first;
        CurvePen apen;
        if (!firstPoint) {
            px = xAt(aStart - 1, g.XScale);
            py = acrophaseY(aStart - 1);
        }
        for (std::int32_t m = aStart; m <= end; ++m) {
            const double x = xAt(m, g.XScale);
            if (!printIt && x > frame.displayWidth)
                break;
            const double y = acrophaseY(m);
            curveTo(c, apen, firstPoint, m == last, px, py, x, y, colours::Red);
            firstPoint = false;
            px = x;
            py = y;
        }
    }
    c.drawWidth = 1;
}

void GraphPainter::ShowLapse(const Surfaces &s)
{
    DrawScales(s);
    if (!s.display)
        return;
    Canvas &c = *s.display;
    GraphGeometry &g = m_g;
    if (printIt)
        c.drawWidth = 3;
    else
        c.drawMode = DrawMode::CopyPen;
    const double yMid = RoundEven(g.PlotBot - (g.PlotBot - g.Y100) / 2.0);
    const std::int32_t last =
        std::min(lastVisited(), static_cast<std::int32_t>(m_s.Status.upper()));
    auto yAt = [&](std::int32_t m) -> double {
        const double L = LapseIndex(m_s.Effectiveness.valueAt(m, 0));
        return RoundEven(g.PlotBot - L / 10.0 * (g.PlotBot - yMid));
    };
    int awake = 0;
    bool havePoint = false;
    double px = 0, py = 0;
    const std::int32_t start = walkStart(firstVisited());
    if (start > firstVisited()) {
        awake = (status(start - 1) & Flag::Asleep) ? 0 : 1;
        // The first segment joins the last point on the plot before.
        for (std::int32_t m = start - 1; m >= firstVisited() && !havePoint; --m) {
            py = yAt(m);
            if (py <= g.PlotBot) {
                havePoint = true;
                px = xAtRounded(m, g.XScale);
            }
        }
    }
    for (std::int32_t m = start; m <= walkEnd(last); ++m) {
        c.drawWidth = 1;
        Rgb colour;
        const std::int16_t st = status(m);
        if (st & Flag::Asleep) {
            colour = colours::Grey;
            awake = 0;
        } else {
            colour = colours::DarkGreen;
            ++awake;
            if (awake > 1 && (st & Flag::Work))
                c.drawWidth = 4;
        }
        const double x = xAtRounded(m, g.XScale);
        if (printIt && x > g.xRight - tppX)
            break;
        if (!printIt && x > frame.displayWidth)
            break;
        const double y = yAt(m);
        if (y > g.PlotBot)
            continue;
        if (visible(m) || visible(m + 1)) {
            if (!havePoint)
                c.point(x, y, colour);
            else
                c.line(px, py, x, y, colour);
        }
        havePoint = true;
        px = x;
        py = y;
    }
    c.drawWidth = 1;
}

void GraphPainter::ShowSlpBal(Canvas &c)
{
    GraphGeometry &g = m_g;
    if (printIt)
        c.drawWidth = 3;
    else
        c.drawMode = DrawMode::CopyPen;
    const double rMin = RoundEven(m_app.ScaleMinimum * 2880 / 100.0);
    const std::int32_t last =
        std::min(lastVisited(), static_cast<std::int32_t>(m_s.Status.upper()));
    auto yAt = [&](std::int32_t m) -> double {
        const double r = m_s.Reservoir.valueAt(m, 0);
        return RoundEven(g.PlotBot - (r - rMin) / (2880 - rMin) * (g.PlotBot - g.Y100));
    };
    bool havePoint = false;
    double px = 0, py = 0;
    const std::int32_t start = walkStart(firstVisited());
    // The first segment joins the last point on the plot before.
    for (std::int32_t m = start - 1; m >= firstVisited() && !havePoint; --m) {
        py = yAt(m);
        if (py <= g.PlotBot) {
            havePoint = true;
            px = xAtRounded(m, g.XScale);
        }
    }
    for (std::int32_t m = start; m <= walkEnd(last); ++m) {
        const double x = xAtRounded(m, g.XScale);
        if (printIt && x > g.xRight - tppX)
            break;
        if (!printIt && x > frame.displayWidth)
            break;
        const double y = yAt(m);
        if (y > g.PlotBot)
            continue;
        if (visible(m) || visible(m + 1)) {
            if (!havePoint)
                c.point(x, y, colours::Red);
            else
                c.line(px, py, x, y, colours::Red);
        }
        havePoint = true;
        px = x;
        py = y;
    }
    c.drawWidth = 1;
}

} // namespace quav::view
