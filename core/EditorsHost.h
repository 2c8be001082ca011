#pragma once

// The modal editors and the statistics window as the schedule document sees
// them: the event dialog, the event table, the interval editor, the
// sleep-environment picker and the statistics window. They work on the
// exchange records and active copies of AppState (CurrentEvent, ActiveStatus,
// ActiveEvents, ...). The Qt side implements this interface; tests script it.
// AppState::Editors == nullptr means no editors exist: dialogs count as
// cancelled and the picker keeps the present environment.

#include "core/Records.h"

#include <cstdint>
#include <string>

namespace quav {

// What a statistics window is handed for one schedule.
struct StatsHandOver
{
    std::int32_t MaxE = 0;
    DateTime Date0 = 0;
    std::int32_t Dep1 = 0;      // first minute shown on the schedule's graph
    std::int16_t nDays = 0;
    std::int16_t nEvents = 0;
    std::string SchedName;      // trimmed; the key of the statistics window
    float ZDelta = 0;           // set after the window reloaded its lists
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
    // Shows the sleep and work interval editor.
    virtual void ShowSleepWizard() = 0;
    // Shows the sleep-environment picker with the option of presetCode
    // (0, 4, 8, 12) selected; returns the code chosen with OK.
    virtual std::int32_t ChooseSleepEnvironment(std::int32_t presetCode) = 0;
    // Finds or creates the statistics window of the schedule and reloads it.
    virtual void UpdateGrids(const StatsHandOver &schedule) = 0;
};

} // namespace quav
