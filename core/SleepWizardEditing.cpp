// The interval tables editor: editing one row (the box rules, the clock
// texts, the test against the schedule's ends) and the row commands.

#include "core/SleepWizardStore.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/SleepWizardText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quav {

using namespace intervaltext;

// ============================================================================
// Editing one row
// ============================================================================

std::int32_t SleepWizardStore::clockMinutes(const std::string &timeText)
{
    // The number is split at the hundreds: 830 gives 8 * 60 + 30 = 510. An unreadable text gives
    // 0, the same as midnight, so a caller that must tell them apart tests silentHHMM first, as
    // convertTable does.
    const std::int32_t hhmm = silentHHMM(timeText);
    if (hhmm < 0)
        return 0;
    return (hhmm / 100) * 60 + hhmm % 100;
}

std::int32_t SleepWizardStore::TimeToEp(const std::string &timeText)
{
    // The clock text counts on the date in column 1 of the edited row. A result of 0 stands for a
    // time or date that cannot be read.
    if (!PublicStuff::ValidTime(m_app, timeText))
        return 0;
    DateTime date = 0;
    if (!readDate(activeGrid().cell(EditRow, 1), date))
        return 0;
    DateTime t = AddMinutes(date, clockMinutes(timeText));
    if (m_app.TimeBase == 2)
        t = AddMinutes(t, static_cast<double>(ZuluHours) * 60);
    const std::int32_t index = PublicStuff::DateToEpoch(StartDate, t);
    // The "+" clock reads an hour ahead of the schedule's minutes, so the hour comes off here as
    // it does in convertTable.
    return endsWith(timeText, '+') ? index - 60 : index;
}

std::string SleepWizardStore::clockText(std::int32_t minute)
{
    std::int32_t m = minute;
    // EpochToDate leaves its dates in m_app, so it has to run before either of them is formatted.
    m_doc->EpochToDate(m);
    if (m_app.TimeBase == 2)
        return FormatDateTime(m_app.ZuluDateTime, "HH:mm") + "z";
    // The mark is asked for the schedule's first minute, not for the minute shown, so all rows of
    // a schedule get the same one.
    return FormatDateTime(m_app.BaseDateTime, "HH:mm") + m_doc->GetDST(FirstMinute);
}

