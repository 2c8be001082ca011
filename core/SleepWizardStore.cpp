// The interval tables editor's rules: the tables, opening, selection and
// the clocks. Editing one row and the row commands are in
// SleepWizardEditing.cpp, OK / Cancel / close box in SleepWizardCommit.cpp,
// the text export in SleepWizardExport.cpp.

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

namespace {

// The string outlives every call, so cell can return a reference even for a position outside the
// table.
const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

// ============================================================================
// IntervalGrid
// ============================================================================

IntervalGrid::IntervalGrid(bool sleepTable) : sleep(sleepTable)
{
    // This order fixes the column numbers used elsewhere: 1 date, 2 start, 3 end, 4 duration, 5
    // environment in the sleep table. RowTexts must push its texts in the same order, and
    // sourceColumn must match the last one.
    captions = {"Day", "Date", "Start", "End", "Duration"};
    if (sleep)
        captions.push_back("Environment");
    captions.push_back(""); // the hidden source number
}

const std::string &IntervalGrid::cell(int row, int column) const
{
    if (!isDataRow(row) || column < 0 || column >= columns())
        return emptyText();
    return cells[row - 1][column];
}

// A position outside the data rows is ignored, the caption row included. A text that is exactly
// "." is stored as one blank.
void IntervalGrid::setCell(int row, int column, const std::string &text)
{
    if (!isDataRow(row) || column < 0 || column >= columns())
        return;
    cells[row - 1][column] = text == "." ? std::string(" ") : text;
}

// ============================================================================
// Opening
// ============================================================================

SleepWizardStore::SleepWizardStore(AppState &app) : m_app(app) {}

std::string SleepWizardStore::Caption(const std::string &schedName, std::int16_t timeBase)
{
    return "Edit Sleep and Work Intervals: " + Trim(schedName) + " -- Times are " +
           (timeBase == 2 ? "Zulu" : "Base") + " times";
}

// The first schedule minute decides for the whole table, so a daylight-saving change later in the
// schedule alters neither the marks nor the shift.
bool SleepWizardStore::dstAtStart() const
{
    return m_doc && m_doc->GetDST(FirstMinute) == "+";
}

std::string SleepWizardStore::startMark() const
{
    return dstAtStart() ? "+" : "";
}

std::string SleepWizardStore::tableMark() const
{
    if (m_app.TimeBase == 0)
        return startMark();
    if (m_app.TimeBase == 2)
        return "z";
    return "";
}

std::string SleepWizardStore::dateListMark() const
{
    return m_app.TimeBase == 2 ? "z" : startMark();
}

// Zulu reverses the sign: with ZuluHours at -5 the shift is +300 minutes, so 22:00 base time reads
// 03:00z on the next day. A TimeBase other than 0 or 2 shifts nothing.
double SleepWizardStore::textShift() const
{
    if (m_app.TimeBase == 0)
        return dstAtStart() ? 60 : 0;
    if (m_app.TimeBase == 2)
        return -static_cast<double>(ZuluHours) * 60;
    return 0;
}

// Everything after the last digit is cut first, which removes a "+" or "z" mark before parsing.
// Use out only when the result is true.
bool SleepWizardStore::readDate(const std::string &text, DateTime &out) const
{
    std::string t = Trim(text);
    while (!t.empty() && !(t.back() >= '0' && t.back() <= '9'))
        t.pop_back();
    if (t.empty() || !ParseDateTime(t, out))
        return false;
    out = DayOf(out);
    return true;
}

void SleepWizardStore::Activate(Schedule &doc)
{
    m_doc = &doc;
    EditorBusy = true;
    // FillGrids builds its texts from m_doc, ZuluHours and StartDate, so all three are set before
    // it runs.
    ZuluHours = Schedule::ZuluHours(doc.ZDelta);
    StartDate = m_app.ActiveHeader.StartDate;
    eTB = m_app.TimeBase;

    editor.visible = false;
    AddingInterval = false;
    times.visible = false;
    focusRequest = Focus::None;
    scrollRequest = 0;
    SleepTable.cells.clear();
    WorkTable.cells.clear();
    SleepTable.Tag = WorkTable.Tag = 0;
    SleepTable.Highlight = WorkTable.Highlight = 0;

    FillTimeLists(m_app.TimeBase != 0 ? "z" : doc.GetDST(FirstMinute));
    editor.Dur = DurationItems[0];
    editor.Frag = EnvironmentNames[0];

    doc.GetIntervals();
    SleepTable.list = recordsOf(m_app.SleepIntervals);
    WorkTable.list = recordsOf(m_app.WorkIntervals);
    FillGrids();

    // Preselection by the cursor: the interval's last minute does not count.
    const std::int32_t cursor = m_app.CursorMinute;
    // Returns a 1-based row, or 0 for none. For an interval from 100 to 159, cursor 158 matches
    // and 159 does not. FillGrids has already sorted the lists, so the index fits the grid row.
    auto holding = [cursor](const std::vector<IntervalRecord> &list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].StartMinute <= cursor && cursor < list[i].EndMinute)
                return static_cast<int>(i) + 1;
        return 0;
    };
    // Sleep is tried first and wins if both tables hold the cursor. EditRow must be set before
    // SetActiveTable, which highlights that row.
    if (const int r = SleepTable.rows() > 0 ? holding(SleepTable.list) : 0; r > 0) {
        SleepTable.Tag = r;
        SleepTable.Row = r;
        EditRow = r;
        SetActiveTable(0);
    } else if (const int w = WorkTable.rows() > 0 ? holding(WorkTable.list) : 0; w > 0) {
        WorkTable.Tag = w;
        EditRow = w;
        SetActiveTable(1);
    } else {
        // No interval at the cursor: the row this schedule's editor was on
        // when it last closed, while its table still has that row. The row
        // of another schedule's opening is never taken.
        const Schedule::EditorRow kept = doc.IntervalEditorRow;
        const int table = kept.table == 1 ? 1 : 0;
        // A row that no longer exists becomes 0, which selects the sleep table with no row
        // highlighted and the editor hidden.
        EditRow = kept.row >= 1 && kept.row <= grid(table).rows() ? kept.row : 0;
        SetActiveTable(EditRow > 0 ? table : 0);
        SetDayNumbers();
    }
    times.visible = false;

    ZDelta = doc.ZDelta;
    // ClickCell returns early while this flag is set, so it is cleared before the preselection
    // below. Column 0 there selects the row without showing the clocks.
    EditorBusy = false;

    // Preselection from this schedule's graph; a work interval wins over a
    // sleep one.
    if (doc.ClickedSleepInterval > 0) {
        SetActiveTable(0);
        ClickCell(0, doc.ClickedSleepInterval, 0);
    }
    if (doc.ClickedWorkInterval >= 1) {
        SetActiveTable(1);
        ClickCell(1, doc.ClickedWorkInterval, 0);
    }
}

