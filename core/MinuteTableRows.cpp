/*
 * Cuts a schedule into rows of equal length and gives the text and colour of their cells, beside a
 * list of header and event lines. Fill comes first: it counts flags, means and events once per
 * row, while clocks, dates and positions are worked out from the schedule when a cell is asked
 * for, so the schedule must outlive its use here. Texts set by setText lie over the computed ones
 * in m_typed. Once the Sleep and Work texts have been written into the flags, sharesWritten
 * recounts their rows and drops those texts.
 */
#include "core/MinuteTableRows.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EventKinds.h"
#include "core/Locations.h"
#include "core/MinuteClock.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace quav {

namespace {

// Made anew for a conversion, which costs little as it holds numbers and pointers. It points into
// the schedule and the waypoint index, so both must stay alive while it is used.
MinuteClockSource ClockSource(const Schedule &doc, const WaypointZones &zones)
{
    MinuteClockSource source;
    source.startDate = doc.Header.StartDate;
    source.zuluHours = doc.ZDelta;
    source.homeHours = Schedule::ZuluHours(doc.Header.ZuluDelta);
    source.status = &doc.Status;
    source.events = &doc.Events;
    source.eventCount = doc.Header.EventCount;
    source.zones = &zones;
    return source;
}

// The mark after a date or clock time in the time base in force: the base
// clock carries the mark of the schedule's first minute, the local clock that
// of its own minute, the Zulu clock "z", mission time none.
std::string TimeBaseMark(const Schedule &doc, std::int16_t timeBase, std::int32_t m)
{
    switch (timeBase) {
    case 0:
        return DstAt(&doc.Status, FirstMinute) ? "+" : "";
    case 1:
        return DstAt(&doc.Status, m) ? "+" : "";
    case 2:
        return "z";
    default:
        return {};
    }
}

// A value of zero or more gets a blank where a minus sign would stand, which also parts it from
// the word before it in the event lines.
std::string SignedNumberText(float value)
{
    return (value >= 0 ? " " : "") + GeneralText(value);
}

// The colour of a cell in a row that holds events. Greys and tints go one step darker and a cell
// without a colour becomes light grey, but the effectiveness colours stay, so their meaning is not
// blurred.
std::uint32_t Darken(std::optional<std::uint32_t> colour)
{
    if (!colour || *colour == MinuteTableRows::White)
        return MinuteTableRows::LightGrey;
    switch (*colour) {
    case MinuteTableRows::Grey:
        return MinuteTableRows::DarkGrey;
    case MinuteTableRows::LightGrey:
        return MinuteTableRows::Grey;
    case MinuteTableRows::EvenTint:
        return MinuteTableRows::EvenTintDark;
    case MinuteTableRows::OddTint:
        return MinuteTableRows::OddTintDark;
    default:
        return *colour;
    }
}

// The header's count is held to the array's upper bound, so a count larger than the array cannot
// lead to a read past its end. An empty array is answered before its bound is asked for.
long EventLimit(const Schedule &doc)
{
    if (doc.Events.empty())
        return 0;
    return std::min<long>(doc.Header.EventCount, doc.Events.upper());
}

std::string scheduleNameLine(const Schedule &doc)
{
    return "Schedule name: " + RTrim(doc.Header.Name.text());
}

} // namespace

// A version below 0 gets the default layout. Version 0 shares the nine columns with the later
// ones, but its light and position cells stay blank because computedCell asks for a version above
// 0.
MinuteTableLayout MinuteTableLayout::For(std::int16_t version)
{
    if (version < 0)
        return {};
    MinuteTableLayout l;
    l.columns = 9;
    l.ZTimeCol = 3;
    l.LatLonCol = 4;
    l.LightCol = 5;
    l.EffectCol = 6;
    l.SleepCol = 7;
    l.WorkCol = 8;
    return l;
}

