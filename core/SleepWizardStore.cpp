// The interval tables editor's rules: loading the tables, selection and the
// clocks, editing one row, the row commands, OK / Cancel / close box. The
// text export lives in SleepWizardExport.cpp.

#include "core/SleepWizardStore.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quav {

namespace {

const std::string &emptyText()
{
    static const std::string empty;
    return empty;
}

// The list as records; a list whose first record starts at 0 is empty.
std::vector<IntervalRecord> recordsOf(const VbArray<IntervalRecord> &list)
{
    if (list.empty() || list[list.lower()].StartMinute == 0)
        return {};
    return list.data();
}

void storeList(VbArray<IntervalRecord> &list, const std::vector<IntervalRecord> &records)
{
    if (records.empty()) {
        list.redim(1, 1);
        return;
    }
    list.redim(1, static_cast<long>(records.size()));
    std::copy(records.begin(), records.end(), list.data().begin());
}

int envIndex(const std::string &name)
{
    for (int i = 0; i < 4; ++i)
        if (name == SleepWizardStore::EnvironmentNames[i])
            return i;
    return -1;
}

bool endsWith(const std::string &text, char c)
{
    return !text.empty() && text.back() == c;
}

// The leading number of a duration text as whole minutes, kept within a
// range no schedule can exceed.
std::int32_t durationValue(const std::string &text)
{
    const double v = std::nearbyint(Val(text));
    return static_cast<std::int32_t>(std::clamp(v, -1.0e8, 1.0e8));
}

// A clock text as hours x 100 + minutes, read as the time helpers read it
// (trailing marks removed, exactly five characters, the first colon taken
// out), but without a message: -1 when it is no valid time.
std::int32_t silentHHMM(const std::string &text)
{
    std::string t = text;
    while (!t.empty() && !(t.back() >= '0' && t.back() <= '9'))
        t.pop_back();
    if (t.size() != 5)
        return -1;
    std::string number = text;
    if (const auto colon = number.find(':'); colon != std::string::npos)
        number.erase(colon, 1);
    const double v = std::nearbyint(Val(number));
    if (!(v >= 0 && v <= 2359))
        return -1;
    const auto hhmm = static_cast<std::int32_t>(v);
    if (hhmm / 100 > 23 || hhmm % 100 > 59)
        return -1;
    return hhmm;
}

// The selected row when it is highlighted and has its record; 0 otherwise.
int selectedRow(const IntervalGrid &g)
{
    const int k = g.Tag;
    if (!g.isDataRow(k) || k > static_cast<int>(g.list.size()) || g.Highlight != k)
        return 0;
    return k;
}

} // namespace

// ============================================================================
// IntervalGrid
// ============================================================================

IntervalGrid::IntervalGrid(bool sleepTable) : sleep(sleepTable)
{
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
    return "Edit Sleep and Work Intervals: " + Trim(schedName) + " -- Times are "
           + (timeBase == 2 ? "Zulu" : "Base") + " times";
}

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

bool SleepWizardStore::readDate(const std::string &text, DateTime &out) const
{
    std::string t = Trim(text);
    while (!t.empty() && !(t.back() >= '0' && t.back() <= '9'))
        t.pop_back();
    if (t.empty() || !ParseDateTime(t, out))
        return false;
    out = std::floor(out);
    return true;
}