void SleepWizardStore::EditInterval(int col)
{
    // One box was changed, and the other two are brought into line with it. A nested call returns
    // here, before `clear` exists, so it cannot reset the flag of the outer call.
    if (EditorBusy || !m_doc)
        return;
    // While the flag is set, StartChanged, EndChanged and DurChanged return at once, so the texts
    // written below do not start another edit. The destructor of `clear` drops the flag on each of
    // the many returns.
    EditorBusy = true;
    struct Clear
    {
        bool &busy;
        ~Clear() { busy = false; }
    } clear{EditorBusy};

    // The other box's text counts only when it is a whole valid time.
    auto ep = [this](const std::string &text) -> std::int32_t {
        if (text.empty() || silentHHMM(text) < 0)
            return 0;
        return TimeToEp(text);
    };
    // Here `end` is the minute after the interval, not its last one. Both clocks are read on the
    // row's one date, so an end before the start belongs to the next day: 22:00 to 06:00 becomes
    // 480 minutes.
    std::int32_t start = ep(editor.Start);
    std::int32_t end = ep(editor.End);
    if (end < start)
        end += 1440;
    std::int32_t dur = durationValue(editor.Dur);

    switch (col) {
    case 2: {
        if (editor.Start.empty())
            return;
        if (silentHHMM(editor.Start) < 0) {
            focusRequest = Focus::Day;
            return;
        }
        // A duration text the rule refused (under a minute, empty, or no
        // number) never counts: the row's own duration stands in for it. A
        // row without one (a new row) takes its duration from its end.
        if (dur < 1)
            dur = durationValue(activeGrid().cell(EditRow, 4));
        const bool hasDuration = dur >= 1;
        if (!hasDuration && editor.End.empty())
            return;
        // A moved start keeps the length and takes the end along: with 480 minutes, a start moved
        // from 22:00 to 23:00 puts the end at 07:00.
        if (hasDuration)
            end = start + dur;
        else
            dur = end - start;
        break;
    }
    case 3:
        if (editor.Start.empty() || editor.End.empty())
            return;
        if (silentHHMM(editor.End) < 0) {
            focusRequest = Focus::End;
            return;
        }
        // A changed end leaves the start alone and gives a new length, with `end` already carried
        // past midnight above.
        dur = end - start;
        break;
    case 4:
        if (editor.Start.empty())
            return;
        if (dur < 1) {
            m_app.ui.beep();
            return;
        }
        end = start + dur;
        break;
    default:
        return;
    }
    if (end < start)
        end += 1440;
    // The minute after the interval may be at most MaxE + 1, so that the stored last minute does
    // not pass MaxE. `dur` is not shortened with it, so ValidInterval still tests the full length.
    if (end > m_doc->MaxE + 1)
        end = m_doc->MaxE + 1;

    IntervalGrid &g = activeGrid();
    // EditRow counts from 1 and the list from 0; the test keeps a row number without a record from
    // being used as an index.
    if (EditRow >= 1 && EditRow <= static_cast<int>(g.list.size())) {
        g.list[EditRow - 1].StartMinute = start;
        g.list[EditRow - 1].EndMinute = end - 1;
    }
    // The clocks are written anew from the minutes, which gives them the mark of the current time
    // base. Cell, box and tag get the same text, so a later StartLostFocus or EndLostFocus falls
    // back to this value.
    const std::string startText = clockText(start);
    const std::string endText = clockText(end);
    g.setCell(EditRow, 2, startText);
    editor.Start = editor.StartTag = startText;
    g.setCell(EditRow, 3, endText);
    editor.End = editor.EndTag = endText;
    const std::string durText = std::to_string(dur);
    g.setCell(EditRow, 4, durText);
    editor.Dur = editor.DurTag = durText;

    if (col == 2)
        ShowTimes(start);
    else if (col == 3)
        ShowTimes(end);
    else
        times.visible = false;
}

bool SleepWizardStore::ValidInterval(const std::string &dateText, const std::string &startText,
                                     const std::string &durationText)
{
    // Tests against the schedule's end; a start before the first minute is left to convertTable.
    // During an edit in progress the answer is true without a test.
    if (EditorBusy || !m_doc)
        return true;
    const std::int32_t maxE = m_doc->MaxE;
    DateTime date = 0;
    readDate(dateText, date);
    DateTime t = AddMinutes(date, clockMinutes(startText));
    if (m_app.TimeBase == 2)
        t = AddMinutes(t, static_cast<double>(ZuluHours) * 60);
    std::int32_t first = 0;
    try {
        first = PublicStuff::DateToEpoch(StartDate, t);
    } catch (const std::exception &) {
        first = maxE + 1; // a date far outside counts as after the end
    }
    // The hour comes off by the schedule's own daylight-saving time and not by a "+" in the text,
    // because AdjustArray passes the start without its mark.
    if (m_app.TimeBase == 0 && dstAtStart())
        first -= 60;
    // Summed in 64 bits so that a huge typed duration cannot overflow. The last minute is
    // included: start 9601 with 480 minutes ends at 10080 and still fits a MaxE of 10080.
    const std::int64_t last = static_cast<std::int64_t>(first) + durationValue(durationText) - 1;
    std::string message;
    // The start is tested first, since a start past the end would usually fail the second test too
    // and get the less exact message.
    if (first > maxE)
        message = "Interval starts after schedule ends";
    else if (last > maxE)
        message = "Interval extends beyond the end of the schedule";
    else
        return true;
    m_app.ui.message(message, "QUAV", platform::Buttons::OK);
    return false;
}