// Starts over from the schedule: typed texts not yet written back are lost. Time base, version and
// colour limits are copied, so a later change to them shows after the next Fill.
void MinuteTableRows::Fill(const Schedule &doc, AppState &app, int rowMinutes)
{
    m_doc = &doc;
    m_rowMinutes = rowMinutes > 0 ? rowMinutes : 30;
    m_timeBase = app.TimeBase;
    m_version = doc.Header.Version;
    m_green = app.GreenMinimum;
    m_yellow = app.YellowMinimum;
    m_layout = MinuteTableLayout::For(m_version);
    m_rows.clear();
    m_rowEvents.clear();
    m_list.clear();
    m_typed.clear();
    // Must stand before the header and event lines, whose clock conversions already use this
    // index.
    m_zones = WaypointZones(&doc.Events, doc.Header.EventCount);

    const std::int32_t n = m_rowMinutes;
    const std::int32_t maxE = doc.MaxE;
    // Rounds up, so a last part row counts: 100 minutes in rows of 30 give (99 + 30) / 30 = 4
    // rows, the last one reaching 20 minutes past the end.
    const long rowCount = maxE >= FirstMinute ? (maxE - FirstMinute + n) / n : 0;
    m_rows.resize(static_cast<std::size_t>(rowCount));

    app.ui.progressShow("Filling data table");
    addHeaderLines(app);

    // The events in minute order (ties by number), walked once beside the rows.
    std::vector<std::int16_t> order(static_cast<std::size_t>(EventLimit(doc)));
    // Event numbers start at 1. As they begin in ascending order and the sort is stable, events of
    // the same minute stay in number order.
    std::iota(order.begin(), order.end(), std::int16_t{1});
    std::stable_sort(order.begin(), order.end(), [&doc](std::int16_t a, std::int16_t b) {
        return doc.Events[a].MinuteIndex < doc.Events[b].MinuteIndex;
    });
    std::size_t nextEvent = 0;

    const MinuteClockSource clocks = ClockSource(doc, m_zones);
    const VbArray<std::int16_t> &status = doc.Status;
    const VbArray<float> &eff = doc.Effectiveness;
    const bool light = m_version > 0;
    DateParts lastDate{0, 0, 0};
    bool haveLastDate = false;
    int lastPercent = 0;

    for (long r = 0; r < rowCount; ++r) {
        Row &row = m_rows[static_cast<std::size_t>(r)];
        const std::int32_t m = FirstMinute + static_cast<std::int32_t>(r) * n;
        const std::int32_t end = m + n - 1;

        while (nextEvent < order.size() && doc.Events[order[nextEvent]].MinuteIndex < m)
            ++nextEvent; // before the first minute: listed in no row
        // The events of a row are a run in m_rowEvents, given by its start and count. This holds
        // because rows are filled in order and add their events one after the other.
        row.firstEvent = static_cast<std::uint32_t>(m_rowEvents.size());
        // Events after the last row's end are not reached, so they appear neither in a row nor in
        // the list.
        while (nextEvent < order.size() && doc.Events[order[nextEvent]].MinuteIndex <= end) {
            const std::int16_t i = order[nextEvent++];
            m_rowEvents.push_back(i);
            ++row.eventCount;
            addEventLines(app, i);
        }

        // An event row shows event numbers in its date cell and leaves lastDate alone. When a day
        // begins in such a row, its date therefore appears in the next row without events.
        if (row.eventCount == 0) {
            const DateParts d = SplitDateTime(ClockOfTimeBase(ClocksAt(clocks, m), m_timeBase));
            if (!haveLastDate || d.year != lastDate.year || d.month != lastDate.month ||
                d.day != lastDate.day) {
                row.dateShown = true;
                lastDate = d;
                haveLastDate = true;
            }
        }

        countMinutes(row, status, m, end, light);
        // A mean needs the whole row. If the last row reaches past the effectiveness values,
        // haveEffect is not set and the cell stays blank, rather than showing a mean of fewer
        // minutes.
        if (eff.contains(m) && eff.contains(end)) {
            double sum = 0;
            const float *e = &eff[m];
            for (std::int32_t k = 0; k < n; ++k)
                sum += e[k];
            row.effect = static_cast<float>(sum / n);
            row.haveEffect = true;
        }

        if (maxE > 4320) {
            // Passes on whole percents, and just when they rise, to spare the window. With maxE
            // 5760, minute 5041 gives 721 * 100 / 1440, cut to 50. The product is taken in double
            // so that long schedules do not overflow.
            const int p = static_cast<int>((static_cast<double>(m) - 4320) * 100 / (maxE - 4320));
            if (p > lastPercent) {
                lastPercent = p;
                app.ui.progressSet(p);
            }
        }
    }
    app.ui.progressHide();
}

