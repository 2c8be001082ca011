/*
 * Draws a schedule as a framed table over numbered pages and drives the print command around it.
 * PrintTimeline prepares the store, shows the two dialogs and draws each copy with a
 * TimelinePrinter of its own, so no position or count carries over. run measures the font and sets
 * the page limits before it draws, then calls row for each step; a row that fills the page calls
 * footer and newPage, which draws frame and headings again. EpochToDate leaves a minute's clocks
 * in the application state, so it has to run before those fields are read.
 */
#include "core/TimelinePrint.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PrinterDialog.h"
#include "core/Schedule.h"
#include "core/TimelineStore.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quav {

const char *const TimelineCredit = "for planning use only";

namespace {

using platform::Canvas;
using platform::Rgb;
using platform::rgb;

constexpr double Inch = 1440; // the canvas counts in twips
constexpr Rgb FrameColour = rgb(168, 168, 168);
constexpr Rgb BandColour = rgb(239, 239, 255);
constexpr Rgb Black = rgb(0, 0, 0);
constexpr Rgb White = rgb(255, 255, 255);
constexpr Rgb EffGreen = rgb(192, 255, 128);
constexpr Rgb EffYellow = rgb(255, 255, 128);
constexpr Rgb EffRed = rgb(255, 192, 192);
// Positions are sums of line heights; a hair's tolerance keeps a sum that
// lands on a limit from being taken as just short of it.
constexpr double Tolerance = 1e-6;

// State for drawing one copy. run appends to m_events and nothing resets the counters, so an
// object serves for a single run. Schedule, application state and job are held by reference and
// must outlive it.
class TimelinePrinter
{
public:
    TimelinePrinter(Schedule &doc, platform::PrintJob &job)
        : m_doc(doc)
        , m_app(doc.app())
        , m_store(doc.app().Timeline)
        , m_job(job)
        , m_zones(doc)
    {}

    void run();

private:
    struct Column
    {
        int index = 0;
        double left = 0;
        double right = 0;
    };

    Canvas &canvas() { return m_job.canvas(); }
    // Text at a point; the position does not move to a next line.
    void printAt(double x, double y, const std::string &text);
    void frame();
    void rule();
    void headings();
    void footer();
    void newPage();
    void row(std::int32_t m);
    std::string spanText(std::int32_t m);
    std::string eventsIn(std::int32_t first, std::int32_t last);

    Schedule &m_doc;
    AppState &m_app;
    const TimelineStore &m_store;
    platform::PrintJob &m_job;
    // A row's times for every row of the printout: the events stay as they are.
    const Schedule::ZonesKept m_zones;