void SleepWizardStore::AdjustArray()
{
    // Warns about the row in Tag after its date has changed. The result of ValidInterval is not
    // used, so the new date stays in the cell even when the message appears.
    IntervalGrid &g = activeGrid();
    const int r = g.Tag;
    DateTime date = 0;
    std::string dateText;
    if (readDate(g.cell(r, 1), date))
        dateText = FormatDateTime(date, "Short Date");
    std::string start = g.cell(r, 2);
    // Takes off whatever follows the last digit, so "08:00+" and "08:00z" both become "08:00".
    while (!start.empty() && !(start.back() >= '0' && start.back() <= '9'))
        start.pop_back();
    ValidInterval(dateText, start, g.cell(r, 4));
}

namespace {

// A start or end text long enough to be a whole time.
bool longEnough(const std::string &text)
{
    // "08:30" needs five characters and "08:30z" six. Until then the text counts as half typed and
    // the handlers leave the row alone.
    const bool marked = text.find('z') != std::string::npos || text.find('+') != std::string::npos;
    return text.size() >= (marked ? 6u : 5u);
}

// A typed clock with the mark of its time base: "+" for base time in
// daylight-saving time, "z" for Zulu.
std::string withClockMark(std::string text, int timeBase, bool dst)
{
    // The mark decides how TimeToEp reads the text, so it must be there before the conversion. The
    // endsWith tests keep a text that already has its mark from getting a second one.
    if (timeBase == 0 && dst && !endsWith(text, '+'))
        text += "+";
    if (timeBase == 2 && !endsWith(text, 'z'))
        text += "z";
    return text;
}

} // namespace

void SleepWizardStore::StartChanged(const std::string &typed)
{
    if (EditorBusy)
        return;
    std::string text = typed;
    // The box keeps each keystroke, while the cell waits for a whole valid time.
    editor.Start = text;
    if (!longEnough(text))
        return;
    text = withClockMark(text, m_app.TimeBase, dstAtStart());
    // EditInterval reads the box and not its caller's text, so the marked text must be stored
    // there first.
    editor.Start = text;
    if (!PublicStuff::ValidTime(m_app, text))
        return;
    EditCol = 2;
    IntervalGrid &g = activeGrid();
    g.setCell(EditRow, 2, text);
    // TimeToEp takes the date from the row's cell; EditInterval then sets this start again
    // together with the matching end.
    if (EditRow >= 1 && EditRow <= static_cast<int>(g.list.size()))
        g.list[EditRow - 1].StartMinute = TimeToEp(text);
    EditInterval(2);
}

void SleepWizardStore::EndChanged(const std::string &typed)
{
    if (EditorBusy)
        return;
    std::string text = typed;
    editor.End = text;
    if (!longEnough(text))
        return;
    text = withClockMark(text, m_app.TimeBase, dstAtStart());
    editor.End = text;
    if (!PublicStuff::ValidTime(m_app, text))
        return;
    EditCol = 3;
    // No record is touched here: EditInterval works out both minutes and writes them to the list.
    activeGrid().setCell(EditRow, 3, text);
    EditInterval(3);
}

void SleepWizardStore::DurChanged(const std::string &text)
{
    if (EditorBusy)
        return;
    editor.Dur = text;
    EditCol = 4;
    // A refused duration leaves the row's cells as they were.
    if (durationValue(text) < 1) {
        m_app.ui.beep();
        return;
    }
    // Reached with at least one minute, so EditInterval keeps the start and moves the end. A
    // refused text stays in the box until DurLostFocus replaces it.
    activeGrid().setCell(EditRow, 4, text);
    EditInterval(4);
}

void SleepWizardStore::StartGotFocus()
{
    if (EditorBusy)
        return;
    // Remembers the text that StartLostFocus puts back if the box is left with an unreadable time.
    editor.StartTag = editor.Start;
    const IntervalGrid &g = activeGrid();
    if (EditRow >= 1 && EditRow <= static_cast<int>(g.list.size()))
        ShowTimes(g.list[EditRow - 1].StartMinute);
}

