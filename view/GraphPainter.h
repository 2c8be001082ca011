#pragma once

// Draws a schedule's graph on canvases: the background the drawing pass owns
// (lead-in shading, effectiveness zones, criterion line, scale lines, time
// grid), the bands and curves, the right-axis scales with the band legend,
// the time-axis labels and the event markers. Qt-free: the schedule window
// runs it on its screen surfaces, the print command on paper, tests on a
// recording canvas.
//
// On screen the graph has two surfaces: Display, which spans the whole
// schedule (minute m at x = m x XInc), and fBack around it, which holds the
// scale numbers and captions. A Surfaces value names the canvases a call
// draws on; either may be null, so the screen can paint each widget on its
// own (and only its exposed part). On paper both are the page.

#include "core/Records.h"
#include "platform/Canvas.h"
#include "view/GraphLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace quav {
class Schedule;
struct AppState;
} // namespace quav

namespace quav::view {

using platform::Canvas;
using platform::Rgb;

namespace colours {
constexpr Rgb Black = platform::rgb(0, 0, 0);
constexpr Rgb White = platform::rgb(255, 255, 255);
constexpr Rgb Red = platform::rgb(255, 0, 0);
constexpr Rgb Blue = platform::rgb(0, 0, 255);
constexpr Rgb Green = platform::rgb(0, 255, 0);
constexpr Rgb DarkGreen = platform::rgb(0, 128, 0);
constexpr Rgb LightGrey = platform::rgb(216, 216, 216);
constexpr Rgb Grey = platform::rgb(192, 192, 192);
constexpr Rgb LightRed = platform::rgb(255, 127, 127);
constexpr Rgb Yellow = platform::rgb(255, 255, 0);
constexpr Rgb Toolbar = platform::rgb(236, 233, 216);
constexpr Rgb ZoneGreen = platform::rgb(128, 255, 64);
constexpr Rgb ZoneYellow = platform::rgb(255, 255, 128);
constexpr Rgb ZonePink = platform::rgb(255, 192, 192);
constexpr Rgb LightDark = platform::rgb(191, 191, 191);
constexpr Rgb LightTwilight = platform::rgb(223, 223, 223);
constexpr Rgb LightDay = platform::rgb(255, 255, 255);
} // namespace colours

// The lapse measure of an effectiveness in percent (never above 10; negative
// for effectiveness above about 101.65).
double LapseIndex(double e);

struct Surfaces
{
    Canvas *display = nullptr; // Display on screen, the page on paper
    Canvas *back = nullptr;    // fBack on screen, the page on paper
};

// Where the screen containers lie (twips), as the screen layout placed them.
struct ScreenFrame
{
    double backWidth = 0;
    double fDisplayLeft = 0;
    double fDisplayTop = 0;
    double fDisplayWidth = 0;
    double displayWidth = 0;
    // Left edge of the page shown, on Display (twips from its left end).
    double pageLeft = 0;
};

class GraphPainter
{
public:
    GraphPainter(Schedule &schedule, GraphGeometry &geometry);

    Schedule &schedule() { return m_s; }
    AppState &app() { return m_app; }
    GraphGeometry &geometry() { return m_g; }

    // Settings of the pass
    bool printIt = false; // drawing on paper
    double tppX = 15;     // the screen's pixel size, also used on paper
    double tppY = 15;
    ScreenFrame frame; // screen only
    // Screen: only minutes in this range are drawn (the exposed part of
    // Display); the whole schedule is still walked so that every state that
    // runs along the curve comes out as in a full pass.
    std::int32_t visibleFrom = 1;
    std::int32_t visibleTo = std::numeric_limits<std::int32_t>::max();
    // The full pass of DrawSched counts the drawn band minutes and reports
    // the effectiveness progress; the repaints of exposed parts do not.
    bool countingPass = false;
    // Screen paints: per-minute figures that fall into the same screen pixel
    // column as the one before (same colour and height) are drawn once, in
    // that column. The picture is the same; a week per page draws a tenth of
    // the figures.
    // Which figures of a column are drawn depends only on the minutes of that
    // column, so a repaint starts its walks at the first minute of a column
    // and draws what the whole page draws there.
    bool coalesce = false;