// Counts afresh from the flags, for Fill and again after a write-back, which is why the sums are
// set to 0 first.
void MinuteTableRows::countMinutes(Row &row, const VbArray<std::int16_t> &status, std::int32_t m,
                                   std::int32_t end, bool light)
{
    row.asleep = 0;
    row.work = 0;
    row.lightHalves = 0;
    // The row is cut to the minutes that have a status word. With no words at all the range
    // becomes m to m - 1, and the loop does not run.
    const std::int32_t first = std::max<std::int32_t>(m, status.empty() ? m : status.lower());
    const std::int32_t last = std::min<std::int32_t>(end, status.empty() ? m - 1 : status.upper());
    for (std::int32_t k = first; k <= last; ++k) {
        const std::int16_t f = status[k];
        // Adding the masked bits counts minutes only while Asleep is the lowest bit and Work the
        // next one; if the flags move, these two lines must follow.
        row.asleep += f & Flag::Asleep;
        row.work += (f & Flag::Work) >> 1;
        // Light is kept in half minutes: 2 with both bits, 1 with Light alone, 0 without Light
        // even if Daylight is set. In a 30 minute row, 10 minutes of each of the first two kinds
        // make 30 halves of 60, shown as 0.50.
        if (light && (f & Flag::Light))
            row.lightHalves += (f & Flag::Daylight) ? 2 : 1;
    }
}

// Renews the name line without a new Fill, which would lose typed cells. It returns true when the
// text differs, so the list needs showing again.
bool MinuteTableRows::FollowScheduleName()
{
    if (!m_doc || m_list.empty())
        return false;
    std::string line = scheduleNameLine(*m_doc);
    if (m_list.front() == line)
        return false;
    m_list.front() = std::move(line);
    return true;
}

void MinuteTableRows::addHeaderLines(const AppState &app)
{
    const Schedule &doc = *m_doc;
    // Must stay the first line, since FollowScheduleName replaces the front of the list.
    m_list.push_back(scheduleNameLine(doc));
    m_list.emplace_back();
    if (doc.Header.StartDate > 0) {
        static const char *const names[] = {"BASE time", "LOCAL time", "ZULU time", "MISSION time"};
        // A time base outside 0 to 3 leaves the name blank instead of reading past the array.
        m_list.push_back(std::string("Times are ") +
                         (m_timeBase >= 0 && m_timeBase <= 3 ? names[m_timeBase] : ""));
        m_list.emplace_back();
        const MinuteClocks c = ClocksAt(ClockSource(doc, m_zones), FirstMinute);
        // Mission time counts from the base start, so it shows the base date.
        const std::string start = m_timeBase == 2
                                      ? FormatDateTime(c.zulu, "Short Date") + "z"
                                      : FormatDateTime(c.base, "Short Date") +
                                            (DstAt(&doc.Status, FirstMinute) ? "+" : "");
        m_list.push_back("Starting Date: " + start +
                         ", Zulu Delta: " + FormatNumber(doc.ZDelta, "0.0") + " hours");
        m_list.push_back(
            "Starting Latitude: " + PublicStuff::DegreesMinutesText(doc.Header.Lat, true) +
            ", Starting Longitude: " + PublicStuff::DegreesMinutesText(doc.Header.Lon, false));
    }
    // A value that rounds to day 0 counts as no import date.
    if (std::nearbyint(doc.Header.ImportDate) != 0) {
        m_list.push_back("Imported Sleep Data: " +
                         FormatDateTime(doc.Header.ImportDate, "General Date"));
        m_list.push_back(RTrim(doc.Header.ImportName.text()));
    }
    if (doc.Header.EventCount > 0) {
        m_list.emplace_back();
        m_list.push_back("Events:");
    }
    (void)app;
}