void SleepWizardStore::Activate(Schedule &doc)
{
    m_doc = &doc;
    EditorBusy = true;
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
    auto holding = [cursor](const std::vector<IntervalRecord> &list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].StartMinute <= cursor && cursor < list[i].EndMinute)
                return static_cast<int>(i) + 1;
        return 0;
    };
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
        SetActiveTable(0);
        SetDayNumbers();
    }
    times.visible = false;

    ZDelta = doc.ZDelta;
    EditorBusy = false;

    // Preselection from the graph; a work interval wins over a sleep one.
    if (m_app.ClickedSleepInterval > 0) {
        SetActiveTable(0);
        ClickCell(0, m_app.ClickedSleepInterval, 0);
    }
    if (m_app.ClickedWorkInterval >= 1) {
        SetActiveTable(1);
        ClickCell(1, m_app.ClickedWorkInterval, 0);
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
    const std::int32_t days = (m_doc->MaxE - LeadIn) / 1440;
    editor.days.clear();
    const int first = ActiveTableNum == 0 ? -3 : 0;
    for (int i = first; i <= days - 1; ++i) {
        DateTime d = StartDate + i;
        if (m_app.TimeBase == 2)
            d = AddMinutes(d, -static_cast<double>(ZuluHours) * 60);
        editor.days.push_back(FormatDateTime(d, "Short Date") + dateListMark());
        LastListDate = d;
    }
    const IntervalGrid &g = activeGrid();
    const std::string &current = g.cell(g.Row, 1);
    const auto it = std::find(editor.days.begin(), editor.days.end(), current);
    if (it != editor.days.end())
        editor.dayIndex = static_cast<int>(it - editor.days.begin());
    else if (editor.dayIndex >= static_cast<int>(editor.days.size()))
        editor.dayIndex = -1;
}

std::vector<std::string> SleepWizardStore::RowTexts(const IntervalRecord &r, bool sleepTable)
{
    const std::int32_t s = r.StartMinute;
    const std::int32_t e = r.EndMinute;
    DateTime p = AddMinutes(StartDate, static_cast<double>(s) - FirstMinute);
    DateTime q = AddMinutes(p, static_cast<double>(e) - s + 1);
    std::string mark;
    if (m_app.TimeBase == 0) {
        if (dstAtStart()) {
            p = AddMinutes(p, 60);
            q = AddMinutes(q, 60);
        }
        mark = startMark();
    } else if (m_app.TimeBase == 2) {
        p = AddMinutes(p, -static_cast<double>(ZuluHours) * 60);
        q = AddMinutes(q, -static_cast<double>(ZuluHours) * 60);
        mark = "z";
    }
    std::vector<std::string> row;
    row.push_back(""); // the day number comes from SetDayNumbers
    row.push_back(FormatDateTime(p, "Short Date") + mark);
    row.push_back(FormatDateTime(p, "Short Time") + mark);
    row.push_back(FormatDateTime(q, "Short Time") + mark);
    row.push_back(FormatNumber(static_cast<double>(e) - s + 1, "0"));
    if (sleepTable) {
        const int env = r.EnvCode;
        row.push_back(env % 4 == 0 && env <= 12 ? EnvironmentNames[env / 4] : "");
    }
    row.push_back(" " + std::to_string(static_cast<int>(r.SourceIndex)));
    return row;
}

void SleepWizardStore::SortIntervals(int tableNum, int count)
{
    std::vector<IntervalRecord> &list = tableNum == 1 ? SleepTable.list : WorkTable.list;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), list.size());
    std::stable_sort(list.begin(), list.begin() + static_cast<long>(n),
                     [](const IntervalRecord &a, const IntervalRecord &b) {
                         return a.StartMinute < b.StartMinute;
                     });
}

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

void SleepWizardStore::SetDayNumbers()
{
    IntervalGrid &g = activeGrid();
    const DateTime day0 = std::floor(m_app.ActiveHeader.StartDate);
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
    SetDateList();
}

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
        const std::string &date = g.cell(row, 1);
        if (!date.empty()) {
            const auto it = std::find(editor.days.begin(), editor.days.end(), date);
            if (it != editor.days.end())
                editor.dayIndex = static_cast<int>(it - editor.days.begin());
        } else if (!editor.days.empty()) {
            editor.dayIndex = 0;
            g.setCell(row, 1, editor.days.front());
        }
        editor.Start = Trim(g.cell(row, 2));
        editor.End = Trim(g.cell(row, 3));
        editor.Dur = Trim(g.cell(row, 4));
        if (g.sleep)
            editor.Frag = Trim(g.cell(row, 5));
        g.Row = row;
        cmdDeleteEnabled = true;
        cmdInsertEnabled = true;
        cmdDuplicateEnabled = row == g.rows();
        editor.withEnvironment = tableNum != 1;
        EditRow = g.Row;
        editor.visible = true;
    }
    EditorBusy = false;
}