    // Counters of the window (sleep minutes drawn since creation, work
    // minutes of the last work band).
    std::int32_t nSleep = 0;
    std::int32_t nWork = 0;
    // Where the time-base caption was printed on fBack (screen passes only).
    double TimeBaseCaptionX = 0;
    double TimeBaseCaptionY = 0;
    // The right-axis captions are left out (a resized window until its
    // redraw places them again).
    bool hideRightCaptions = false;
    // The texts of the effectiveness scale the last paint of fBack printed
    // left of the plot (its numbers, and its caption turned
    // upwards), in twips of fBack: the time-base selector stands clear of
    // them.
    struct ScaleText
    {
        std::string text;
        double left = 0;
        double top = 0;
        platform::Font font;
        bool turned = false;
    };
    std::vector<ScaleText> scaleTexts;

    // ---- the drawing pass's own layers --------------------------------------
    // Lead-in shading, zones, plot bottom line, criterion line; on paper the
    // frame of the graph first.
    void DrawPlotBackground(Canvas &c);
    // Ten-percent lines with their numbers and the quarter lines.
    void DrawScaleLines(const Surfaces &s);
    // The effectiveness axis caption, turned upwards, left of the plot.
    void DrawEffectivenessCaption(Canvas &c);
    // A right-axis caption, turned upwards, unless hideRightCaptions.
    void rightCaption(Canvas &c, double x, double y, const std::string &text);
    void DrawTimeGrid(Canvas &c);

    // ---- bands and curves ----------------------------------------------------
    void ShowLight(Canvas &c);
    void ShowSleep(Canvas &c);
    void ShowWork(Canvas &c);
    void ShowEffic(Canvas &c);
    void ShowLapse(const Surfaces &s);
    void ShowSlpBal(Canvas &c);

    // ---- scales, legend and time labels -------------------------------------
    void DrawScales(const Surfaces &s);
    void LabelHAxis(const Surfaces &s);

    // ---- event markers --------------------------------------------------------
    void MarkEvent(Canvas &c, std::int16_t n);
    void DrawTriangle(Canvas &c, std::int32_t m, Rgb colour, const std::string &label, bool show);
    // Event whose marker lies under (x, y) of Display; 0 when none. tw and th
    // are the width and height of "W" on Display.
    std::int16_t OnEvent(double x, double y, double tw, double th) const;
    // Kind letter and colour of an event type (its absolute value).
    static char KindLetter(int type);
    static Rgb KindColour(int type);
    // "C3": the kind's letter and the event's running number within its
    // kind, counted over events 1..n in list order.
    std::string EventLabel(std::int16_t n) const;
    // The running number within its kind of every event 1..EventCount
    // (element n for event n, 0 for one the array lacks), in one walk.
    std::vector<std::int32_t> EventNumbers() const;
    // For a screen paint: element n is true when event n's marker falls in
    // the same pixel column of canvas c as a marker drawn after it, which
    // then covers it to within a pixel. (A month on one page puts dozens of
    // markers in a column; the work is then bounded by the columns.)
    std::vector<bool> CrowdedMarkers(const Canvas &c) const;

    // ---- whole passes ---------------------------------------------------------
    // Everything that lies on Display, in the pass's order.
    void PaintDisplay(Canvas &display);
    // Everything that lies on fBack.
    void PaintBack(Canvas &back);
    // One printed page (the layout must have been made for the page).
    void PaintPage(Canvas &page, double titleY);

