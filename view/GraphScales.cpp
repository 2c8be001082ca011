// The right-axis scales with their turned captions, the band legend and the
// time-axis labels.

#include "view/GraphPainter.h"

#include "core/Convert.h"
#include "core/Schedule.h"
#include "view/ScaleLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace quav::view {

using platform::PenStyle;

namespace {

// Prints text with its left end at (x, y) without moving to the next line:
// the current position stays on the line, after the text.
void printAt(Canvas &c, double x, double y, const std::string &text)
{
    c.currentX = x;
    c.currentY = y;
    c.print(text);
    c.currentX = x + c.textWidth(text);
    c.currentY = y;
}

void tick(Canvas &c, double x1, double x2, double y, Rgb colour)
{
    c.line(x1, y, x2, y, colour);
}

// A caption turned upwards with its top-left corner at (x, y).
void turnedCaption(Canvas &c, double x, double y, const std::string &text)
{
    c.foreColor = colours::Black;
    c.currentX = x;
    c.currentY = y;
    c.printRotated(text);
}

// Which of a right-axis scale's numbers, each `height` high and centred on
// `centre(i)` for i = 0 .. count - 1 in drawing order, are printed: in a
// short window only those clear of the one printed before.
template <class Centre>
std::vector<bool> numbersClear(int count, double height, const Centre &centre)
{
    std::vector<double> centres;
    for (int i = 0; i < count; ++i)
        centres.push_back(centre(i));
    return LabelsClearOfEachOther(centres, height, std::numeric_limits<double>::infinity());
}

const std::string kBac = "Blood Alcohol Equivalence (%)";
const std::string kLapse = "Lapse Index";
const std::string kReservoir = "Reservoir";
const std::string kAcrophase = "Acrophase (hours - standard time)";

} // namespace

void GraphPainter::rightCaption(Canvas &c, double x, double y, const std::string &text)
{
    if (hideRightCaptions)
        return;
    // On screen the caption shows whole or not at all: from fBack's top down
    // to the time axis, whose labels lie below it.
    if (!printIt && !CaptionWhole(y, c.textWidth(text), 0, frame.fDisplayTop + m_g.LightBandTop))
        return;
    turnedCaption(c, x, y, text);
}