void SleepWizardStore::FillTimeLists(const std::string &mark)
{
    hourList.clear();
    for (int h = 0; h < 24; ++h)
        hourList.push_back(FormatNumber(h, "00") + ":00" + mark);
}

void SleepWizardStore::SetDateList()
{
    if (!m_doc)
        return;
    // Every date on which a minute of the table falls, as its texts show it:
    // sleep may lie in the lead-in days, work from the first schedule day
    // on, both up to the schedule's last minute. The zone or the
    // daylight-saving hour moves those minutes across midnight, so the list
    // may begin a day before the first base day or end a day after the last.
    const std::int32_t first = ActiveTableNum == 0 ? 1 : FirstMinute;
    // With a shift of +300, a last minute at 23:59 falls at 04:59 on the next day, so the list
    // gains that day.
    const double shift = textShift();
    const DateTime firstDay =
        DayOf(AddMinutes(StartDate, static_cast<double>(first) - FirstMinute + shift));
    const DateTime lastDay =
        DayOf(AddMinutes(StartDate, static_cast<double>(m_doc->MaxE) - FirstMinute + shift));
    editor.days.clear();
    // Whole days count alike in every date encoding, before 1900 too.
    for (DateTime d = firstDay; d <= lastDay; d += 1)
        editor.days.push_back(FormatDateTime(d, "Short Date") + dateListMark());
    LastListDate = lastDay;

    // The box keeps showing the date of the row it belongs to (or the date
    // it showed), now found in the new list.
    const IntervalGrid &g = activeGrid();
    const std::string &current = g.cell(g.Row, 1);
    showRowDate(current.empty() ? editor.Day : current);
}