    // Minutes the per-minute layers visit: 1..MaxE on screen, the page on
    // paper (its last minute Dep1 + PrintSpan - 1, at most MaxE).
    std::int32_t firstVisited() const;
    std::int32_t lastVisited() const;

private:
    // The layers of a pass in their order, on Display (or the page) and on
    // s.back when given; the effectiveness caption goes on s.back.
    void PaintLayers(Canvas &display, const Surfaces &s);
    bool visible(std::int32_t m) const { return printIt || (m >= visibleFrom && m <= visibleTo); }
    // A screen repaint walks only the exposed minutes (and two either side).
    bool partial() const { return !printIt && !countingPass; }
    std::int32_t walkStart(std::int32_t first) const
    {
        return partial() ? static_cast<std::int32_t>(
                               std::max<std::int64_t>(first, std::int64_t{visibleFrom} - 2))
                         : first;
    }
    std::int32_t walkEnd(std::int32_t last) const
    {
        return partial() ? static_cast<std::int32_t>(
                               std::min<std::int64_t>(last, std::int64_t{visibleTo} + 2))
                         : last;
    }
    // An interval a repaint walking from minute `from` does not reach.
    bool outside(const IntervalRecord &iv, std::int32_t from) const
    {
        return partial() && (iv.EndMinute < from || iv.StartMinute > std::int64_t{visibleTo} + 2);
    }
    // The first minute of the pixel column that holds minute m, `back`
    // columns further left, never before `first`; x as xAtRounded when
    // rounded, else as xAt.
    std::int32_t columnStart(const Canvas &c, std::int32_t m, std::int32_t first, double scale,
                             bool rounded, int back = 0) const;
    // The first minute of the pixel column right of the one that holds
    // minute m, never after `last`.
    std::int32_t nextColumnStart(const Canvas &c, std::int32_t m, std::int32_t last, double scale,
                                 bool rounded) const;
    // x of minute m with a per-minute scale.
    double xAt(std::int32_t m, double scale) const;
    double xAtRounded(std::int32_t m, double scale) const;
    // A one-minute bar from x down: a line, or a box as wide as a minute
    // when a minute is wider than a pixel.
    void bar(Canvas &c, double x, double y1, double y2, double minuteWidth, Rgb colour);
    std::int16_t status(std::int32_t m) const;
    // The canvas's pixel column that holds x, counted from where the
    // device's columns begin (a page shown from a scroll position puts them
    // a fraction of a pixel off x = 0), and the x of a column's middle.
    long column(const Canvas &c, double x) const
    {
        return static_cast<long>(std::floor((x - pixelOrigin(c)) / c.twipsPerPixelX()));
    }
    double columnMiddle(const Canvas &c, long col) const
    {
        return pixelOrigin(c) + (static_cast<double>(col) + 0.5) * c.twipsPerPixelX();
    }
    // Where the columns of the canvas a layer walks begin, asked of the
    // canvas once for the walk (column() runs for every minute drawn, and
    // the canvas works it out from its device each time); held from a
    // layer's start to its end, and put back to what it was.
    struct WalkedCanvas
    {
        const Canvas *canvas = nullptr;
        double origin = 0;
    };
    class WalkColumns
    {
    public:
        WalkColumns(GraphPainter &p, const Canvas &c) : m_p(p), m_was(p.m_walked)
        {
            p.m_walked = {&c, c.pixelOriginX()};
        }
        ~WalkColumns() { m_p.m_walked = m_was; }
        WalkColumns(const WalkColumns &) = delete;
        WalkColumns &operator=(const WalkColumns &) = delete;

    private:
        GraphPainter &m_p;
        WalkedCanvas m_was;
    };
    double pixelOrigin(const Canvas &c) const
    {
        return &c == m_walked.canvas ? m_walked.origin : c.pixelOriginX();
    }
    // A curve point: a dot at the first minute, else a line from the last
    // point drawn (thinned to one per pixel column while coalescing).
    struct CurvePen
    {
        bool drawn = false;
        double x = 0, y = 0;
        Rgb colour = 0;
        int width = 0;
    };
    void curveTo(Canvas &c, CurvePen &pen, bool first, bool last, double px, double py, double x,
                 double y, Rgb colour);

    // Figures of the event markers' small font on one canvas, measured once.
    struct MarkMetrics
    {
        const Canvas *canvas = nullptr;
        platform::Font font;
        double hiddenHeight = 0; // "W" at 6 points in the canvas font
        double markerW = 0;      // "W" in the markers' font
        double markerH = 0;      // its height
        bool valid = false;
    };
    const MarkMetrics &markMetrics(Canvas &c);
    // Whether any pixel of the marker at minute m falls in the exposed part.
    bool markerShown(Canvas &c, std::int32_t m);
    MarkMetrics m_mark;
    // The running numbers of the pass under way (see EventNumbers); empty
    // outside a pass, when each label counts for itself.
    std::vector<std::int32_t> m_eventNumbers;
    // The markers a screen paint leaves out (see CrowdedMarkers).
    std::vector<bool> m_crowdedMarkers;
    // Widths of the time-axis labels (every repaint measures them all for
    // the crowding rule).
    double labelWidth(Canvas &c, const std::string &text);
    std::unordered_map<std::string, double> m_labelWidths;
    platform::Font m_labelFont;
    double m_labelTpp = 0;

    WalkedCanvas m_walked;
    long m_barColumn = std::numeric_limits<long>::min();
    Rgb m_barColour = 0;
    double m_barY1 = 0, m_barY2 = 0;

    Schedule &m_s;
    AppState &m_app;
    GraphGeometry &m_g;
};

} // namespace quav::view