    double m_width = 0;  // W
    double m_height = 0; // H
    double m_left = 0.5 * Inch;
    double m_top = 0.5 * Inch;
    double m_right = 0;
    double m_bottom = 0;
    // Once m_y reaches this limit after a row, the page is closed; it lies above m_bottom to leave
    // room for the footer.
    double m_break = 0;
    double L = 0; // line height
    double D = 0; // digit width
    double m_y = 0;
    std::string m_suffix;
    std::string m_title;
    std::vector<Column> m_columns;
    // Counts on over page breaks, so the rhythm of bands and rules does not restart with a page.
    int m_rows = 0;
    int m_page = 0;
    int m_owed = 0;
    std::int32_t m_dep1 = FirstMinute;
    std::int32_t m_maxE = 0;
    // Events in minute order, and the first one a later row may hold.
    std::vector<std::pair<std::int32_t, long>> m_events;
    std::size_t m_nextEvent = 0;
};

void TimelinePrinter::printAt(double x, double y, const std::string &text)
{
    Canvas &c = canvas();
    c.currentX = x;
    c.currentY = y;
    c.print(text);
    c.currentX = x + c.textWidth(text);
    c.currentY = y;
}

void TimelinePrinter::frame()
{
    canvas().box(m_left, m_top - L / 2, m_right, m_bottom, FrameColour, false);
}

void TimelinePrinter::rule()
{
    canvas().line(m_left, m_y, m_right, m_y, FrameColour);
}

// Lays the selected columns side by side from the left margin; an unselected one takes no room.
// With Date (10) and Base (6) alone, Date spans 0 to 10 digit widths and Base 10 to 16. row places
// its cells by m_columns, so this has to run first.
void TimelinePrinter::headings()
{
    Canvas &c = canvas();
    m_columns.clear();
    double x = m_left;
    for (int i = 0; i < TimelineColumnCount; ++i) {
        if (!m_store.Column[static_cast<std::size_t>(i)])
            continue;
        const TimelineColumn &def = TimelineColumns[static_cast<std::size_t>(i)];
        Column col;
        col.index = i;
        col.left = x;
        x += D * def.width;
        col.right = x;
        m_columns.push_back(col);
        printAt(col.left + (col.right - col.left) / 2 - c.textWidth(def.heading) / 2, m_y,
                def.heading);
    }
    m_y += L;
    rule();
    // A band cut at the foot of the last page goes on under these headings.
    if (m_owed > 0 && m_store.Colors)
        c.box(m_left, m_y, m_right, m_y + m_owed * L, BandColour, true);
    m_owed = 0;
}

void TimelinePrinter::footer()
{
    Canvas &c = canvas();
    const std::string text =
        "QUAV V " + m_app.VersionText + " Mission Timeline -- " + TimelineCredit;
    // Set before textWidth is asked, so the text is centred by its italic width, and cleared again
    // for the next page.
    c.font.italic = true;
    printAt(m_left + (m_right - m_left) / 2 - c.textWidth(text) / 2, m_bottom - 1.2 * L, text);
    c.font.italic = false;
}

void TimelinePrinter::newPage()
{
    m_job.newPage();
    frame();
    ++m_page;
    if (m_page == 1)
        ++m_page; // the first page carries no number; the next one is page 2
    printAt(m_left, m_top, "Mission: " + m_title);
    const std::string number = "Page " + std::to_string(m_page);
    printAt(m_width - Inch - canvas().textWidth(number), m_top, number);
    m_y = m_top + 2 * L; // the line and an empty one
    headings();
}

std::string TimelinePrinter::spanText(std::int32_t m)
{
    std::int32_t at = m;
    m_doc.EpochToDate(at);
    const DateTime base = m_app.BaseDateTime;
    return FormatDateTime(base, "Short Date") + " " + FormatDateTime(base, "HHmm") +
           m_doc.GetDST(m);
}

// Relies on rows coming in rising order: m_nextEvent moves forward past events before first and
// never back. Rows at minutes 0 and 30 cover 0 to 29 and 30 to 59, so an event at minute 30 is
// listed in the second alone.
std::string TimelinePrinter::eventsIn(std::int32_t first, std::int32_t last)
{
    std::string text;
    while (m_nextEvent < m_events.size() && m_events[m_nextEvent].first < first)
        ++m_nextEvent;
    for (std::size_t k = m_nextEvent; k < m_events.size() && m_events[k].first <= last; ++k) {
        const EventRecord &e = m_doc.Events[m_events[k].second];
        std::int32_t at = e.MinuteIndex;
        const DateTime when = m_doc.EpochToDate(at);
        if (!text.empty())
            text += "; ";
        text += FormatDateTime(when, "Short Time") + m_doc.GetDST(e.MinuteIndex) + m_suffix + " " +
                Trim(e.Description.text());
    }
    return text;
}

// Sum of a per-minute array over first..last, skipping minutes it lacks.
template <typename T, typename F>
double sumOver(const VbArray<T> &values, std::int32_t first, std::int32_t last, F weight)
{
    // Clamping both ends to the array's bounds keeps the pointer walk below inside its storage; a
    // range wholly outside leaves hi below lo and sums to 0.
    const long lo = std::max<long>(first, values.lower());
    const long hi = std::min<long>(last, values.upper());
    if (hi < lo)
        return 0;
    const T *p = values.data().data() + (lo - values.lower());
    double sum = 0;
    for (long i = lo; i <= hi; ++i)
        sum += weight(*p++);
    return sum;
}

void TimelinePrinter::row(std::int32_t m)
{
    Canvas &c = canvas();
    std::int32_t at = m;
    m_doc.EpochToDate(at);
    // Copied before the columns are drawn, because eventsIn calls EpochToDate for other minutes.
    const DateTime base = m_app.BaseDateTime;
    const DateTime zulu = m_app.ZuluDateTime;
    const DateTime local = m_app.LocalDateTime;

    ++m_rows;
    if ((m_rows - 1) % 8 == 0 && m_store.Colors) {
        // Bands lie behind rows 1-4, 9-12, ...; the lines that do not fit
        // above the page break are owed to the next page.
        double bandBottom = m_y + 4 * L;
        // Example: with m_y 1.5 lines above the break, the full band would end 2.5 lines below it.
        // Two lines are taken off, leaving the two rows that still start above the break, and
        // m_owed becomes 2.
        while (bandBottom >= m_break + L - Tolerance) {
            bandBottom -= L;
            ++m_owed;
        }
        c.box(m_left, m_y, m_right, bandBottom, BandColour, true);
    }

    // The row stands for minutes m..m+R-1; minutes past the schedule's end
    // do not exist, so a last row that reaches beyond it averages the
    // minutes it has.
    const std::int32_t step = m_store.Step();
    const std::int32_t rowLast = m + step - 1;
    const std::int32_t last = std::min(rowLast, m_maxE);
    // Divisor for the averages: a 60-minute row with 20 minutes left in the schedule divides by
    // 20. The lower bound of 1 avoids division by zero when the row starts past m_maxE.
    const double minutes = std::max(1, last - m + 1);

    for (const Column &col : m_columns) {
        std::string text;
        bool centred = true;
        Rgb box = 0;
        bool boxed = false;
        switch (col.index) {
        case TimelineCol::DayNumber:
            // Integer division counts days from 0 at the first shown minute: a row 1410 minutes
            // later gives 1411 / 1440 = 0, one 1440 minutes later gives 1441 / 1440 = 1.
            text = std::to_string((static_cast<long>(m) - m_dep1 + 1) / 1440);
            break;
        case TimelineCol::Date:
            text = FormatDateTime(local, "Short Date") + m_doc.GetDST(m);
            break;
        case TimelineCol::BaseTime:
            // The base clock keeps the daylight-saving state of the start.
            text = FormatDateTime(base, "Short Time") + m_doc.GetDST(FirstMinute);
            break;
        case TimelineCol::LocalTime:
            text = FormatDateTime(local, "Short Time") + m_doc.GetDST(m);
            break;
        case TimelineCol::ZuluTime:
            text = FormatDateTime(zulu, "Short Time");
            break;
        case TimelineCol::Effectiveness: {
            const double e = sumOver(m_doc.Effectiveness, m, last,
                                     [](float v) { return static_cast<double>(v); }) /
                             minutes;
            text = FormatNumber(e, "0.00");
            boxed = true;
            // The limits are compared with the unrounded mean, and each belongs to the better
            // colour: with limits of 90 and 70, a mean of 90 is green, 70 is yellow and 69.9 is
            // red.
            if (e < m_app.GreenMinimum && e >= m_app.YellowMinimum)
                box = EffYellow;
            else if (e < m_app.YellowMinimum)
                box = EffRed;
            else
                box = EffGreen;
            break;
        }
        case TimelineCol::LatLon:
            text = m_doc.GetLatLon(m);
            break;
        case TimelineCol::Illumination: {
            // A minute counts 1 with both flags, 0.5 with Light alone and 0 otherwise, even with
            // Daylight alone. Ten minutes of each in a 30-minute row make 15 / 30 = 0.50.
            const double i = sumOver(m_doc.Status, m, last,
                                     [](std::int16_t f) {
                                         const int lit = f & (Flag::Light | Flag::Daylight);
                                         if (lit == (Flag::Light | Flag::Daylight))
                                             return 1.0;
                                         return lit == Flag::Light ? 0.5 : 0.0;
                                     }) /
                             minutes;
            text = FormatNumber(i, "0.00");
            boxed = true;
            // The exact comparisons work because 0, 0.5 and 1 add up without rounding: white needs
            // every minute at 1, grey every minute at 0.
            box = i == 0   ? static_cast<Rgb>(m_app.ColourGrey)
                  : i == 1 ? White
                           : static_cast<Rgb>(m_app.ColourLightGrey);
            break;
        }
        case TimelineCol::Sleep:
            text = FormatNumber(
                sumOver(m_doc.Status, m, last,
                        [](std::int16_t f) { return (f & Flag::Asleep) ? 1.0 : 0.0; }) /
                    minutes,
                "0.00");
            break;
        case TimelineCol::Work:
            text =
                FormatNumber(sumOver(m_doc.Status, m, last,
                                     [](std::int16_t f) { return (f & Flag::Work) ? 1.0 : 0.0; }) /
                                 minutes,
                             "0.00");
            break;
        case TimelineCol::Events:
            // Takes rowLast, not last, so an event after the schedule's final minute but within
            // the row is still listed.
            text = eventsIn(m, rowLast);
            centred = false;
            break;
        default:
            break;
        }
        // The fill goes down before the text, which it would otherwise cover.
        if (boxed && m_store.Colors)
            c.box(col.left, m_y, col.right, m_y + c.textHeight("X"), box, true);
        if (text.empty())
            continue;
        const double x =
            centred ? col.left + (col.right - col.left) / 2 - c.textWidth(text) / 2 : col.left;
        printAt(x, m_y, text);
    }
    m_y += L;
    if (m_rows % 4 == 0)
        rule();
    if (m_y >= m_break - Tolerance) {
        footer();
        newPage();
    }
}

void TimelinePrinter::run()
{
    Canvas &c = canvas();
    if (m_app.TimeBase == 2)
        m_suffix = std::string(1, 'z');
    c.font = platform::Font{}; // Arial, 8 points, upright
    c.foreColor = Black;
    // Measured after the font is set, since line positions and column widths are built from L and
    // D.
    L = c.textHeight("X");
    D = c.textWidth("0");
    m_maxE = m_doc.MaxE;
    m_dep1 = m_doc.view().FirstShownMinute();

    const long eventCount = std::min<long>(m_doc.Header.EventCount, m_doc.Events.upper());
    // Index n is event n, counted from 1. An index outside the schedule throws, which
    // PrintTimeline turns into a message.
    auto eventMinute = [&](int index) -> std::int32_t {
        if (index < 1 || index > eventCount)
            throw std::runtime_error("the chosen event is no longer in the schedule");
        return m_doc.Events[index].MinuteIndex;
    };
    // Choice 0 means no event: the span then starts at the first shown minute, or ends at the
    // schedule's last.
    const std::int32_t S = m_store.StartIndex == 0 ? m_dep1 : eventMinute(m_store.StartIndex);
    const std::int32_t E = m_store.EndIndex == 0 ? m_maxE : eventMinute(m_store.EndIndex);
    const std::string startText = spanText(S);
    const std::string endText = spanText(E);

    const std::int32_t R = m_store.Step();
    // For 8.5 by 11 inches the page is 12240 by 15840 twips; the frame ends at 11232 and 14832,
    // and rows stop at 14400, 432 twips above the frame's foot.
    m_width = Val(m_store.Width) * Inch;
    m_height = Val(m_store.Height) * Inch;
    m_title = m_store.MissionTitle;
    m_right = m_width - 0.7 * Inch;
    m_bottom = m_height - 0.7 * Inch;
    m_break = m_height - Inch;

    for (long i = 1; i <= eventCount; ++i)
        m_events.emplace_back(m_doc.Events[i].MinuteIndex, i);
    // eventsIn needs minute order; the stable sort keeps events of the same minute in schedule
    // order.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    frame();
    printAt(m_left + D, m_top, "Base: " + m_store.Base);
    printAt(m_left + 2.5 * Inch, m_top, "Start: " + m_store.StartEvent() + " " + startText);
    m_y = m_top + L;
    printAt(m_left + D, m_y, "Mission: " + m_title);
    printAt(m_left + 2.5 * Inch, m_y, "End: " + m_store.EndEvent() + " " + endText);
    m_y += L;
    m_y += L / 2;
    rule();
    headings();

    // A 64-bit counter lets the last m += R pass E without overflow; inside the loop m never
    // exceeds E, so the cast loses nothing. A start after the end prints no rows.
    for (std::int64_t m = S; m <= E; m += R)
        row(static_cast<std::int32_t>(m));
    footer();
}

} // namespace

void PrintTL(Schedule &doc, platform::PrintJob &job)
{
    TimelinePrinter(doc, job).run();
}

void PrintTimeline(Schedule &doc, TimelineDialog &dialog)
{
    AppState &app = doc.app();
    TimelineStore &store = app.Timeline;
    // Cleared before the count is tested, so a refused schedule leaves no entries from the last
    // printout.
    store.ClearEventLists();
    if (doc.Header.EventCount < 2) {
        app.ui.message("The schedule must have at least two waypoints to print a timeline");
        return;
    }
    store.Prepare(app, doc.Header, doc.Events);
    dialog.ShowModal(store);
    if (store.Cancelled)
        return;
    const platform::PrinterChoice choice = ShowPrinter(app, {"timeline", doc.FileSpec});
    if (!choice.accepted)
        return;
    // One job takes all copies. On failure it is abandoned and the function returns, so
    // EndPrintJob is not reached.
    try {
        PrintCopies(*choice.job, choice.copies, [&] { PrintTL(doc, *choice.job); });
    } catch (const std::exception &e) {
        choice.job->abandon();
        app.ui.message(std::string("Error printing the mission timeline: ") + e.what());
        return;
    }
    EndPrintJob(app, *choice.job);
}

} // namespace quav