// Whole texts are compared, the mark included, so a date matches only an item with the same mark.
void SleepWizardStore::showRowDate(const std::string &date)
{
    const auto it = std::find(editor.days.begin(), editor.days.end(), date);
    editor.dayIndex = it != editor.days.end() ? static_cast<int>(it - editor.days.begin()) : -1;
    editor.Day = date;
}

std::vector<std::string> SleepWizardStore::RowTexts(const IntervalRecord &r, bool sleepTable)
{
    const std::int32_t s = r.StartMinute;
    const std::int32_t e = r.EndMinute;
    // EndMinute is the interval's last minute, so the end text shows the minute after it. With
    // StartDate at midnight and no shift, s = FirstMinute + 480 and e = FirstMinute + 959 give
    // 08:00, 16:00 and a duration of 480. Working in double keeps the differences from overflowing
    // 32 bits.
    DateTime p = AddMinutes(StartDate, static_cast<double>(s) - FirstMinute);
    DateTime q = AddMinutes(p, static_cast<double>(e) - s + 1);
    // Base moves by the daylight-saving hour of the first minute, Zulu by
    // the zone (without any daylight-saving hour).
    if (const double shift = textShift(); shift != 0) {
        p = AddMinutes(p, shift);
        q = AddMinutes(q, shift);
    }
    const std::string mark = tableMark();
    std::vector<std::string> row;
    row.push_back(""); // the day number comes from SetDayNumbers
    row.push_back(FormatDateTime(p, "Short Date") + mark);
    row.push_back(FormatDateTime(p, "Short Time") + mark);
    row.push_back(FormatDateTime(q, "Short Time") + mark);
    row.push_back(FormatNumber(static_cast<double>(e) - s + 1, "0"));
    if (sleepTable) {
        const int env = r.EnvCode;
        // Codes 0, 4, 8 and 12 become indexes 0 to 3, so 8 gives Fair. A code such as 5 or 16
        // leaves the cell empty.
        row.push_back(env % 4 == 0 && env <= 12 ? EnvironmentNames[env / 4] : "");
    }
    row.push_back(" " + std::to_string(static_cast<int>(r.SourceIndex)));
    return row;
}

// Here 1 means sleep and any other number work, unlike grid, where 1 is the work table. count is
// held between 0 and the list size. Equal starts keep their order.
void SleepWizardStore::SortIntervals(int tableNum, int count)
{
    std::vector<IntervalRecord> &list = tableNum == 1 ? SleepTable.list : WorkTable.list;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), list.size());
    std::stable_sort(list.begin(), list.begin() + static_cast<long>(n),
                     [](const IntervalRecord &a, const IntervalRecord &b) {
                         return a.StartMinute < b.StartMinute;
                     });
}

// Sorting before the texts are built keeps row r on record r - 1. Each table is made active in
// turn because SetDayNumbers works on the active one; the work table is left active, so the caller
// must choose again.
void SleepWizardStore::FillGrids()
{
    for (int t = 0; t <= 1; ++t) {
        IntervalGrid &g = grid(t);
        const int n = static_cast<int>(g.list.size());
        g.cells.clear();
        g.Highlight = 0;
        if (n > 0) {
            SortIntervals(t == 0 ? 1 : 2, n);
            for (const IntervalRecord &r : g.list)
                g.cells.push_back(RowTexts(r, g.sleep));
        }
        g.Row = 0;
        ActiveTableNum = t;
        SetDayNumbers();
        g.Tag = 0;
    }
}