// Adds the lines of one event: kind and time, description, what its type calls for, then a blank
// line to part it from the next.
void MinuteTableRows::addEventLines(const AppState &app, std::int16_t i)
{
    const Schedule &doc = *m_doc;
    const EventRecord &e = doc.Events[i];
    // An event in the part of the last row beyond the schedule's end shows the time of minute MaxE
    // + 1.
    const MinuteClocks c =
        ClocksAt(ClockSource(doc, m_zones), std::min(e.MinuteIndex, doc.MaxE + 1));
    const DateTime t = ClockOfTimeBase(c, m_timeBase);
    m_list.push_back(std::to_string(i) + " " + EventKindName(app, e.EventType) + "   " +
                     FormatDateTime(t, "Short Date") + " " + FormatDateTime(t, "Short Time") +
                     TimeBaseMark(doc, m_timeBase, e.MinuteIndex));
    // Zero bytes in the raw fixed-length text become blanks, as a reader of C strings would stop
    // at the first one.
    std::string description = e.Description.raw();
    std::replace(description.begin(), description.end(), '\0', ' ');
    m_list.push_back("   Description: " + description);
    // The sign of the type is dropped here, so a negative type gets the same details as its
    // positive one; EventKindName above still sees the sign.
    switch (std::abs(static_cast<int>(e.EventType))) {
    case TimeZoneChange:
        m_list.push_back("   Change:" + SignedNumberText(e.ZuluDelta));
        break;
    case DrugAdministration: {
        // Without a drug name the dose is left out too.
        const std::string drug = DrugName(e.DrugText.raw());
        if (!drug.empty())
            m_list.push_back("   Drug: " + drug + SignedNumberText(e.Dose));
        break;
    }
    case Waypoint:
        m_list.push_back("   Latitude: " + PublicStuff::DegreesMinutesText(e.Lat, true) + " " +
                         "Longitude: " + PublicStuff::DegreesMinutesText(e.Lon, false) + " ");
        break;
    default:
        break;
    }
    m_list.emplace_back();
}

// The one place that ties rows to minutes: with rows of 30 minutes, row 2 begins 60 minutes after
// FirstMinute. Write-back and recount both rely on it.
std::int32_t MinuteTableRows::firstMinute(int row) const
{
    return FirstMinute + row * m_rowMinutes;
}

std::string MinuteTableRows::header(int column) const
{
    const MinuteTableLayout &l = m_layout;
    if (column == 0)
        return "Date";
    if (column == l.TimeCol)
        return m_version > 0 ? "B Time" : "Time";
    if (column == l.LTimeCol)
        return "L Time";
    if (column == l.EffectCol)
        return "Effect.";
    if (column == l.SleepCol)
        return "Sleep";
    if (column == l.WorkCol)
        return "Work";
    // The last three names are given for versions above 0; otherwise these columns have a blank
    // header.
    if (m_version > 0) {
        if (column == l.ZTimeCol)
            return "Z Time";
        if (column == l.LatLonCol)
            return "Lat/Lon";
        if (column == l.LightCol)
            return "Light";
    }
    return {};
}

// The whole numbers are compared before any division, so "0" and "1" mean exactly none and all.
// One minute of 300 reads "0.00" and 299 read "1.00", which keeps them apart from the exact cases.
std::string MinuteTableRows::shareText(std::int32_t parts, std::int32_t whole) const
{
    if (parts == 0)
        return "0";
    if (parts == whole)
        return "1";
    const float share = static_cast<float>(static_cast<double>(parts) / whole);
    return FormatNumber(share, "0.00");
}

// Event numbers take the place of the date, as in " event 3,5". The date itself appears where Fill
// marked the row as the first of its day.
std::string MinuteTableRows::dateCell(int row) const
{
    const Row &r = m_rows[static_cast<std::size_t>(row)];
    if (r.eventCount > 0) {
        std::string list;
        for (std::uint32_t k = 0; k < r.eventCount; ++k) {
            if (k > 0)
                list += ",";
            list += std::to_string(m_rowEvents[r.firstEvent + k]);
        }
        return " event " + list;
    }
    if (!r.dateShown)
        return {};
    const std::int32_t m = firstMinute(row);
    const DateTime d = ClockOfTimeBase(ClocksAt(ClockSource(*m_doc, m_zones), m), m_timeBase);
    return FormatDateTime(d, "Short Date") + TimeBaseMark(*m_doc, m_timeBase, m);
}

// With rows of 15 minutes from minute 4321, the middles 4328.5 and 4343.5 become 4328 and 4344.
// The text is blank without a start date or where either track lacks that minute.
std::string MinuteTableRows::latLonText(int row) const
{
    const Schedule &doc = *m_doc;
    // The middle of the row, halves to the even minute.
    const auto mid = static_cast<std::int32_t>(
        RoundHalfEven(firstMinute(row) + static_cast<double>(m_rowMinutes) / 2));
    if (doc.Header.StartDate == 0 || !doc.LatTrack.contains(mid) || !doc.LonTrack.contains(mid))
        return {};
    return PublicStuff::DegreesMinutesText(doc.LatTrack[mid], true) + " " +
           PublicStuff::DegreesMinutesText(doc.LonTrack[mid], false);
}