void GraphPainter::DrawScales(const Surfaces &s)
{
    GraphGeometry &g = m_g;
    Canvas *back = s.back;
    const double top = printIt ? 0 : frame.fDisplayTop;
    const double plotSpan = g.PlotBot - g.Y100;

    switch (m_app.RightAxisCurve) {
    case 1: // BAC equivalence on the effectiveness curve
        if (!back)
            break;
        if (!printIt) {
            const double y0 = top + tppY + g.Y100;
            const double x2 = g.xRight + 0.8 * back->textWidth("X");
            const struct
            {
                double dy;
                const char *text;
            } ticks[] = {{0, " 0"}, {23, " 0.05"}, {30, " 0.08"}};
            back->foreColor = colours::Black;
            const double th = back->textHeight("0");
            const std::vector<bool> numbered =
                numbersClear(3, th, [&](int i) { return y0 + ticks[i].dy * g.YScale + th / 2; });
            for (int i = 0; i < 3; ++i) {
                const double y = y0 + ticks[i].dy * g.YScale;
                tick(*back, g.xRight, x2, y, colours::Black);
                // Printed at the tick's end, its top on the tick.
                if (numbered[i])
                    printAt(*back, x2, y, ticks[i].text);
            }
            const double w = back->textHeight(kBac);
            const double h = back->textWidth(kBac);
            const double y = std::max(y0 + 15 * g.YScale - h / 2, 3 * tppY);
            rightCaption(*back, frame.backWidth - 1.5 * w, y, kBac);
        } else {
            const double yM = g.PlotBot - plotSpan / 2;
            const double h = back->textWidth(kBac);
            rightCaption(*back, g.xRight + back->textWidth("XXX"),
                         yM + (g.PlotBot - yM) / 2 - h / 2, kBac);
        }
        break;

    case 2: { // lapse index: 0 at the plot's bottom, 10 half way up to 100 %
        const double yBot = printIt ? g.PlotBot : top + tppY + g.PlotBot;
        const double yTop = yBot - plotSpan / 2;
        const double xR = printIt ? g.xRight : frame.fDisplayLeft + frame.fDisplayWidth;
        // The even values are numbered: 0, 2, ... 10.
        const std::vector<bool> numbered =
            back ? numbersClear(6, back->textHeight("0"),
                                [&](int i) { return yBot - (yBot - yTop) * (2 * i) / 10.0; })
                 : std::vector<bool>(6, false);
        for (int n = 0; n <= 10; ++n) {
            const double y = yBot - (yBot - yTop) * n / 10.0;
            if (back) {
                const double tw = back->textWidth("x");
                back->foreColor = colours::Black;
                tick(*back, xR, xR + tw, y, colours::Black);
                if (n % 2 == 0 && numbered[n / 2]) {
                    const std::string text = FormatNumber(n, "0") + (n == 10 ? "+" : "");
                    printAt(*back, xR + 1.5 * tw, y - back->textHeight(text) / 2, text);
                }
            }
            if (n % 2 == 0 && n > 0 && s.display) {
                Canvas &d = *s.display;
                d.drawStyle = PenStyle::Dot;
                if (printIt) {
                    d.line(g.XLeft, y, g.xRight, y, colours::Grey);
                } else {
                    const double yd = g.PlotBot - plotSpan * n / 20.0;
                    d.line(tppX, yd, frame.displayWidth - tppX, yd, colours::Grey);
                }
                d.drawStyle = PenStyle::Solid;
            }
        }
        if (back) {
            const double w = back->textHeight(kLapse);
            const double h = back->textWidth(kLapse);
            const double x = printIt ? g.xRight + back->textWidth("XXXX") : frame.backWidth - 2 * w;
            rightCaption(*back, x, yTop + (yBot - yTop) / 2 - h / 2, kLapse);
        }
        break;
    }

    case 3: { // sleep reservoir in percent of 2880 units
        if (!back)
            break;
        // The values 0 to 100 that lie on the plot, bottom up, and where.
        std::vector<int> values;
        std::vector<double> ys;
        for (int v = 0; v <= 100; v += 10) {
            const double y = g.PlotTop + (110 - v) * g.YScale;
            if (y <= g.PlotBot) {
                values.push_back(v);
                ys.push_back(y);
            }
        }
        const std::vector<bool> numbered = LabelsClearOfEachOther(
            ys, back->textHeight("0"), std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int v = values[i];
            const double y = ys[i];
            const std::string text = FormatNumber(v, "0");
            const bool number = numbered[i];
            const double x2 = g.xRight + 0.8 * back->textWidth("X");
            const double w = back->textHeight(kReservoir);
            const double h = back->textWidth(kReservoir);
            if (!printIt) {
                tick(*back, g.xRight, x2, top + y, colours::Grey);
                back->foreColor = colours::Black;
                if (number)
                    printAt(*back, x2, top + y - back->textHeight(text) / 2, text);
                if (v == 100)
                    rightCaption(*back, frame.backWidth - 2 * w, (g.PlotBot - g.PlotTop - h) / 2,
                                 kReservoir);
            } else {
                tick(*back, g.xRight, x2, y, colours::Grey);
                back->foreColor = colours::Black;
                if (number)
                    printAt(*back, x2, y - back->textHeight("X") / 2, text);
                if (v == 50)
                    rightCaption(*back, g.xRight + back->textWidth("XXXX"), y - h / 2, kReservoir);
            }
        }
        break;
    }

    case 4: { // acrophase: 0 hours at the plot's bottom, 24 at 100 %
        if (!back)
            break;
        const double yZero = printIt ? g.PlotBot : top + tppY + g.PlotBot;
        const std::vector<bool> numbered = numbersClear(
            9, back->textHeight("X"), [&](int i) { return yZero - plotSpan * (3 * i) / 24.0; });
        for (int v = 0; v <= 24; v += 3) {
            double h = v;
            if (m_app.TimeBase == 2) {
                h = v - static_cast<double>(m_s.ZDelta);
                if (h >= 24)
                    h -= 24;
                else if (h < 0)
                    h += 24;
            }
            if (h == 24)
                h = 0;
            std::string text = FormatNumber(h, h == std::floor(h) ? "0" : "0.0");
            if (m_app.TimeBase == 2)
                text += "z";
            const double y = printIt ? g.PlotBot - plotSpan * v / 24.0
                                     : top + tppY + g.PlotBot - plotSpan * v / 24.0;
            const double x2 = g.xRight + 0.8 * back->textWidth("X");
            tick(*back, g.xRight, x2, y, colours::Grey);
            back->foreColor = colours::Black;
            if (numbered[v / 3])
                printAt(*back, x2, y - back->textHeight("X") / 2, text);
            if (v == 12) {
                const double w = back->textHeight(kAcrophase);
                const double ch = back->textWidth(kAcrophase);
                const double x =
                    printIt ? g.xRight + back->textWidth("XXXX") : frame.backWidth - 1.3 * w;
                rightCaption(*back, x, y - ch / 2, kAcrophase);
            }
        }
        break;
    }

    default:
        break;
    }

    // The band legend, right-aligned two blanks before the plot.
    if (!back)
        return;
    Canvas &b = *back;
    b.foreColor = colours::Black;
    auto label = [&](const std::string &text, double y) {
        printAt(b, g.XLeft - b.textWidth(text + "  "), y, text);
    };
    label("Work", top + g.PlotBot);
    if (printIt)
        b.line(g.XLeft + tppX, g.PlotBot, g.xRight - tppX, g.PlotBot, colours::Black);
    label("Sleep", top + g.SleepBandTop);
    if (printIt)
        b.line(g.XLeft + tppX, g.LightBandTop, g.xRight - tppX, g.LightBandTop, colours::Black);
    if (m_s.Header.Version > 0)
        label("Light", printIt ? g.SleepBandTop + g.BandHeight : top + g.LightBandTop + tppY);
}