void SleepWizardStore::EndGotFocus()
{
    if (EditorBusy)
        return;
    editor.EndTag = editor.End;
    const IntervalGrid &g = activeGrid();
    // The box shows the minute after the interval, the record its last minute: for an EndMinute of
    // 5279 the times are shown for 5280.
    if (EditRow >= 1 && EditRow <= static_cast<int>(g.list.size()))
        ShowTimes(g.list[EditRow - 1].EndMinute + 1);
}

void SleepWizardStore::DurGotFocus()
{
    if (EditorBusy)
        return;
    editor.DurTag = editor.Dur;
    times.visible = false;
}

void SleepWizardStore::StartLostFocus()
{
    if (silentHHMM(editor.Start) < 0)
        editor.Start = editor.StartTag;
}

void SleepWizardStore::EndLostFocus()
{
    if (silentHHMM(editor.End) < 0)
        editor.End = editor.EndTag;
}

void SleepWizardStore::DurLostFocus()
{
    if (EditorBusy)
        return;
    // A refused duration does not stay in the box looking taken: the box
    // shows the row's own duration again.
    if (durationValue(editor.Dur) < 1)
        editor.Dur = activeGrid().cell(EditRow, 4);
}

void SleepWizardStore::OtherBoxGotFocus()
{
    times.visible = false;
}

void SleepWizardStore::FragClicked(const std::string &text)
{
    if (EditorBusy)
        return;
    // Kept even when the work table is active, because AddInterval gives this environment to new
    // sleep rows. Column 5 holds an environment in the sleep table alone.
    editor.Frag = text;
    IntervalGrid &g = activeGrid();
    if (g.sleep)
        g.setCell(EditRow, 5, text);
}

void SleepWizardStore::DayClicked(int index)
{
    if (EditorBusy || index < 0 || index >= static_cast<int>(editor.days.size()))
        return;
    editor.dayIndex = index;
    editor.Day = editor.days[index];
    IntervalGrid &g = activeGrid();
    // The day goes to the tagged row, or to row 1 when none is tagged. The cell must be set before
    // AdjustArray, which reads the date back from it, and g.Row is restored at the end so that the
    // current row stays put.
    const int r = g.Tag > 0 ? g.Tag : 1;
    const int row = g.Row;
    g.setCell(r, 1, editor.days[index]);
    AdjustArray();
    SetDayNumbers();
    g.Row = row;
}

// ============================================================================
// Row commands
// ============================================================================

void SleepWizardStore::AddInterval()
{
    IntervalGrid &g = activeGrid();
    EditorBusy = true;
    DateTime date = 0;
    bool haveDate = false;
    // A new row takes the day after the last row's date, or the first listed day in an empty
    // table. A date past LastListDate is refused before anything is added.
    if (g.rows() > 0) {
        haveDate = readDate(g.cell(g.rows(), 1), date);
        date += 1;
    } else if (!editor.days.empty()) {
        haveDate = readDate(editor.days.front(), date);
    }
    if (!haveDate || date > LastListDate) {
        m_app.ui.beep();
        EditorBusy = false;
        return;
    }

    IntervalRecord rec;
    const int n = g.rows() + 1;
    if (n > 1) {
        // Provisional minutes, a day after the row before. The new row's time cells are still
        // empty, and convertTable refuses the row until they are filled, then builds the record
        // from them.
        rec.StartMinute = g.list[n - 2].StartMinute + 1440;
        rec.EndMinute = g.list[n - 2].EndMinute + 1440;
    } else if (!g.sleep) {
        rec.StartMinute = 4800;
        rec.EndMinute = rec.StartMinute + 480;
    }
    // `list` and `cells` must grow and shrink together, since list[i - 1] and cells[i - 1]
    // describe the same row.
    g.list.push_back(rec);
    g.cells.emplace_back(static_cast<std::size_t>(g.columns()));
    g.Row = n;
    if (g.sleep)
        g.setCell(n, 5, editor.Frag);
    g.setCell(n, 1, FormatDateTime(date, "Short Date") + dateListMark());
    g.Tag = n;
    EditorBusy = false;
    HighlightRow(ActiveTableNum, n);
    SetDayNumbers();
    EditorBusy = false;
    // Stays set until OK, Cancel or DeleteInterval clears it.
    AddingInterval = true;
}

