/*
 * Turns the active schedule into text grids for work, wake and sleep intervals, a summary and the
 * events, and writes a grid out as delimited text. Load drives it: it stores the members and zones
 * that the time texts depend on, computes the figures, then fills the grids. The interval grids
 * come before the summary because they also leave behind the averages it shows. Times pass through
 * EpToDisplayDate and get their suffix from GetTimeType, both following the application's time
 * base.
 */
#include "core/StatsBook.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/MinuteClock.h"

#include <cstdlib>

namespace quav {

namespace {

// The day name ("ddd"), short date and short time of a date-time, from one
// split of it: the grids show these three for every time.
struct DayDateTime
{
    std::string day, date, time;
};

DayDateTime splitTexts(DateTime t)
{
    static const char *const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const DateParts p = SplitDateTime(t);
    // Keeps the last two digits with a leading zero: 7 gives "07".
    auto two = [](int v) {
        const char s[2] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
        return std::string(s, 2);
    };
    DayDateTime out;
    // The weekday counts from 1 for Sunday, so 7 picks "Sat".
    out.day = names[(p.weekday - 1) % 7];
    out.date = two(p.month) + "/" + two(p.day) + "/" + std::to_string(p.year);
    out.time = two(p.hour) + ":" + two(p.minute);
    return out;
}

constexpr CellLook HeadingCentre{CellShade::Heading, CellAlign::Center};
constexpr CellLook HeadingRight{CellShade::Heading, CellAlign::Right};
constexpr CellLook WindowCell{CellShade::Window, CellAlign::Left};

} // namespace

// Gathers the clock inputs afresh from the active schedule on each call and picks the clock of the
// current time base. Load must have set m_members and m_zones first.
DateTime StatsBook::EpToDisplayDate(std::int32_t m) const
{
    MinuteClockSource source;
    source.startDate = m_app.ActiveHeader.StartDate;
    source.zuluHours = m_members.ZDelta;
    source.homeHours = m_members.ZDelta;
    source.status = &m_app.ActiveStatus;
    source.events = &m_app.ActiveEvents;
    source.eventCount = m_app.ActiveHeader.EventCount;
    source.zones = &m_zones;
    return ClockOfTimeBase(ClocksAt(source, m), m_app.TimeBase);
}

// The suffix put behind dates and times. Time base 0 tests the first minute whatever m is, so its
// rows all agree; time base 1 tests m itself, so the mark can change from row to row.
std::string StatsBook::GetTimeType(std::int32_t m) const
{
    switch (m_app.TimeBase) {
    case 0:
        return DstAt(&m_app.ActiveStatus, FirstMinute) ? "+" : "";
    case 1:
        return DstAt(&m_app.ActiveStatus, m) ? "+" : "";
    case 2:
        return "z";
    default:
        return {};
    }
}

void StatsBook::clearAll()
{
    // The averages must be reset along with the grids: intervalGrid returns early for a kind
    // without intervals, and the summary would otherwise show those of the previous schedule.
    work = wake = sleep = KindFigures{};
    WorkStats.clear();
    WakeStats.clear();
    SleepStats.clear();
    AllStats.clear();
    EventTable.clear();
}

void StatsBook::Load(const StatsMembers &members)
{
    m_members = members;
    // Needed before any grid is filled, since EpToDisplayDate points the clock source at these
    // zones.
    m_zones = WaypointZones(&m_app.ActiveEvents, m_app.ActiveHeader.EventCount);
    clearAll();
    try {
        StatsInput in{m_app.ActiveStatus, m_app.ActiveEffectiveness, m_app.ActiveReservoir,
                      m_app.CriterionLine, members.MaxE};
        figures.LoadEm(in);
    } catch (...) {
        // Drops half-computed figures before the caller sees the exception. The grids were already
        // cleared, so nothing of the earlier schedule remains either.
        figures = StatsFigures{};
        throw;
    }
    intervalGrid(WorkStats, StatsKind::Work, work);
    intervalGrid(WakeStats, StatsKind::Wake, wake);
    intervalGrid(SleepStats, StatsKind::Sleep, sleep);
    summaryGrid();
    eventsGrid();
}

// The pointer refers to the book's own table, whose contents the next Load replaces. Names are
// matched exactly, and an unknown one gives null.
const CellTable *StatsBook::grid(const std::string &tab) const
{
    if (tab == "Work")
        return &WorkStats;
    if (tab == "Wake")
        return &WakeStats;
    if (tab == "Sleep")
        return &SleepStats;
    if (tab == "Summary")
        return &AllStats;
    if (tab == "Events")
        return &EventTable;
    return nullptr;
}

void StatsBook::intervalGrid(CellTable &grid, StatsKind kind, KindFigures &fig)
{
    const std::vector<IntervalRecord> &list = figures.intervals(kind);
    const int n = static_cast<int>(list.size());
    // Leaves the grid cleared and also keeps the averages below from dividing by zero.
    if (n == 0)
        return;
    const bool reservoir = m_app.RightAxisCurve == 3;
    const int cols = reservoir ? 10 : 9;
    // Two heading rows, one row per interval and one row of means: 4 intervals give rows 0 to 6,
    // with the data in 2 to 5.
    grid.reset(n + 3, cols, 2);
    grid.mergeRow(0);
    grid.mergeRow(1);
    // The group names are repeated in each column they cover; StatsDataText relies on that to
    // write each only once.
    static const char *const top[] = {"Start", "Start", "Start", "End",   "End",
                                      "End",   "Stats", "Stats", "Stats", "Stats"};
    static const char *const second[] = {"Day",  "Date", "Time", "Day",  "Date",
                                         "Time", "Dur",  "Eff",  "%BCL", "Slp Res"};
    for (int c = 0; c < cols; ++c) {
        grid.set(0, c, top[c]);
        grid.set(1, c, second[c]);
        grid.setLook(0, c, HeadingCentre);
        grid.setLook(1, c, HeadingCentre);
        grid.setColumnTemplate(c, c == 1 || c == 4 ? "XX:XX:X" : c >= 7 ? "XXXXX" : "XXXX");
    }

    // Fills three neighbouring cells from col on; the suffix goes on the date and the time but not
    // on the day name.
    auto when = [this, &grid](int row, int col, std::int32_t m) {
        DayDateTime t = splitTexts(EpToDisplayDate(m));
        const std::string suffix = GetTimeType(m);
        grid.set(row, col, std::move(t.day));
        grid.set(row, col + 1, t.date + suffix);
        grid.set(row, col + 2, t.time + suffix);
    };

    std::int64_t sumDur = 0;
    double sumEff = 0, sumBCL = 0, sumRes = 0;
    for (int i = 1; i <= n; ++i) {
        const IntervalRecord &r = list[static_cast<std::size_t>(i - 1)];
        const int row = i + 1;
        // EndMinute is the last minute inside the interval, so the end shown is the one after it:
        // 539 shows as 540. A wake interval is held to MaxE, so one ending at MaxE does not show a
        // time beyond it. The duration comes from the record and is not affected.
        std::int32_t endMinute = r.EndMinute + 1;
        if (kind == StatsKind::Wake && endMinute > m_members.MaxE)
            endMinute = m_members.MaxE;
        when(row, 0, r.StartMinute);
        when(row, 3, endMinute);
        const std::int32_t d = StatsFigures::Duration(r);
        // 30 minutes below the criterion in an interval of 120 give 25.00.
        const double pct = static_cast<double>(r.BelowCriterion) * 100.0 / d;
        sumDur += d;
        grid.set(row, 6, FormatNumber(d, "0"));
        grid.set(row, 7, FormatNumber(r.MeanEffectiveness, "0.00"));
        grid.set(row, 8, FormatNumber(pct, "0.00"));
        if (reservoir)
            grid.set(row, 9, FormatNumber(r.MeanReservoir, "0.00"));
        // Weighted by duration, so long intervals count for more: 60 minutes at 90 and 180 minutes
        // at 70 average (5400 + 12600) / 240 = 75, not 80.
        sumEff += d * static_cast<double>(r.MeanEffectiveness);
        sumBCL += pct * d;
        sumRes += d * static_cast<double>(r.MeanReservoir);
    }
    // Kept unrounded, as summaryGrid formats AvgEff and AvgRes again for its own cells.
    fig.AvgEff = sumEff / static_cast<double>(sumDur);
    fig.AvgBCL = sumBCL / static_cast<double>(sumDur);
    fig.AvgRes = sumRes / static_cast<double>(sumDur);
    // Unlike the three averages above, this is a plain mean over the number of intervals.
    fig.MeanDur = static_cast<double>(sumDur) / n;

    const int last = n + 2;
    grid.set(last, 6, FormatNumber(fig.MeanDur, "0.00"));
    grid.set(last, 7, FormatNumber(fig.AvgEff, "0.00"));
    grid.set(last, 8, FormatNumber(fig.AvgBCL, "0.00"));
    if (reservoir)
        grid.set(last, 9, FormatNumber(fig.AvgRes, "0.00"));
}

// Columns 0 and 1 describe the whole schedule, columns 2 to 5 the intervals by kind. It must run
// after the three intervalGrid calls, whose averages fill the last rows.
void StatsBook::summaryGrid()
{
    CellTable &g = AllStats;
    const bool reservoir = m_app.RightAxisCurve == 3;
    const int rows = reservoir ? 10 : 9;
    g.reset(rows, 6, 0);
    g.mergeRow(0);
    g.mergeRow(1);
    for (int r = 0; r < rows; ++r) {
        g.setLook(r, 0, HeadingRight);
        g.setLook(r, 2, HeadingRight);
    }
    g.setLook(0, 0, HeadingCentre);
    g.setLook(0, 2, HeadingCentre);
    for (int c = 3; c <= 5; ++c)
        g.setLook(1, c, HeadingCentre);
    // The left block is two rows shorter than the right one: with the reservoir it ends at row 7
    // of 0 to 9, without it at row 6 of 0 to 8. The unused cells lose the heading look set above,
    // so this has to come after that loop.
    for (int r : {rows - 1, rows - 2})
        for (int c : {0, 1})
            g.setLook(r, c, WindowCell);

    const StatsMembers &m = m_members;
    g.set(0, 0, "Entire schedule");
    g.set(0, 1, "Entire schedule");
    for (int c = 2; c <= 5; ++c)
        g.set(0, c, "Intervals");
    g.set(1, 0, "Total Days");
    g.set(1, 1, FormatNumber(m.nDays, "0"));
    g.set(1, 3, "Work");
    g.set(1, 4, "Wake");
    g.set(1, 5, "Sleep");
    const std::string startSuffix = GetTimeType(FirstMinute);
    g.set(2, 0, "First");
    g.set(2, 1, FormatDateTime(m.Date0, "Short Date") + startSuffix);
    g.set(3, 0, "Last");
    // The last day itself, not the one after it: 3 days add 2 x 1440 = 2880 minutes.
    g.set(3, 1,
          FormatDateTime(AddMinutes(m.Date0, (m.nDays - 1) * 1440.0), "Short Date") + startSuffix);
    g.set(4, 0, "Average Sleep per Day");
    g.set(5, 0, "Average Work per Day");
    g.set(6, 0, "Average Effectiveness");
    if (reservoir)
        g.set(7, 0, "Average Reservoir");
    // A schedule always has days; without any the per-day cells stay empty
    // rather than show a division by zero.
    if (m.nDays > 0) {
        const double days = m.nDays;
        const double dayMinutes = days * 1440.0;
        // Minutes per day: 1440 minutes of sleep over 3 days show as 480.
        g.set(4, 1, FormatNumber(figures.SleepMinutes / days, "0"));
        g.set(5, 1, FormatNumber(figures.WorkMinutes / days, "0"));
        g.set(6, 1, FormatNumber(figures.EffectivenessSum / dayMinutes, "0.00"));
        if (reservoir)
            g.set(7, 1, FormatNumber(figures.ReservoirSum / dayMinutes, "0.00"));
    }
    static const char *const labels[] = {"N",        "Mean",    "Median",    "SD",
                                         "Shortest", "Longest", "Avg. Eff.", "Avg. Res."};
    // The eighth label belongs to the reservoir row, which exists only when that curve is chosen.
    for (int i = 0; i < (reservoir ? 8 : 7); ++i)
        g.set(2 + i, 2, labels[i]);

    const struct
    {
        StatsKind kind;
        const KindFigures &fig;
    } columns[] = {{StatsKind::Work, work}, {StatsKind::Wake, wake}, {StatsKind::Sleep, sleep}};
    int c = 3;
    for (const auto &col : columns) {
        // The duration measures come from the figures, while the averages in the last rows were
        // left by intervalGrid.
        const DurationMeasures d = figures.GetStats(col.kind);
        g.set(2, c, FormatNumber(d.N, "0"));
        g.set(3, c, FormatNumber(d.mean, "0.0"));
        g.set(4, c, FormatNumber(d.median, "0.0"));
        g.set(5, c, FormatNumber(d.SD, "0.0"));
        g.set(6, c, FormatNumber(d.shortest, "0"));
        g.set(7, c, FormatNumber(d.longest, "0"));
        g.set(8, c, FormatNumber(col.fig.AvgEff, "0.00"));
        if (reservoir)
            g.set(9, c, FormatNumber(col.fig.AvgRes, "0.00"));
        ++c;
    }
}

void StatsBook::eventsGrid()
{
    // The smaller of the stored count and the array's upper bound, so a count larger than the
    // array cannot add rows; a negative result is raised to 0 and gives no grid.
    const long available = std::min<long>(m_members.nEvents, m_app.ActiveEvents.upper());
    const int n = static_cast<int>(std::max<long>(0, available));
    if (n == 0)
        return;
    CellTable &g = EventTable;
    g.reset(n + 1, 8, 1);
    static const char *const heads[] = {"Day", "Date", "Time", "Eff.",
                                        "Lat", "Lon",  "Type", "Description"};
    for (int c = 0; c < 8; ++c) {
        g.set(0, c, heads[c]);
        g.setLook(0, c, CellLook{CellShade::Heading, CellAlign::Left});
    }
    for (int i = 1; i <= n; ++i) {
        // A missing record leaves its row blank, so that row i still stands for event i.
        if (!m_app.ActiveEvents.contains(i))
            continue;
        const EventRecord &e = m_app.ActiveEvents[i];
        DayDateTime t = splitTexts(EpToDisplayDate(e.MinuteIndex));
        const std::string suffix = GetTimeType(e.MinuteIndex);
        g.set(i, 0, std::move(t.day));
        g.set(i, 1, t.date + suffix);
        g.set(i, 2, t.time + suffix);
        // An event at a minute without an effectiveness value keeps an empty cell.
        if (m_app.ActiveEffectiveness.contains(e.MinuteIndex))
            g.set(i, 3, FormatNumber(m_app.ActiveEffectiveness[e.MinuteIndex], "0.00"));
        g.set(i, 4, PublicStuff::DegreesMinutesText(e.Lat, true));
        g.set(i, 5, PublicStuff::DegreesMinutesText(e.Lon, false));
        // The sign is ignored, so -2 and 2 show the same name; a kind above 3 has no name here and
        // leaves the cell empty.
        const int kind = std::abs(e.EventType);
        if (kind <= 3)
            g.set(i, 6, m_app.EventKindNames[static_cast<std::size_t>(kind)]);
        // The description as stored, padding included; a never-written field
        // reads as blanks.
        std::string description = e.Description.raw();
        for (char &ch : description)
            if (ch == '\0')
                ch = ' ';
        g.set(i, 7, description);
    }
}

std::string StatsDataText(const CellTable &grid, const std::string &schedName,
                          const std::string &tab, char separator, bool quoteFields)
{
    std::string out;
    out.reserve(
        static_cast<std::size_t>(grid.rows()) * static_cast<std::size_t>(grid.columns()) * 8 + 64);
    // The title line is always split by a tab and never quoted, whatever separator the rows use.
    out += schedName;
    out += '\t';
    out += tab;
    out += "\r\n";
    auto field = [&](const std::string &text) {
        // Only text that would break the row layout is quoted, and quotes inside it are doubled:
        // a"b becomes "a""b".
        const bool quote =
            quoteFields &&
            text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos;
        if (!quote) {
            out += text;
            return;
        }
        out += '"';
        for (char ch : text) {
            if (ch == '"')
                out += '"';
            out += ch;
        }
        out += '"';
    };
    for (int r = 0; r < grid.rows(); ++r) {
        std::string before;
        for (int c = 0; c < grid.columns(); ++c) {
            const std::string text = Trim(grid.text(r, c));
            // In the heading row a name equal to its left neighbour is written as an empty field,
            // so Start, Start, Start becomes Start and two empty fields. Comparing with the cell's
            // text, not with what was written, keeps the third one empty too. Other rows keep
            // repeated values.
            if (r == 0 && text == before)
                field({});
            else
                field(text);
            before = text;
            out += c + 1 < grid.columns() ? std::string(1, separator) : std::string("\r\n");
        }
    }
    return out;
}

} // namespace quav