double GraphPainter::labelWidth(Canvas &c, const std::string &text)
{
    // Kept across repaints while the canvas font and pixel size stay; a
    // schedule has a few hundred distinct labels at most.
    const platform::Font &f = c.font;
    if (f.name != m_labelFont.name || f.size != m_labelFont.size || f.bold != m_labelFont.bold ||
        f.italic != m_labelFont.italic || c.twipsPerPixelX() != m_labelTpp ||
        m_labelWidths.size() > 4096) {
        m_labelWidths.clear();
        m_labelFont = f;
        m_labelTpp = c.twipsPerPixelX();
    }
    const auto it = m_labelWidths.find(text);
    if (it != m_labelWidths.end())
        return it->second;
    const double w = c.textWidth(text);
    m_labelWidths.emplace(text, w);
    return w;
}

void GraphPainter::LabelHAxis(const Surfaces &s)
{
    GraphGeometry &g = m_g;
    Canvas *d = s.display;
    // On screen the page is a frame onto Display. An hour label centred on
    // an hour near one of the frame's edges reaches past it; fBack, around
    // the frame, shows that part, so the label reads whole at its hour.
    Canvas *around = !printIt && frame.fDisplayWidth > 0 ? s.back : nullptr;
    Canvas *measure = d ? d : s.back;
    if (!measure)
        return;
    // Every label converts its minute.
    const Schedule::ZonesKept zones(m_s);
    const double yAxis = g.LightBandTop + 6 * tppX + 0.7 * measure->textHeight("X");
    // Where the frame's edges lie on Display.
    const double frameLeft = frame.pageLeft;
    const double frameRight = frame.pageLeft + frame.fDisplayWidth;
    // The page's hour labels that reach past the frame, for fBack.
    struct Overhang
    {
        double left;
        std::string text;
        Rgb colour;
    };
    std::vector<Overhang> overhangs;
    // Where the page's first hour label begins (on Display, or on paper).
    double firstLabelLeft = std::numeric_limits<double>::infinity();

    if (d || around) {
        Canvas &c = *measure;
        const std::int32_t from = printIt ? g.Dep1 : 1;
        // One minute past the schedule's end, as on paper: the hour label at
        // the right edge of the last page.
        const std::int32_t to = printIt ? g.Dep1 + g.PrintSpan : m_s.MaxE + 1;
        // Hour labels belong to the hours of the page shown, on screen as on
        // paper: the first of them has none before it to crowd, and one of
        // an hour off the page would show as a fragment at the frame's edge.
        const std::int64_t pageFirst = printIt ? from : std::max(1, g.Dep1);
        const std::int64_t pageLast = std::int64_t{g.Dep1} + g.PrintSpan;
        auto onPage = [&](std::int32_t m) { return m >= pageFirst && m <= pageLast; };
        // Clear below the label line.
        if (d) {
            if (printIt)
                d->box(0, yAxis, d->width(), d->height(), colours::White, true);
            else
                d->box(0, yAxis, frame.displayWidth, d->height(), colours::White, true);
        }
        // Nothing printed yet: the first label is never crowded.
        constexpr double noLabel = -std::numeric_limits<double>::infinity();
        double lastHourEnd = noLabel;
        double lastDayEnd = 0;
        const std::string dst0 = m_s.GetDST(FirstMinute);
        const bool haveDate = m_s.Header.StartDate > 0;
        const double wX = c.textWidth("X");
        const double wXX = c.textWidth("XX");
        const double labelStep = 360 * g.XInc;
        // Every label is measured for the crowding rule, and the same few
        // texts come back all along the schedule: measure each once.
        auto width = [&](const std::string &text) { return labelWidth(c, text); };
        // Screen repaints draw only the labels whose text reaches into the
        // exposed part (a pixel either side).
        const double shownX1 = (static_cast<double>(visibleFrom) - 1) * g.XInc - tppX;
        const double shownX2 = (static_cast<double>(visibleTo) + 1) * g.XInc + tppX;
        auto shown = [&](double left, double right) {
            return printIt || (right >= shownX1 && left <= shownX2);
        };
        const bool crowded = !partial() || labelStep < 2 * (c.textWidth("0000+") + wX) ||
                             4 * labelStep < c.textWidth("00/00/0000z") + 2 * wXX;
        // Labels fall every six hours of base time: minutes 1, 361, 721, ...
        std::int32_t m = from + ((1 - from) % 360 + 360) % 360;
        for (; m <= to; m += 360) {
            // Past the schedule's end there is no time to label (a last page
            // that reaches beyond it stays blank there).
            if (m > m_s.MaxE + 1)
                break;
            const bool hourWanted = onPage(m);
            const bool dayWanted = d && (m - 1) % 1440 == 0;
            if (!hourWanted && !dayWanted)
                continue;
            const double x = printIt ? g.XLeft + (m - g.Dep1) * g.XInc : m * g.XInc;
            // Every label of the page takes part in the crowding rule, so the
            // same labels show whichever part is repainted; only those near
            // the exposed part (or, on fBack, near the frame's edges) are
            // actually drawn.
            const std::int64_t mm = m;
            const bool near = printIt ||
                              (d && mm >= std::int64_t{visibleFrom} - 1440 &&
                               mm <= std::int64_t{visibleTo} + 1440) ||
                              (around && (std::llabs(mm - pageFirst) <= 1440 ||
                                          std::llabs(mm - pageLast) <= 1440));
            // Far from what is drawn, labels that cannot crowd their
            // neighbours need no date at all.
            if (!near && !crowded) {
                lastHourEnd = noLabel;
                lastDayEnd = 0;
                continue;
            }
            std::int32_t mc = m;
            const DateTime date = m_s.EpochToDate(mc);
            std::string text;
            Rgb colour = 0;
            bool haveText = hourWanted;
            switch (m_app.TimeBase) {
            case 0:
                text = FormatDateTime(m_app.BaseDateTime, "hh") + dst0;
                colour = colours::Black;
                break;
            case 1: {
                const double dz = m_app.DateZuluDelta;
                text = FormatDateTime(m_app.LocalDateTime, dz != std::floor(dz) ? "hhmm" : "hh") +
                       m_s.GetDST(m);
                colour = colours::Red;
                break;
            }
            case 2:
                text = FormatDateTime(m_app.ZuluDateTime, "hh");
                colour = colours::Blue;
                break;
            default:
                haveText = false;
                break;
            }
            // The day label below takes the colour of the time base too; the
            // Mission time base leaves the colour as it was.
            if (d && m_app.TimeBase >= 0 && m_app.TimeBase <= 2)
                d->foreColor = colour;
            if (haveText) {
                // Centred on its hour, wherever the page begins.
                const double tw = width(text);
                const double cx = x - tw / 2;
                if (cx > lastHourEnd + wX) {
                    if (d && shown(cx, cx + tw))
                        printAt(*d, cx, yAxis, text);
                    if (around && (cx < frameLeft || cx + tw > frameRight))
                        overhangs.push_back({cx, text, colour});
                    firstLabelLeft = std::min(firstLabelLeft, cx);
                    lastHourEnd = cx + tw;
                }
            }
            if (dayWanted) {
                const long dayNumber = RoundEven(m / 1440.0 - 3);
                const double y = g.HeaderTop - 3 * tppY;
                std::string dayText = FormatNumber(dayNumber, "#0");
                std::string dateText;
                if (haveDate) {
                    if (m_app.TimeBase == 2) {
                        dayText = FormatDateTime(date, "ddd");
                        dateText = FormatDateTime(date, "Short Date") + "z";
                    } else {
                        dayText += FormatDateTime(date, " ddd");
                        dateText = FormatDateTime(date, "Short Date");
                    }
                }
                if (m < to && m <= m_s.MaxE) {
                    const double cx = x + 2 * tppX;
                    if (cx >= lastDayEnd) {
                        const double dateWidth = haveDate ? width(dateText) : 0;
                        if (shown(cx, cx + std::max(width(dayText), dateWidth))) {
                            d->currentX = cx;
                            d->currentY = y;
                            d->print(dayText);
                            if (haveDate) {
                                d->currentX = cx;
                                d->print(dateText);
                            }
                        }
                        if (haveDate)
                            lastDayEnd = cx + dateWidth + wXX;
                    }
                }
            }
        }
        if (d)
            d->foreColor = colours::Black;
    }

    // The caption of the time base, left of the hour labels: clear of the
    // page's first label, which half reaches out of the plot when its hour
    // begins the page, by the width of "X", as the labels keep clear of each
    // other.
    const std::string &cap = m_app.TimeBaseCaption;
    if (s.back) {
        Canvas &b = *s.back;
        if (!printIt) {
            // fBack coordinates of a label's left end on Display.
            auto onBack = [&](double left) { return frame.fDisplayLeft + left - frameLeft; };
            double capX = g.XLeft - b.textWidth(cap) - b.textWidth("  ");
            capX = std::min(capX, onBack(firstLabelLeft) - b.textWidth("X") - b.textWidth(cap));
            const double capY = frame.fDisplayTop + yAxis;
            b.box(0, capY, g.XLeft - tppX, capY + b.textHeight("X"), colours::Toolbar, true);
            b.foreColor = colours::Black;
            b.currentX = capX;
            b.currentY = capY;
            b.print(cap);
            TimeBaseCaptionX = capX;
            TimeBaseCaptionY = capY;
            // The parts of the page's edge labels beyond the frame (the rest
            // of each lies under the frame, where Display shows it).
            for (const Overhang &o : overhangs) {
                b.foreColor = o.colour;
                printAt(b, onBack(o.left), capY, o.text);
            }
        } else {
            b.foreColor = colours::Black;
            b.currentY = yAxis;
            b.currentX = std::min(g.XLeft - b.textWidth(cap + "X"),
                                  firstLabelLeft - b.textWidth("X") - b.textWidth(cap));
            b.print(cap);
        }
        b.foreColor = colours::Black;
    }
}

} // namespace quav::view
