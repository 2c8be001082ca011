#pragma once

// What the schedule document asks of the window that shows it: redraws,
// the minute table, the caption, panels and the modal editors. The Qt
// schedule window implements it; without a window (imports run from tests,
// batch work) the defaults do nothing and dialogs count as cancelled.

#include <cstdint>
#include <string>
#include <vector>

namespace quav {

class ScheduleView
{
public:
    virtual ~ScheduleView() = default;

    // Graph and table
    virtual void DrawSched() {}
    virtual void FillTable() {}
    virtual void ShowWork() {}
    virtual void RefreshGrids() {}
    virtual void ShowPEp() {}
    virtual void SetCaption(const std::string &instruction) {}
    virtual bool SchedInfoVisible() const { return false; }
    virtual void ShowSchedInfo() {}
    virtual void SetBusyPointer(bool busy) {}
    // Recalculation: hide the start line of an interval being edited, the two
    // interval marks and the information boxes; whether the window shows its
    // minute table instead of the graph; switch to the table (true) or the
    // graph, making a pending run first.
    virtual void HideEditMarks() {}
    virtual bool TableView() const { return false; }
    virtual void ShowTableView(bool table) {}
    // Shows the view TableView selects as it is, without the pending run a
    // switch makes first: a run that has just been made, or has just failed
    // and left the schedule waiting, is not made again.
    virtual void ShowChosenView() {}
    // The values typed into the shown minute table go into the schedule.
    virtual void TableToArray() {}
    // Fills the import information box and shows it.
    virtual void ShowImportInfo() {}

    // Events and intervals (used by Events.cpp and Intervals.cpp)
    // Hides the event information panel.
    virtual void HideEventPanel() {}
    // Removes every event marker from the graph / draws the marker of event n.
    virtual void EraseEventMarkers() {}
    virtual void MarkEvent(std::int16_t eventNumber) {}
    // Gives the keyboard focus to the graph picture.
    virtual void FocusDisplay() {}
    // The first minute shown on the graph's page.
    virtual std::int32_t FirstShownMinute() const { return 4321; }

    // What the main window's walks over the open windows use.
    // The time-base selector shows entry `index` (0 Base, 1 Local, 2 Zulu;
    // -1 no entry) without acting on the change.
    virtual void SelectTimeBase(int index) {}
    // The scroll maximum (hours) this window adds to the shared one; 0 for a
    // window whose schedule fits one page.
    virtual int ScrollMax() const { return 0; }
    // The shared scroll range and position (a one-page window ignores them).
    virtual void TakeSharedScroll(int max, int value) {}
    // Statistics interval: mode 0 starts it at `minute` (the end is
    // cleared), mode 1 ends it there; DoStats shows the marks and figures.
    virtual void SetStatInterval(std::int32_t minute, int mode) {}
    virtual void DoStats(int mode) {}
    // Span marking and the statistics interval. The start line of a pending
    // span and the two interval lines stand where the cursor line is when
    // they are shown (index 0 the interval start, 1 its end).
    virtual void ShowEditStart(bool visible) {}
    virtual void ShowIntMark(int index, bool visible) {}
    // The statistics box: its lines, placed at the interval's start minute;
    // an empty list hides it.
    virtual void ShowIntervalInfo(const std::vector<std::string> &lines, std::int32_t startMinute)
    {}
    virtual void HideImportInfo() {}
    // Redraws the sleep band (and refreshes the statistics window).
    virtual void ShowSleep() {}
    // The dashboard panel shown or hidden.
    virtual void SetDashboardVisible(bool visible) {}
    // The cursor minute has the sleep bit / the work bit.
    virtual bool Sleeping() const { return false; }
    virtual bool Working() const { return false; }
};

} // namespace quav
