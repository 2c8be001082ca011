#pragma once

// The interval tables editor without its widgets: the sleep and work tables
// as rows of cell texts beside their working lists, the row editor's boxes,
// the clocks, and every rule the dialog obeys (loading, selecting, editing
// one row, the row commands, OK, Cancel and the close box, the text export).
// The dialog (editors/SleepWizard.h) shows this store and hands it the
// planner's actions; tests drive it directly.
//
// Rows are numbered from 1 as the planner sees them (row 0 is the caption
// row); row r of a table always belongs to record r - 1 of its working list.

#include "core/AppState.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quav {

class Schedule;

namespace platform {
class PrintJob;
} // namespace platform

// One of the two tables: cell texts and the working records they show.
struct IntervalGrid
{
    explicit IntervalGrid(bool sleepTable);

    bool sleep;                                  // the sleep table has an Environment column
    std::vector<std::string> captions;           // row 0
    std::vector<std::vector<std::string>> cells; // data rows, `columns()` texts each
    std::vector<IntervalRecord> list;            // working list
    int Tag = 0;                                 // the selected row; 0 none
    int Row = 0;                                 // the grid's current row
    int Highlight = 0;                           // the row painted yellow; 0 none

    int columns() const { return static_cast<int>(captions.size()); }
    int rows() const { return static_cast<int>(cells.size()); }
    // Column of the hidden source number.
    int sourceColumn() const { return sleep ? 6 : 5; }
    // Text of a data cell (1-based row); empty outside the table.
    const std::string &cell(int row, int column) const;
    void setCell(int row, int column, const std::string &text);
    bool isDataRow(int row) const { return row >= 1 && row <= rows(); }
};

// The row editor: the five boxes laid over the selected row.
struct RowEditor
{
    bool visible = false;
    bool withEnvironment = true;   // the sleep table's editor reaches over Environment
    std::vector<std::string> days; // the date list
    int dayIndex = -1;             // the list item equal to `Day`, -1 none
    // The date the date box shows: the row's own date, which is a list item
    // unless the row lies where the list does not reach (then no item is
    // selected, so that the box never shows another row's date).
    std::string Day;
    std::string Start, End, Dur, Frag = "Excellent";
    // The texts the boxes had when they received the focus.
    std::string StartTag, EndTag, DurTag;
};

// The three clocks and the two place names of one minute.
struct TimeReadout
{
    bool visible = false;
    std::array<std::string, 3> times; // Base, Local, Zulu
    std::string basePlace;
    std::string localPlace;
};

class SleepWizardStore
{
public:
    explicit SleepWizardStore(AppState &app);

    static constexpr const char *DurationItems[] = {"30",  "60",  "90",  "120", "180", "240",
                                                    "300", "360", "420", "480", "540", "600"};
    static constexpr const char *EnvironmentNames[] = {"Excellent", "Good", "Fair", "Poor"};

    // ---- members -------------------------------------------------------------
    float ZDelta = 0;
    DateTime StartDate = 0;
    std::int16_t eTB = 0;
    int ActiveTableNum = 0; // 0 sleep, 1 work
    bool EditorBusy = false;
    bool AddingInterval = false;
    DateTime LastListDate = 0; // the day of the date list's last item
    float ZuluHours = 0;
    int EditRow = 0;
    int EditCol = 0;
    bool SleepChanged = false;
    bool WorkChanged = false;

    IntervalGrid SleepTable{true};
    IntervalGrid WorkTable{false};
    RowEditor editor;
    std::vector<std::string> hourList; // iStart's and iEnd's lists
    TimeReadout times;
    bool cmdDeleteEnabled = true;
    bool cmdInsertEnabled = true;

    // What the dialog should do after the last action.
    enum class Focus { None, Start, End, Day };
    Focus focusRequest = Focus::None;
    int scrollRequest = 0; // a row of the active table to scroll into view; 0 none

    IntervalGrid &activeGrid() { return ActiveTableNum == 1 ? WorkTable : SleepTable; }
    const IntervalGrid &activeGrid() const { return ActiveTableNum == 1 ? WorkTable : SleepTable; }
    // Duplicate Interval copies the last row of the active table: it is
    // offered only while that row is the highlighted selection and has its
    // record, whatever an earlier opening or another table left.
    bool cmdDuplicateEnabled() const;
    IntervalGrid &grid(int tableNum) { return tableNum == 1 ? WorkTable : SleepTable; }
    Schedule *schedule() const { return m_doc; }
    // "Edit Sleep and Work Intervals: <name> -- Times are Zulu|Base times".
    static std::string Caption(const std::string &schedName, std::int16_t timeBase);