// The text the schedule gives, whatever has been typed. Clocks and positions are read from the
// schedule now, but shares and means are those last counted, so changed flags show after a
// recount. Places outside the table give a blank text.
std::string MinuteTableRows::computedCell(int row, int column) const
{
    if (!m_doc || row < 0 || row >= rows() || column < 0 || column >= columns())
        return {};
    const Row &r = m_rows[static_cast<std::size_t>(row)];
    const MinuteTableLayout &l = m_layout;
    const Schedule &doc = *m_doc;
    const std::int32_t m = firstMinute(row);
    if (column == 0)
        return dateCell(row);
    if (column == l.TimeCol || column == l.LTimeCol || column == l.ZTimeCol) {
        const MinuteClocks c = ClocksAt(ClockSource(doc, m_zones), m);
        if (column == l.TimeCol)
            return FormatDateTime(c.base, "Short Time") +
                   (DstAt(&doc.Status, FirstMinute) ? "+" : "");
        if (column == l.LTimeCol)
            return FormatDateTime(c.local, "Short Time") + (DstAt(&doc.Status, m) ? "+" : "");
        return FormatDateTime(c.zulu, "Short Time") + "z";
    }
    if (column == l.EffectCol)
        return r.haveEffect ? FormatNumber(r.effect, "0.00") : std::string();
    if (column == l.SleepCol)
        return shareText(r.asleep, m_rowMinutes);
    if (column == l.WorkCol)
        return shareText(r.work, m_rowMinutes);
    if (m_version > 0 && column == l.LightCol)
        return shareText(r.lightHalves, 2 * m_rowMinutes);
    if (m_version > 0 && column == l.LatLonCol)
        return latLonText(row);
    return {};
}

std::string MinuteTableRows::cell(int row, int column) const
{
    // Spares the look-up in the usual case that nothing has been typed, as this runs for every
    // cell drawn or copied.
    if (!m_typed.empty()) {
        const auto it = m_typed.find(key(row, column));
        if (it != m_typed.end())
            return it->second;
    }
    return computedCell(row, column);
}