void SleepWizardStore::InsertInterval()
{
    IntervalGrid &g = activeGrid();
    const int k = selectedRow(g);
    if (k == 0) {
        m_app.ui.beep(); // only a highlighted data row can be copied
        return;
    }
    g.Row = k;
    // The copy goes in front of its original and takes over row number k. vector::insert accepts
    // an element of the same vector as its source, so no separate copy is needed.
    g.cells.insert(g.cells.begin() + (k - 1), g.cells[k - 1]);
    g.list.insert(g.list.begin() + (k - 1), g.list[k - 1]);
    SetDayNumbers();
    HighlightRow(ActiveTableNum, k);
    EditorBusy = false;
}

bool SleepWizardStore::cmdDuplicateEnabled() const
{
    const IntervalGrid &g = activeGrid();
    const int r = selectedRow(g);
    // Limited to the last row because the duplicate is appended one day later. The size test also
    // assures DuplicateInterval that list[r - 1] exists.
    return r != 0 && r == g.rows() && r == static_cast<int>(g.list.size());
}

void SleepWizardStore::DuplicateInterval()
{
    if (!cmdDuplicateEnabled()) {
        m_app.ui.beep();
        return;
    }
    IntervalGrid &g = activeGrid();
    const int r = g.rows();
    DateTime date = 0;
    if (!readDate(g.cell(r, 1), date))
        return;
    const std::string dateText = FormatDateTime(date + 1, "Short Date");
    // Tested before the table is touched, so a duplicate that would pass the schedule's end leaves
    // everything as it was.
    if (!ValidInterval(dateText, g.cell(r, 2), g.cell(r, 4)))
        return;
    std::vector<std::string> row = g.cells[r - 1];
    row[0].clear();
    row[1] = dateText + dateListMark();
    g.cells.push_back(row);
    IntervalRecord rec;
    // `prev` refers into the list, and the push_back below may move the elements, so its fields
    // have to be copied before that.
    const IntervalRecord &prev = g.list[r - 1];
    rec.StartMinute = prev.StartMinute + 1440;
    rec.EndMinute = prev.EndMinute + 1440;
    rec.EnvCode = prev.EnvCode;
    rec.SourceIndex = prev.SourceIndex;
    g.list.push_back(rec);
    SetDayNumbers();
    g.Row = g.rows();
    g.Tag = g.rows();
    HighlightRow(ActiveTableNum, g.rows());
    EditorBusy = false;
}

void SleepWizardStore::DeleteInterval()
{
    IntervalGrid &g = activeGrid();
    if (g.rows() < 1)
        return;
    // A stale number never removes another row.
    const int k = selectedRow(g);
    if (k == 0) {
        m_app.ui.beep();
        return;
    }
    g.Row = k;
    g.cells.erase(g.cells.begin() + (k - 1));
    g.list.erase(g.list.begin() + (k - 1));
    if (g.Highlight > g.rows())
        g.Highlight = 0;
    // Deleting the last of five rows leaves Tag at 5 with four rows, so the selection moves to row
    // 4. After a deletion further up, Tag keeps its number and names the row that moved into the
    // gap.
    if (g.Tag > g.rows() && g.rows() > 0) {
        g.Row = g.rows();
        g.Tag = g.rows();
        HighlightRow(ActiveTableNum, g.rows());
    }
    if (g.rows() == 0) {
        g.Tag = 0;
        g.Row = 0;
        cmdDeleteEnabled = false;
        cmdInsertEnabled = false;
    }
    // The boxes were filled for a row that may be gone, so they are hidden.
    editor.visible = false;
    AddingInterval = false;
}

} // namespace quav
