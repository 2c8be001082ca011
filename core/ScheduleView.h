#pragma once

// What the schedule document asks of the window that shows it: redraws,
// the minute table, the caption, panels and the modal editors. The Qt
// schedule window implements it; without a window (imports run from tests,
// batch work) the defaults do nothing and dialogs count as cancelled.

#include <cstdint>
#include <string>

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
    // minute table instead of the graph; show the table (true) or the graph.
    virtual void HideEditMarks() {}
    virtual bool TableView() const { return false; }
    virtual void ShowTableView(bool table) {}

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
};

} // namespace quav
