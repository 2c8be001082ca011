#pragma once

// What the menus and the toolbar show, worked out from a snapshot of the
// main window: which child window is in front, how many are open, and the
// cursor of the schedule window in front.
// The window applies the result; the rules live here, free of any window.

#include "core/ToolbarSlot.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quav {

// The kind of the active child window, by its name.
enum class ActiveWindow { None, Schedule, Splash, Statistics, Other };

// What the schedule window in front shows at its cursor, as its last
// placement of the cursor left it.
struct FrontSchedule
{
    // The minute at its cursor line is a sleep minute / a work minute.
    bool sleeping = false;
    bool working = false;
    // An event lies at its cursor line (its EventNumber is not 0).
    bool eventAtCursor = false;
};

struct FrameSnapshot
{
    ActiveWindow active = ActiveWindow::None;
    int scheduleWindows = 0;
    int statisticsWindows = 0;
    // A schedule window is closing and still counts among the open ones.
    bool closingSchedule = false;
    std::int32_t displaySpanHours = 0;
    // The active schedule window's pending run; empty when the active
    // window has no schedule.
    std::optional<bool> recalcNeeded;
    // Whether the active schedule window's schedule was imported from a
    // recording (its header has an import date); empty as above.
    std::optional<bool> imported;
    // The shared cursor minute.
    std::int32_t cursorMinute = 0;
    bool graphicalView = true;
    // The cursor of the schedule window in front; empty when the window in
    // front is of another kind (or none is).
    std::optional<FrontSchedule> front;
};

// The items and buttons to switch; anything not named keeps its state.
struct MenuState
{
    std::map<std::string, bool> enabled;
    std::map<std::string, bool> visible;
    std::map<ToolbarSlot, bool> buttons;
    // The number of open schedule windows once a closing one is gone.
    int scheduleWindows = 0;
};

// Menus and buttons for the window in front: what it is, how many windows
// are open and, for a schedule window, its cursor. The same snapshot always
// gives the same menus, however the window came to the front or whatever
// moved the focus.
MenuState ConfigureMenuState(const FrameSnapshot &frame);
// The part of that result that follows the cursor: the sleep, work and
// event items and the Events button, exactly as ConfigureMenuState sets
// them. Without a schedule window in front (another kind of window, none,
// or the last schedule window closing) they are hidden or greyed.
MenuState CursorMenuState(const FrameSnapshot &frame);

} // namespace quav