// The number comes from the displayed date, so it follows the zone shift. A row dated one day
// before day 0 gets "-1". An unreadable date leaves its own row and those below unchanged.
void SleepWizardStore::SetDayNumbers()
{
    IntervalGrid &g = activeGrid();
    const DateTime day0 = DayOf(m_app.ActiveHeader.StartDate);
    for (int r = 1; r <= g.rows(); ++r) {
        DateTime d = 0;
        if (!readDate(g.cell(r, 1), d))
            return; // stops at the first date it cannot read
        g.setCell(r, 0, std::to_string(static_cast<long long>(d - day0)));
    }
}

// ============================================================================
// Selection and readouts
// ============================================================================

void SleepWizardStore::SetActiveTable(int tableNum)
{
    ActiveTableNum = tableNum == 1 ? 1 : 0;
    IntervalGrid &other = grid(1 - ActiveTableNum);
    if (other.Tag > 0)
        other.Highlight = 0;
    IntervalGrid &g = activeGrid();
    if (g.Tag < 1)
        g.Tag = 1;
    const int r = g.Tag;
    // EditRow, not Tag, picks the row, so callers set it first. Tag was raised to at least 1
    // because HighlightRow fills nothing for a table whose Tag is 0.
    HighlightRow(ActiveTableNum, EditRow);
    if (g.rows() < 1) {
        g.Tag = 0;
        cmdDeleteEnabled = false;
        cmdInsertEnabled = false;
    } else {
        scrollRequest = r;
        cmdDeleteEnabled = true;
        cmdInsertEnabled = true;
    }
    // This follows the highlight because it looks up the date of the grid's current row, which
    // HighlightRow sets.
    SetDateList();
}

// The row is taken from the active table; tableNum only decides whether the editor covers
// Environment, so ActiveTableNum must be set first. A row outside the table just hides the editor
// and ends adding.
void SleepWizardStore::HighlightRow(int tableNum, int row)
{
    editor.visible = false;
    AddingInterval = false;
    IntervalGrid &g = activeGrid();
    if (row <= 0 || row > g.rows())
        return;
    EditorBusy = true;
    for (IntervalGrid *t : {&SleepTable, &WorkTable})
        if (t->rows() < 1)
            t->Tag = 0;
    IntervalGrid &other = grid(1 - ActiveTableNum);
    if (other.Tag > 0)
        other.Highlight = 0;
    if (g.Tag > 0 && g.rows() > 0) {
        g.Highlight = row;
        g.Tag = row;
        if (!g.cell(row, 1).empty()) {
            showRowDate(g.cell(row, 1));
        } else if (!editor.days.empty()) {
            g.setCell(row, 1, editor.days.front());
            showRowDate(editor.days.front());
        }
        editor.Start = Trim(g.cell(row, 2));
        editor.End = Trim(g.cell(row, 3));
        editor.Dur = Trim(g.cell(row, 4));
        if (g.sleep)
            editor.Frag = Trim(g.cell(row, 5));
        g.Row = row;
        cmdDeleteEnabled = true;
        cmdInsertEnabled = true;
        editor.withEnvironment = tableNum != 1;
        EditRow = g.Row;
        editor.visible = true;
    }
    EditorBusy = false;
}

// Tag is kept, so the table still knows its selected row though nothing is painted.
void SleepWizardStore::CancelHighlights()
{
    for (IntervalGrid *t : {&SleepTable, &WorkTable})
        if (t->Tag > 0 && t->Highlight == t->Tag)
            t->Highlight = 0;
}

