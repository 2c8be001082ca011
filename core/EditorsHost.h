#pragma once

// The modal editors and the statistics window as the schedule document sees
// them: the event dialog, the event table, the interval editor, the schedule grid, the
// sleep-environment picker and the statistics window. They work on the
// exchange records and active copies of AppState (CurrentEvent, ActiveStatus,
// ActiveEvents, ...). The Qt side implements this interface; tests script it.
// AppState::Editors == nullptr means no editors exist: dialogs count as
// cancelled and the picker keeps the present environment.

#include "core/DialogPlacement.h"
#include "core/Records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quav {

class Schedule;

// What a statistics window is handed for one schedule.
struct StatsHandOver
{
    std::int32_t MaxE = 0;
    DateTime Date0 = 0;
    std::int32_t Dep1 = 0; // first minute shown on the schedule's graph
    std::int16_t nDays = 0;
    std::int16_t nEvents = 0;
    std::string SchedName; // trimmed; the key of the statistics window
    float ZDelta = 0;      // set after the window reloaded its lists
    std::string FileSpec;  // the schedule's file: its printouts' PDF is named after it
    // Schedule::id() of the schedule: its window follows it whatever name it
    // takes; 0 for none.
    std::uint64_t scheduleId = 0;
};

// What the schedule grid dialog is handed for one schedule window; its
// minutes are in the active copies (Schedule::CopyArrays).
struct GridHandOver
{
    Schedule *schedule = nullptr; // the window the grid was opened on
    std::int16_t nDays = 0;
    DateTime Date0 = 0;
    std::int32_t MaxE = 0;
    float ZDelta = 0;    // hours
    std::string Caption; // the trimmed schedule name
    // The option the grid starts with: 0 "Home (base time)", 1 "Zulu", -1
    // none (the grid chooses by itself).
    int TB = -1;
};

// What the schedule grid gives back.
struct GridResult
{
    bool Canceled = true;
    // The time base in force when the grid was opened (the grid may switch
    // between Base and Zulu; Cancel restores it).
    std::int16_t eTB = 0;
};

// Where the sleep-environment picker opens: the top-left corner of its
// frame on the desktop, its right edge kept ten pixels inside `right` (the
// right edge of the window it opens from, on the desktop).
struct PickerPlace
{
    ScreenPoint topLeft;
    int right = 0;
};

// What the interval editor gives back.
struct IntervalEditorResult
{
    bool Canceled = true;
    // OK with the editor's own Base/Zulu switch changed: every window shows
    // the new time base.
    bool TimeBaseChanged = false;
};

class EditorsHost
{
public:
    virtual ~EditorsHost() = default;

    // Shows the event dialog modally with the given caption over
    // AppState::CurrentEvent; returns the dialog's Canceled flag.
    virtual bool ShowEventForm(const std::string &caption) = 0;
    // Shows the event table modally over the active copies; returns its
    // Canceled flag (AppState::EventsChanged tells whether events changed).
    virtual bool ShowEventTable() = 0;
    // True while the event table is on the screen.
    virtual bool EventTableVisible() const = 0;
    // Runs the command "Edit Sleep and Work Intervals" (the schedule
    // window's own sleep edits call it).
    virtual void ShowSleepWizard() = 0;
    // Shows the interval editor modally over `schedule` (its minutes are in
    // the active copies) with the given caption.
    virtual IntervalEditorResult ShowIntervalEditor(Schedule &schedule,
                                                    const std::string &caption) = 0;
    // Shows the schedule grid modally over the active copies.
    virtual GridResult ShowScheduleGrid(const GridHandOver &handOver) = 0;
    // Shows the sleep-environment picker with the option of presetCode
    // (0, 4, 8, 12) selected, at `place`, or without one at the cursor line
    // of the schedule window in front, its top level with that window's
    // top; returns the code chosen with OK.
    virtual std::int32_t ChooseSleepEnvironment(std::int32_t presetCode,
                                                std::optional<PickerPlace> place) = 0;
    // Finds or creates the statistics window of the schedule and reloads it.
    virtual void UpdateGrids(const StatsHandOver &schedule) = 0;
};

} // namespace quav