    // ---- opening (activation) ----------------------------------------------------
    // Loads the tables from the schedule's status words and preselects a row.
    void Activate(Schedule &doc);
    void FillTimeLists(const std::string &mark);
    void SetDateList();
    void FillGrids();
    void SetDayNumbers();
    void SortIntervals(int tableNum, int count);
    // The texts of one row for a record.
    std::vector<std::string> RowTexts(const IntervalRecord &r, bool sleepTable);

    // ---- selection and readouts ------------------------------------------------------
    void SetActiveTable(int tableNum);
    void HighlightRow(int tableNum, int row);
    void CancelHighlights();
    void ShowTimes(std::int32_t minute);
    // Every place the clocks can name for the schedule: the home place and
    // the place of each waypoint (the shared current location is left as
    // it was), so the dialog can make room for the longest name.
    std::vector<std::string> ClockPlaces();
    // A click on a cell (row 1-based; 0 or beyond the rows: no data row).
    void ClickCell(int tableNum, int row, int column);
    void Escape();          // Esc: hides the row editor
    void BackgroundClick(); // a click on the dialog's background
    void BackgroundMouseMove();
    void Scrolled();

    // ---- editing one row ----------------------------------------------------------------
    std::int32_t TimeToEp(const std::string &timeText);
    void EditInterval(int col);
    bool ValidInterval(const std::string &dateText, const std::string &startText,
                       const std::string &durationText);
    void AdjustArray();
    // The box rules: the planner typed or picked a text.
    void StartChanged(const std::string &text);
    void EndChanged(const std::string &text);
    void DurChanged(const std::string &text);
    void StartGotFocus();
    void EndGotFocus();
    void DurGotFocus();
    void StartLostFocus();
    void EndLostFocus();
    void DurLostFocus();
    void OtherBoxGotFocus(); // sDay, Frag
    void FragClicked(const std::string &text);
    void DayClicked(int index);

    // ---- row commands -------------------------------------------------------------------
    void AddInterval();
    void InsertInterval();
    void DuplicateInterval();
    void DeleteInterval();

    // ---- commit ------------------------------------------------------------------------
    // OK, Cancel and the close box leave the row the editor is on with the
    // schedule (Schedule::IntervalEditorRow) when the editor closes.
    // Rebuilds the working lists from the tables; false (after telling the
    // planner and opening the editor on the row) when a row fails.
    bool GetSWIntData();
    bool Changed();
    // OK: true when the dialog may hide (the lists were written back when
    // they changed); false keeps it open.
    bool OK();
    void Cancel();
    // The close box: true when the window may close.
    bool QueryUnload();
    // True when TimeBase differs from the one in force at activation (the
    // caller then redraws every schedule window).
    bool TimeBaseChanged() const;

    // ---- export --------------------------------------------------------------------------
    // The title text: the trimmed name of the edited schedule.
    std::string TitleText() const;
    std::string DayZeroText() const;
    std::string ExportText() const;
    // 0 clipboard, 1 interval file, 2 printer.
    void OutputIntervals(int mode);
    // Prints every copy on the job (each copy begins on a new page); the
    // caller ends the job.
    void PrintTables(platform::PrintJob &job, int copies) const;

private:
    struct Converted
    {
        bool ok = true;
        int table = 0; // the failing table and row
        int row = 0;
        std::string message;
    };
    // Converts one table into records; stops at the first failing row.
    Converted convertTable(int tableNum, std::vector<IntervalRecord> &out, bool check);
    void showFailedRow(int tableNum, int row);
    // Leaves the table and row the editor is on with the schedule, for its
    // next opening over that schedule.
    void keepRow();
    bool listsDiffer(const std::vector<IntervalRecord> &sleep,
                     const std::vector<IntervalRecord> &work, bool &sleepDiffers,
                     bool &workDiffers) const;
    std::string startMark() const;    // "+" when the schedule starts in daylight-saving time
    std::string tableMark() const;    // mark of the table texts
    std::string dateListMark() const; // mark of the date list
    bool dstAtStart() const;
    // Minutes by which the table texts are moved from base standard time:
    // the daylight-saving hour of the first minute in Base, the zone in Zulu.
    double textShift() const;
    // Puts a row's date into the date box, selecting its list item when the
    // list has one.
    void showRowDate(const std::string &date);
    std::int32_t clockMinutes(const std::string &timeText);
    bool readDate(const std::string &text, DateTime &out) const;
    std::string clockText(std::int32_t minute);
    // The name of the place at a position, as the clocks show it (it goes
    // through the shared current location).
    std::string placeName(double lat, double lon);
    std::vector<IntervalRecord> &workingList(int tableNum) { return grid(tableNum).list; }
    void printTable(platform::PrintJob &job, const IntervalGrid &g, const std::string &title,
                    double h, int &page) const;

    AppState &m_app;
    Schedule *m_doc = nullptr;
};

} // namespace quav