void SleepWizardStore::CancelHighlights()
{
    for (IntervalGrid *t : {&SleepTable, &WorkTable})
        if (t->Tag > 0 && t->Highlight == t->Tag)
            t->Highlight = 0;
}

void SleepWizardStore::ShowTimes(std::int32_t minute)
{
    if (minute == 0 || !m_doc)
        return;
    std::int32_t m = minute;
    m_doc->EpochToDate(m);
    times.times[0] = FormatDateTime(m_app.BaseDateTime, "HH:mm") + m_doc->GetDST(FirstMinute);
    times.times[1] = FormatDateTime(m_app.LocalDateTime, "HH:mm") + m_doc->GetDST(minute);
    times.times[2] = FormatDateTime(m_app.ZuluDateTime, "HH:mm") + "z";

    LocationRecord &cur = m_app.CurrentLocation;
    cur.Lat = m_app.ActiveHeader.Lat;
    cur.Lon = m_app.ActiveHeader.Lon;
    cur.Code = std::string();
    times.basePlace = PublicStuff::GetLocationName(m_app);
    times.localPlace = times.basePlace;

    const long last = std::min<long>(m_app.ActiveHeader.EventCount, m_app.ActiveEvents.upper());
    for (long i = last; i >= 1 && i >= m_app.ActiveEvents.lower(); --i) {
        const EventRecord &e = m_app.ActiveEvents[i];
        if (std::abs(e.EventType) == Waypoint && e.MinuteIndex <= minute) {
            cur.Lat = e.Lat;
            cur.Lon = e.Lon;
            cur.Code = std::string();
            times.localPlace = PublicStuff::GetLocationName(m_app);
            break;
        }
    }
    times.visible = true;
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
    const bool dataRow = g.isDataRow(EditRow) && EditRow <= static_cast<int>(g.list.size());
    const IntervalRecord *rec = dataRow ? &g.list[EditRow - 1] : nullptr;
    if (rec && EditCol == 2) {
        ShowTimes(rec->StartMinute);
        editor.Start = t;
    } else if (rec && EditCol == 3) {
        ShowTimes(rec->EndMinute + 1);
        editor.End = t;
    } else if (rec && EditCol == 4) {
        editor.Dur = t;
        times.visible = false;
    } else {
        times.visible = false;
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

void SleepWizardStore::BackgroundMouseMove()
{
    if (!AddingInterval)
        editor.visible = false;
    times.visible = false;
}

void SleepWizardStore::Scrolled()
{
    editor.visible = false;
    AddingInterval = false;
}

// ============================================================================
// Editing one row
// ============================================================================

std::int32_t SleepWizardStore::clockMinutes(const std::string &timeText)
{
    const std::int32_t hhmm = silentHHMM(timeText);
    if (hhmm < 0)
        return 0;
    return (hhmm / 100) * 60 + hhmm % 100;
}

std::int32_t SleepWizardStore::TimeToEp(const std::string &timeText)
{
    if (!PublicStuff::ValidTime(m_app, timeText))
        return 0;
    DateTime date = 0;
    if (!readDate(activeGrid().cell(EditRow, 1), date))
        return 0;
    DateTime t = AddMinutes(date, clockMinutes(timeText));
    if (m_app.TimeBase == 2)
        t = AddMinutes(t, static_cast<double>(ZuluHours) * 60);
    const std::int32_t index = PublicStuff::DateToEpoch(StartDate, t);
    return endsWith(timeText, '+') ? index - 60 : index;
}

std::string SleepWizardStore::clockText(std::int32_t minute)
{
    std::int32_t m = minute;
    m_doc->EpochToDate(m);
    if (m_app.TimeBase == 2)
        return FormatDateTime(m_app.ZuluDateTime, "HH:mm") + "z";
    return FormatDateTime(m_app.BaseDateTime, "HH:mm") + m_doc->GetDST(FirstMinute);
}

void SleepWizardStore::EditInterval(int col)
{
    if (EditorBusy || !m_doc)
        return;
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
    std::int32_t start = ep(editor.Start);
    std::int32_t end = ep(editor.End);
    if (end < start)
        end += 1440;
    std::int32_t dur = durationValue(editor.Dur);

    switch (col) {
    case 2:
        if (editor.Start.empty())
            return;
        if (silentHHMM(editor.Start) < 0) {
            focusRequest = Focus::Day;
            return;
        }
        if (editor.Dur.empty() && editor.End.empty())
            return;
        if (!editor.Dur.empty())
            end = start + dur;
        else
            dur = end - start;
        break;
    case 3:
        if (editor.Start.empty() || editor.End.empty())
            return;
        if (silentHHMM(editor.End) < 0) {
            focusRequest = Focus::End;
            return;
        }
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
    if (end > m_doc->MaxE + 1)
        end = m_doc->MaxE + 1;

    IntervalGrid &g = activeGrid();
    if (EditRow >= 1 && EditRow <= static_cast<int>(g.list.size())) {
        g.list[EditRow - 1].StartMinute = start;
        g.list[EditRow - 1].EndMinute = end - 1;
    }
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
    if (m_app.TimeBase == 0 && dstAtStart())
        first -= 60;
    const std::int64_t last = static_cast<std::int64_t>(first) + durationValue(durationText) - 1;
    std::string message;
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
    IntervalGrid &g = activeGrid();
    const int r = g.Tag;
    DateTime date = 0;
    std::string dateText;
    if (readDate(g.cell(r, 1), date))
        dateText = FormatDateTime(date, "Short Date");
    std::string start = g.cell(r, 2);
    while (!start.empty() && !(start.back() >= '0' && start.back() <= '9'))
        start.pop_back();
    ValidInterval(dateText, start, g.cell(r, 4));
}

namespace {

// A start or end text long enough to be a whole time.
bool longEnough(const std::string &text)
{
    const bool marked = text.find('z') != std::string::npos || text.find('+') != std::string::npos;
    return text.size() >= (marked ? 6u : 5u);
}

} // namespace

void SleepWizardStore::StartChanged(const std::string &typed)
{
    if (EditorBusy)
        return;
    std::string text = typed;
    editor.Start = text;
    if (!longEnough(text))
        return;
    if (m_app.TimeBase == 0 && dstAtStart() && !endsWith(text, '+'))
        text += "+";
    if (m_app.TimeBase == 2 && !endsWith(text, 'z'))
        text += "z";
    editor.Start = text;
    if (!PublicStuff::ValidTime(m_app, text))
        return;
    EditCol = 2;
    IntervalGrid &g = activeGrid();
    g.setCell(EditRow, 2, text);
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
    if (m_app.TimeBase == 0 && dstAtStart() && !endsWith(text, '+'))
        text += "+";
    if (m_app.TimeBase == 2 && !endsWith(text, 'z'))
        text += "z";
    editor.End = text;
    if (!PublicStuff::ValidTime(m_app, text))
        return;
    EditCol = 3;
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
    activeGrid().setCell(EditRow, 4, text);
    EditInterval(4);
}

void SleepWizardStore::StartGotFocus()
{
    if (EditorBusy)
        return;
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

void SleepWizardStore::OtherBoxGotFocus()
{
    times.visible = false;
}

void SleepWizardStore::FragClicked(const std::string &text)
{
    if (EditorBusy)
        return;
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
    IntervalGrid &g = activeGrid();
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
        rec.StartMinute = g.list[n - 2].StartMinute + 1440;
        rec.EndMinute = g.list[n - 2].EndMinute + 1440;
    } else if (!g.sleep) {
        rec.StartMinute = 4800;
        rec.EndMinute = rec.StartMinute + 480;
    }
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
    g.cells.insert(g.cells.begin() + (k - 1), g.cells[k - 1]);
    g.list.insert(g.list.begin() + (k - 1), g.list[k - 1]);
    SetDayNumbers();
    HighlightRow(ActiveTableNum, k);
    EditorBusy = false;
}

void SleepWizardStore::DuplicateInterval()
{
    IntervalGrid &g = activeGrid();
    const int r = selectedRow(g);
    // Only the highlighted last row is duplicated, and only with its record.
    if (r == 0 || r != g.rows() || r != static_cast<int>(g.list.size())) {
        m_app.ui.beep();
        return;
    }
    DateTime date = 0;
    if (!readDate(g.cell(r, 1), date))
        return;
    const std::string dateText = FormatDateTime(date + 1, "Short Date");
    if (!ValidInterval(dateText, g.cell(r, 2), g.cell(r, 4)))
        return;
    std::vector<std::string> row = g.cells[r - 1];
    row[0].clear();
    row[1] = dateText + dateListMark();
    g.cells.push_back(row);
    IntervalRecord rec;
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
        cmdDuplicateEnabled = false;
    } else {
        cmdDuplicateEnabled = g.Tag == g.rows();
    }
    editor.visible = false;
    AddingInterval = false;
}

// ============================================================================
// Commit
// ============================================================================

SleepWizardStore::Converted SleepWizardStore::convertTable(int tableNum,
                                                           std::vector<IntervalRecord> &out,
                                                           bool check)
{
    IntervalGrid &g = grid(tableNum);
    out.assign(static_cast<std::size_t>(g.rows()), IntervalRecord{});
    for (int r = 1; r <= g.rows(); ++r) {
        Converted fail{false, tableNum, r, {}};
        const std::string &dateText = g.cell(r, 1);
        const std::string startText = Trim(g.cell(r, 2));
        const std::string endText = Trim(g.cell(r, 3));
        const std::string durText = Trim(g.cell(r, 4));
        const std::int32_t dur = durationValue(durText);
        // A row under one minute is as incomplete as one without times.
        if (Trim(dateText).empty() || startText.empty() || endText.empty() || durText.empty()
            || dur < 1) {
            fail.message = "Incomplete interval";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        if (check && !ValidInterval(dateText, startText, durText))
            return fail;
        DateTime d = 0;
        if (!readDate(dateText, d) || silentHHMM(startText) < 0) {
            fail.message = "Incomplete interval";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        DateTime s = AddMinutes(d, clockMinutes(startText));
        if (m_app.TimeBase == 2)
            s = AddMinutes(s, static_cast<double>(ZuluHours) * 60);
        IntervalRecord &rec = out[static_cast<std::size_t>(r - 1)];
        try {
            rec.StartMinute = PublicStuff::DateToEpoch(StartDate, s);
        } catch (const std::exception &) {
            rec.StartMinute = 0;
        }
        if (endsWith(startText, '+'))
            rec.StartMinute -= 60;
        // The end follows from the duration, so intervals of a day or more
        // keep their length.
        rec.EndMinute = rec.StartMinute + dur - 1;
        if (rec.StartMinute < 1) {
            fail.message = "Interval starts before the schedule begins";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        const double source = Val(g.cell(r, g.sourceColumn()));
        rec.SourceIndex = static_cast<std::uint8_t>(std::clamp(std::nearbyint(source), 0.0, 255.0));
        if (g.sleep) {
            const int env = envIndex(Trim(g.cell(r, 5)));
            rec.EnvCode = static_cast<std::uint8_t>(env < 0 ? 0 : env * 4);
        } else if (rec.SourceIndex == 0) {
            rec.Crewing = VbTrue;
        }
    }
    return {};
}

void SleepWizardStore::showFailedRow(int tableNum, int row)
{
    EditRow = row;
    SetActiveTable(tableNum);
    grid(tableNum).Row = row;
    grid(tableNum).Tag = row;
    HighlightRow(tableNum, row);
}

bool SleepWizardStore::GetSWIntData()
{
    for (int t = 0; t <= 1; ++t) {
        std::vector<IntervalRecord> records;
        const Converted c = convertTable(t, records, true);
        if (!c.ok) {
            showFailedRow(c.table, c.row);
            return false;
        }
        grid(t).list = std::move(records);
    }
    return true;
}

bool SleepWizardStore::listsDiffer(const std::vector<IntervalRecord> &sleep,
                                   const std::vector<IntervalRecord> &work, bool &sleepDiffers,
                                   bool &workDiffers) const
{
    const std::vector<IntervalRecord> sharedSleep = recordsOf(m_app.SleepIntervals);
    const std::vector<IntervalRecord> sharedWork = recordsOf(m_app.WorkIntervals);
    sleepDiffers = sharedSleep.size() != sleep.size();
    for (std::size_t i = 0; !sleepDiffers && i < sleep.size(); ++i)
        sleepDiffers = sharedSleep[i].StartMinute != sleep[i].StartMinute
                       || sharedSleep[i].EndMinute != sleep[i].EndMinute
                       || sharedSleep[i].EnvCode != sleep[i].EnvCode;
    workDiffers = sharedWork.size() != work.size();
    for (std::size_t i = 0; !workDiffers && i < work.size(); ++i)
        workDiffers = sharedWork[i].StartMinute != work[i].StartMinute
                      || sharedWork[i].EndMinute != work[i].EndMinute;
    return sleepDiffers || workDiffers;
}

bool SleepWizardStore::Changed()
{
    return listsDiffer(SleepTable.list, WorkTable.list, SleepChanged, WorkChanged);
}

bool SleepWizardStore::OK()
{
    editor.visible = false;
    AddingInterval = false;
    focusRequest = Focus::None;
    if (!m_doc || !GetSWIntData())
        return false;

    const std::vector<IntervalRecord> &sleep = SleepTable.list;
    const std::vector<IntervalRecord> &work = WorkTable.list;
    auto overlap = [](const IntervalRecord &a, const IntervalRecord &b) {
        const std::int32_t s1 = a.StartMinute, e1 = a.EndMinute;
        const std::int32_t s2 = b.StartMinute, e2 = b.EndMinute;
        return (s1 <= s2 && s2 <= e1) || (s1 <= e2 && e2 < e1) || (s2 <= s1 && e2 >= e1);
    };
    auto number = [](std::size_t i) { return " " + std::to_string(i + 1); };
    for (std::size_t i = 0; i + 1 < work.size(); ++i)
        for (std::size_t j = i + 1; j < work.size(); ++j)
            if (overlap(work[i], work[j])
                && m_app.ui.message("Work interval" + number(i) + " and work interval" + number(j)
                                        + " overlap.\r\nAre you sure this is what you want?",
                                    "QUAV", platform::Buttons::YesNo, platform::Icon::Critical)
                       != platform::Answer::Yes)
                return false;
    for (std::size_t i = 0; i < sleep.size(); ++i)
        for (std::size_t j = 0; j < work.size(); ++j)
            if (overlap(sleep[i], work[j])
                && m_app.ui.message("Sleep interval" + number(i) + " and work interval" + number(j)
                                        + " overlap.\r\nIs this what you want?",
                                    "QUAV", platform::Buttons::YesNo, platform::Icon::Question)
                       != platform::Answer::Yes)
                return false;

    if (Changed()) {
        m_doc->SchChanged = true;
        m_doc->DisChanged = true;
        storeList(m_app.SleepIntervals, sleep);
        storeList(m_app.WorkIntervals, work);
        m_doc->LoadSWValues();
    }
    return true;
}

bool SleepWizardStore::TimeBaseChanged() const
{
    return m_app.TimeBase != eTB;
}

void SleepWizardStore::Cancel()
{
    m_app.TimeBase = eTB;
    if (m_doc)
        m_doc->DisChanged = false;
    editor.visible = false;
    AddingInterval = false;
}

bool SleepWizardStore::QueryUnload()
{
    // Whatever the tables show counts, a date or environment included; a row
    // that cannot be read is a change too.
    bool differs = true;
    std::vector<IntervalRecord> sleep, work;
    if (convertTable(0, sleep, false).ok && convertTable(1, work, false).ok) {
        bool s = false, w = false;
        differs = listsDiffer(sleep, work, s, w);
    }
    if (!differs)
        return true;
    switch (m_app.ui.message("Some intervals have changed.\r\nDo you want to save the changes?",
                             "Save changes?", platform::Buttons::YesNoCancel,
                             platform::Icon::Question)) {
    case platform::Answer::Yes:
        return OK();
    case platform::Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace quav
