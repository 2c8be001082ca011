/*
 * Turns the active events of AppState into table texts and edits those same events. Rows converts
 * each event's minute to the chosen clock and fills the nine cells; ClipboardText and PrintRows
 * then need only the finished rows. Append and Replace take the event from CurrentEvent, so the
 * caller must fill it first. They and Remove keep ActiveHeader.EventCount in step with
 * ActiveEvents, set EventsChanged and finish with SetEventLocations. Since that call can move
 * events to other rows, Append and Replace find theirs again by its minute.
 */
#include "core/EventTableRows.h"

#include "core/Convert.h"
#include "core/EventKinds.h"
#include "core/EventPlace.h"
#include "core/Locations.h"
#include "core/PrinterDialog.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"

#include <algorithm>

namespace quav::EventTableRows {

namespace {

constexpr double MinutesPerHour = 60.0;

bool dstAt(const AppState &app, std::int32_t m)
{
    return (app.ActiveStatus.valueAt(m) & Flag::DST) != 0;
}

// Gives 0 when no event has this minute; of several at one minute the lowest row wins.
std::int16_t rowOfMinute(const AppState &app, std::int32_t minute)
{
    for (std::int16_t i = 1; i <= app.ActiveHeader.EventCount; ++i)
        if (app.ActiveEvents.contains(i) && app.ActiveEvents[i].MinuteIndex == minute)
            return i;
    return 0;
}

// Fills the shared date results for event `event` and returns its time on
// `display`. Unlike the schedule's own conversion, the local time takes the
// event's own zone.
DateTime eventTime(AppState &app, const EventRecord &event, int display)
{
    const std::int32_t m = event.MinuteIndex;
    // The schedule's own clock without daylight saving: FirstMinute falls exactly on StartDate.
    const DateTime d = AddMinutes(app.ActiveHeader.StartDate, static_cast<double>(m) - FirstMinute);
    // Base time takes the daylight-saving flag of the first minute for the whole schedule, while
    // local time below takes the flag of the event's own minute.
    app.BaseDateTime = dstAt(app, FirstMinute) ? AddMinutes(d, MinutesPerHour) : d;
    const double h = Schedule::ZuluHours(app.ActiveHeader.ZuluDelta);
    const double e = Schedule::ZuluHours(event.ZuluDelta);
    // Zones are hours to add to Zulu, hence the minus. With h = -5 and e = -8, 07:00 on the
    // schedule is 12:00 Zulu and 04:00 local, or 05:00 local under daylight saving.
    app.ZuluDateTime = AddMinutes(d, -h * MinutesPerHour);
    double local = (e - h) * MinutesPerHour;
    if (dstAt(app, m))
        local += MinutesPerHour;
    app.LocalDateTime = AddMinutes(d, local);
    app.DateZuluDelta = static_cast<float>(h);
    return display == 1 ? app.LocalDateTime : display == 2 ? app.ZuluDateTime : app.BaseDateTime;
}

} // namespace

int DisplayFor(int timeBase)
{
    // Every other time base becomes 0, so the result can also index the three names in Caption.
    return timeBase == 1 || timeBase == 2 ? timeBase : 0;
}

std::vector<Row> Rows(AppState &app, int display)
{
    std::vector<Row> rows;
    const std::int32_t maxE = MaxEFor(app.ActiveHeader.Days);
    for (long i = 1; i <= app.ActiveHeader.EventCount && app.ActiveEvents.contains(i); ++i) {
        const EventRecord &e = app.ActiveEvents[i];
        const DateTime t = eventTime(app, e, display);
        std::string suffix;
        switch (display) {
        // Local times get their plus from the event's negative kind, base times from the first
        // minute's flag, the one eventTime adds the hour for. Three blanks stand in where there is
        // no plus.
        case 1:
            suffix = e.EventType < 0 ? "+" : "   ";
            break;
        case 2:
            suffix = "z";
            break;
        default:
            suffix = dstAt(app, FirstMinute) ? "+" : "   ";
            break;
        }
        Row row;
        row[0] = FormatDateTime(t, "ddd") + suffix;
        row[1] = FormatDateTime(t, "Short Date") + suffix;
        row[2] = FormatDateTime(t, "Short Time") + suffix;
        // Only the first character of the kind's name is shown; a value that is no kind gives an
        // empty name and so an empty cell.
        row[3] = EventKindName(app, e.EventType).substr(0, 1);
        // Minutes outside the schedule have no effectiveness.
        if (e.MinuteIndex >= 1 && e.MinuteIndex <= maxE &&
            app.ActiveEffectiveness.contains(e.MinuteIndex))
            row[4] = FormatNumber(app.ActiveEffectiveness[e.MinuteIndex], "0.00");
        // The table is a session of the schedule in front, which published
        // whether it came from the outside schedule writer.
        row[5] = "  " + EventPlaceText(app, e, app.FromConverter);
        row[6] = Trim(PublicStuff::DegreesMinutesText(e.Lat, true));
        row[7] = Trim(PublicStuff::DegreesMinutesText(e.Lon, false));
        row[8] = Trim(e.Description.text());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Caption(const AppState &app, int display)
{
    static const char *const names[] = {"Base", "Local", "Zulu"};
    return "Event Table: " + Trim(app.ActiveHeader.Name.text()) + " -- Times are " +
           names[DisplayFor(display)] + " times";
}

EventRecord AddPreset(const AppState &app, std::int16_t selectedRow)
{
    // A new event owes nothing to the event handled before, in this table
    // or elsewhere.
    EventRecord e;
    const std::int16_t count = app.ActiveHeader.EventCount;
    if (count <= 0 || !app.ActiveEvents.contains(1)) {
        e.Lat = app.ActiveHeader.Lat;
        e.Lon = app.ActiveHeader.Lon;
        e.ZuluDelta = static_cast<float>(app.ActiveHeader.ZuluDelta);
        e.MinuteIndex = app.CursorMinute;
        // The sign carries daylight saving: a negative kind is the same kind in a minute with the
        // flag set.
        e.EventType = dstAt(app, app.CursorMinute) ? -EventKind::Critical : EventKind::Critical;
    } else {
        std::int16_t row = selectedRow;
        // A row that does not exist falls back to the last event, and the smaller of count and
        // upper bound keeps the index inside the array even if the two disagree.
        if (row < 1 || row > count || !app.ActiveEvents.contains(row))
            row = static_cast<std::int16_t>(std::min<long>(count, app.ActiveEvents.upper()));
        e = app.ActiveEvents[row];
        // A copy of an event on the last minute stays on that minute, which CheckOk refuses as
        // already taken until another time is chosen.
        e.MinuteIndex = std::min(MinuteAfter(e.MinuteIndex), MaxEFor(app.ActiveHeader.Days));
        // A copy is another event: the place the copied one was given by its
        // code is found again from the position, unless the planner picks it.
        e.LocCode = std::string();
        e.LocationIdent = std::string();
        e.LocationName = std::string();
    }
    e.Description = std::string();
    return e;
}

std::int16_t Append(AppState &app)
{
    const std::int16_t count = static_cast<std::int16_t>(app.ActiveHeader.EventCount + 1);
    // Only an array that starts at 1 is grown with its contents kept; one that is empty or starts
    // elsewhere is laid out anew from 1.
    if (app.ActiveEvents.empty() || app.ActiveEvents.lower() != 1)
        app.ActiveEvents.redim(1, count);
    else
        app.ActiveEvents.redimPreserve(count);
    app.ActiveHeader.EventCount = count;
    app.ActiveEvents[count] = app.CurrentEvent;
    // Noted before SetEventLocations, since the minute and not the row number identifies the event
    // afterwards.
    const std::int32_t minute = app.CurrentEvent.MinuteIndex;
    app.EventsChanged = VbTrue;
    PublicStuff::SetEventLocations(app);
    return rowOfMinute(app, minute);
}

std::int16_t Replace(AppState &app, std::int16_t row)
{
    if (row < 1 || row > app.ActiveHeader.EventCount || !app.ActiveEvents.contains(row))
        return 0;
    app.ActiveEvents[row] = app.CurrentEvent;
    const std::int32_t minute = app.CurrentEvent.MinuteIndex;
    app.EventsChanged = VbTrue;
    PublicStuff::SetEventLocations(app);
    return rowOfMinute(app, minute);
}

void Remove(AppState &app, std::int16_t row)
{
    std::int16_t count = app.ActiveHeader.EventCount;
    if (row < 1 || row > count || !app.ActiveEvents.contains(row))
        return;
    // Limits the shift to elements that exist, because the loop reads k + 1. Removing row 2 of 4
    // moves 3 to 2 and 4 to 3, then the array is cut to 3.
    count = static_cast<std::int16_t>(std::min<long>(count, app.ActiveEvents.upper()));
    for (long k = row; k < count; ++k)
        app.ActiveEvents[k] = app.ActiveEvents[k + 1];
    count = static_cast<std::int16_t>(count - 1);
    app.ActiveHeader.EventCount = count;
    // With no events left the array still has an element 1, so EventCount, not the array's size,
    // tells whether there are events.
    if (count <= 0)
        app.ActiveEvents.redim(1, 1);
    else
        app.ActiveEvents.redimPreserve(count);
    app.EventsChanged = VbTrue;
    PublicStuff::SetEventLocations(app);
}

std::string ClipboardText(const std::vector<Row> &rows)
{
    std::string out;
    // Generic because the headings are character pointers and the rows are strings. Trimming also
    // drops the blanks that Rows puts in place of a plus.
    auto line = [&out](const auto &cells) {
        bool first = true;
        for (const auto &cell : cells) {
            if (!first)
                out += '\t';
            out += Trim(cell);
            first = false;
        }
        out += "\r\n";
    };
    line(Headers);
    for (const Row &row : rows)
        line(row);
    return out;
}

bool PrintRows(AppState &app, platform::PrintJob &job, const std::string &caption,
               const std::vector<Row> &rows, int copies)
{
    constexpr double Margin = 720; // half an inch
    constexpr double Gap = 240;
    platform::Canvas &canvas = job.canvas();
    // Set before anything is measured, because the column widths and line height below depend on
    // the font.
    canvas.font = platform::Font{"Arial", 10, false, false};
    canvas.foreColor = 0;

    Row header;
    for (std::size_t c = 0; c < Headers.size(); ++c)
        header[c] = Headers[c];
    std::array<double, 9> x{};
    double left = Margin;
    for (std::size_t c = 0; c < header.size(); ++c) {
        double widest = canvas.textWidth(header[c]);
        for (const Row &row : rows)
            widest = std::max(widest, canvas.textWidth(Trim(row[c])));
        // Each column starts where the widest text before it ends, plus the gap: a first column
        // 500 wide puts the second at 720 + 500 + 240 = 1460.
        x[c] = left;
        left += widest + Gap;
    }
    const double lineHeight = canvas.textHeight("Ag");
    // The last height at which a row may still begin. Such a row ends one line height above the
    // bottom margin.
    const double bottom = canvas.height() - Margin - 2 * lineHeight;

    auto printRow = [&](const Row &row) {
        // Remembered because printing a cell may move the current position; each cell is set back
        // to this height so that the row stays on one line.
        const double y = canvas.currentY;
        for (std::size_t c = 0; c < row.size(); ++c) {
            canvas.currentX = x[c];
            canvas.currentY = y;
            canvas.print(Trim(row[c]));
        }
        canvas.currentY = y + lineHeight;
    };
    // Serves the first page and each further one, so the caption and headings are repeated. Bold
    // goes off only after the header row, and the rows print in the regular font.
    auto startPage = [&] {
        canvas.currentX = Margin;
        canvas.currentY = Margin;
        canvas.font.bold = true;
        canvas.print(caption);
        canvas.currentY += lineHeight / 2;
        printRow(header);
        canvas.font.bold = false;
    };

    PrintCopies(job, copies, [&] {
        startPage();
        for (const Row &row : rows) {
            if (canvas.currentY > bottom) {
                // The footer goes on before the page is left, and the call after the loop covers
                // the last page, so each page gets exactly one, even when there are no rows.
                PublicStuff::PrintFooter(app, canvas);
                job.newPage();
                startPage();
            }
            printRow(row);
        }
        PublicStuff::PrintFooter(app, canvas);
    });
    return EndPrintJob(app, job);
}

} // namespace quav::EventTableRows
