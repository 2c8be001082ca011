#pragma once

// The main window's side of a deferred model run: the "Recalculate" toolbar
// button, the menu item and the reminder that blinks and beeps until the
// model runs again. A schedule arms and stops it through this interface; the
// main window hosts the Qt implementation (frame/RecalcReminder.h). Without
// one (tests, batch work) AppState::recalcControl is nullptr and nothing is
// shown.

namespace quav {

class RecalcControl
{
public:
    virtual ~RecalcControl() = default;
    // A run is pending: the button and the menu item are enabled, the tick
    // count restarts at 0 and the reminder starts.
    virtual void StartReminder() = 0;
    // Nothing pending: the tick count is 0, the reminder stops, the menu item
    // is disabled and the button shows its normal picture, disabled.
    virtual void StopReminder() = 0;
    // The menu item alone is disabled (a run is starting).
    virtual void DisableMenu() = 0;
};

} // namespace quav