// Minute 0 or no schedule leaves the clocks as they are. EpochToDate must run before the app's
// three times are read. Base carries the daylight-saving mark of the first minute, Local that of
// the minute asked for.
void SleepWizardStore::ShowTimes(std::int32_t minute)
{
    if (minute == 0 || !m_doc)
        return;
    std::int32_t m = minute;
    m_doc->EpochToDate(m);
    times.times[0] = FormatDateTime(m_app.BaseDateTime, "HH:mm") + m_doc->GetDST(FirstMinute);
    times.times[1] = FormatDateTime(m_app.LocalDateTime, "HH:mm") + m_doc->GetDST(minute);
    times.times[2] = FormatDateTime(m_app.ZuluDateTime, "HH:mm") + "z";

    times.basePlace = placeName(m_app.ActiveHeader.Lat, m_app.ActiveHeader.Lon);
    times.localPlace = times.basePlace;

    const long last = std::min<long>(m_app.ActiveHeader.EventCount, m_app.ActiveEvents.upper());
    // With events in time order, searching backwards finds the latest waypoint not after the
    // minute: of waypoints at 600 and 1200, minute 900 takes the first. If none is found, the base
    // place stands.
    for (long i = last; i >= 1 && i >= m_app.ActiveEvents.lower(); --i) {
        const EventRecord &e = m_app.ActiveEvents[i];
        if (std::abs(e.EventType) == Waypoint && e.MinuteIndex <= minute) {
            times.localPlace = placeName(e.Lat, e.Lon);
            break;
        }
    }
    times.visible = true;
}

std::string SleepWizardStore::placeName(double lat, double lon)
{
    LocationRecord place;
    place.Lat = lat;
    place.Lon = lon;
    return PublicStuff::LookUpPlace(m_app, place, m_app.FromConverter);
}

std::vector<std::string> SleepWizardStore::ClockPlaces()
{
    std::vector<std::string> places{placeName(m_app.ActiveHeader.Lat, m_app.ActiveHeader.Lon)};
    const long last = std::min<long>(m_app.ActiveHeader.EventCount, m_app.ActiveEvents.upper());
    // The bounds and the waypoint test must stay the same as in ShowTimes, or a name shown there
    // could be absent here. Repeated places are kept.
    for (long i = std::max<long>(1, m_app.ActiveEvents.lower()); i <= last; ++i) {
        const EventRecord &e = m_app.ActiveEvents[i];
        if (std::abs(e.EventType) == Waypoint)
            places.push_back(placeName(e.Lat, e.Lon));
    }
    return places;
}

void SleepWizardStore::ClickCell(int tableNum, int row, int column)
{
    EditRow = row;
    EditCol = column;
    if (EditorBusy)
        return;
    EditorBusy = true;
    IntervalGrid &g = grid(tableNum);
    g.Row = EditRow;
    g.Tag = std::max(EditRow, 0);
    const std::string t = Trim(g.cell(EditRow, EditCol));
    // The list size is checked too, so a grid row without a record cannot index past the list.
    const bool dataRow = g.isDataRow(EditRow) && EditRow <= static_cast<int>(g.list.size());
    const IntervalRecord *rec = dataRow ? &g.list[EditRow - 1] : nullptr;
    if (rec && EditCol == 2) {
        ShowTimes(rec->StartMinute);
        editor.Start = t;
    } else if (rec && EditCol == 3) {
        // The clocks show the minute after the interval's last one, in step with the cell text:
        // EndMinute 959 gives the time of 960.
        ShowTimes(rec->EndMinute + 1);
        editor.End = t;
    } else if (rec && EditCol == 4) {
        editor.Dur = t;
        times.visible = false;
    } else {
        times.visible = false;
        // Any other column, or a row without a record, ends as column 0, so no focus is requested
        // below.
        EditCol = 0;
    }
    EditorBusy = false;
    SetActiveTable(tableNum);
    if (EditCol == 2)
        focusRequest = Focus::Start;
    else if (EditCol == 3)
        focusRequest = Focus::End;
    EditorBusy = false;
}

void SleepWizardStore::Escape()
{
    editor.visible = false;
    AddingInterval = false;
}

void SleepWizardStore::BackgroundClick()
{
    editor.visible = false;
    AddingInterval = false;
    CancelHighlights();
}

// A row being added keeps its editor while the mouse moves over the background; the clocks are
// hidden either way.
void SleepWizardStore::BackgroundMouseMove()
{
    if (!AddingInterval)
        editor.visible = false;
    times.visible = false;
}

// The boxes lie over the selected row and would no longer match its place after scrolling. The
// highlight and the selected row stay.
void SleepWizardStore::Scrolled()
{
    editor.visible = false;
    AddingInterval = false;
}

} // namespace quav