std::optional<std::uint32_t> MinuteTableRows::baseColour(const Row &r, int column) const
{
    const MinuteTableLayout &l = m_layout;
    // The light colour is painted over the column tint.
    if (m_version > 0 && column == l.LightCol) {
        if (r.lightHalves == 0)
            return Grey;
        return r.lightHalves == 2 * m_rowMinutes ? White : LightGrey;
    }
    // The tint covers columns 0 to 5 in the nine-column layout and 0 to 2 in the other, even
    // columns in one shade and odd ones in the next.
    const int tinted = l.columns == 9 ? 5 : 2;
    if (column <= tinted)
        return column % 2 == 0 ? EvenTint : OddTint;
    if (column == l.EffectCol) {
        if (!r.haveEffect)
            return std::nullopt;
        // Both limits belong to the better colour: a mean equal to m_green is green, one equal to
        // m_yellow is yellow.
        if (r.effect >= m_green)
            return Green;
        return r.effect >= m_yellow ? Yellow : Red;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> MinuteTableRows::cellColour(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return std::nullopt;
    const Row &r = m_rows[static_cast<std::size_t>(row)];
    const std::optional<std::uint32_t> c = baseColour(r, column);
    if (r.eventCount > 0)
        return Darken(c);
    return c;
}

void MinuteTableRows::setText(int row, int column, const std::string &text)
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return;
    // An entry in m_typed means that the text differs from the schedule's. Typing 1 and then 0 in
    // a Sleep cell that computes to "0" removes the entry, and no edit is left pending. Any column
    // may be typed in, but this class hands on Sleep and Work alone for writing back.
    if (text == computedCell(row, column))
        m_typed.erase(key(row, column));
    else
        m_typed[key(row, column)] = text;
}

bool MinuteTableRows::edited(int row, int column) const
{
    return m_typed.count(key(row, column)) != 0;
}

// Takes the keys apart as row * 16 + column, so a column number must stay below 16: row 3, column
// 7 is 55, and 55 % 16 = 7, 55 / 16 = 3. The rows are a copy, which lets sharesWritten erase
// entries while it walks them.
std::vector<int> MinuteTableRows::editedRows(int column) const
{
    std::vector<int> out;
    for (const auto &[k, text] : m_typed)
        if (k % 16 == column)
            out.push_back(static_cast<int>(k / 16));
    std::sort(out.begin(), out.end());
    return out;
}

bool MinuteTableRows::sharesEdited() const
{
    for (const auto &[k, text] : m_typed) {
        const auto column = static_cast<int>(k % 16);
        if (column == m_layout.SleepCol || column == m_layout.WorkCol)
            return true;
    }
    return false;
}

// To be called after the flags have been written, since it drops the typed shares. The recount
// shows what the flags really hold: 0.25 typed for 30 minutes marks 7 of them, and the cell then
// reads 0.23.
void MinuteTableRows::sharesWritten()
{
    if (!m_doc)
        return;
    for (int column : {m_layout.SleepCol, m_layout.WorkCol}) {
        for (int r : editedRows(column)) {
            const std::int32_t m = firstMinute(r);
            countMinutes(m_rows[static_cast<std::size_t>(r)], m_doc->Status, m,
                         m + m_rowMinutes - 1, m_version > 0);
            m_typed.erase(key(r, column));
        }
    }
}

// Gives a few texts per column from which a width can be measured, instead of every cell of a long
// table. They are computed texts, so typed ones do not count. A table without rows gets empty
// lists, without even the headers.
std::vector<std::vector<std::string>> MinuteTableRows::widthCandidates() const
{
    std::vector<std::vector<std::string>> out(static_cast<std::size_t>(columns()));
    if (rows() == 0)
        return out;
    const MinuteTableLayout &l = m_layout;
    // Clock texts differ only in their digits and marks: two rows stand for all.
    for (int c = 1; c < columns(); ++c) {
        if (c == l.LatLonCol || c == l.EffectCol || c == l.SleepCol || c == l.WorkCol ||
            c == l.LightCol)
            continue;
        out[static_cast<std::size_t>(c)].push_back(computedCell(0, c));
        out[static_cast<std::size_t>(c)].push_back(computedCell(rows() - 1, c));
    }
    // One row of each kind of text: dates and event lists are few, shares and
    // means take one of a handful of shapes.
    std::map<std::pair<int, std::size_t>, int> shapes;
    // The first row of a shape stands for all of that shape in its column; emplace reports whether
    // the pair is new.
    auto consider = [&](int row, int c, std::size_t shape) {
        if (shapes.emplace(std::make_pair(c, shape), row).second)
            out[static_cast<std::size_t>(c)].push_back(computedCell(row, c));
    };
    for (int row = 0; row < rows(); ++row) {
        const Row &r = m_rows[static_cast<std::size_t>(row)];
        if (r.eventCount > 0 || r.dateShown)
            out[0].push_back(dateCell(row));
        // Means are told apart by their digits before the point and by a minus sign: 97.5 is shape
        // 2, 100 is shape 3.
        if (r.haveEffect)
            consider(row, l.EffectCol,
                     r.effect >= 100  ? 3
                     : r.effect >= 10 ? 2
                     : r.effect < 0   ? 4
                                      : 1);
        consider(row, l.SleepCol, r.asleep == 0 ? 0 : r.asleep == m_rowMinutes ? 1 : 2);
        consider(row, l.WorkCol, r.work == 0 ? 0 : r.work == m_rowMinutes ? 1 : 2);
        if (m_version > 0)
            consider(row, l.LightCol,
                     r.lightHalves == 0                  ? 0
                     : r.lightHalves == 2 * m_rowMinutes ? 1
                                                         : 2);
    }
    // Positions vary in their digit counts and hemisphere letters: one text of
    // each length and ending stands for its kind.
    if (m_version > 0) {
        // The capital letters of the text stand for its hemispheres. Both they and the length are
        // in the key, because letters differ in width and equally long texts need not be equally
        // wide.
        std::map<std::pair<std::size_t, std::string>, bool> seen;
        for (int row = 0; row < rows(); ++row) {
            std::string t = latLonText(row);
            std::string letters;
            for (char ch : t)
                if (ch >= 'A' && ch <= 'Z')
                    letters += ch;
            if (seen.emplace(std::make_pair(t.size(), letters), true).second)
                out[static_cast<std::size_t>(l.LatLonCol)].push_back(std::move(t));
        }
    }
    // The header joins the candidates, so a column of short cells still gets room for its name.
    for (int c = 0; c < columns(); ++c)
        out[static_cast<std::size_t>(c)].push_back(header(c));
    return out;
}

} // namespace quav
