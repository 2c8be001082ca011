#pragma once

// What the menus and the toolbar show, worked out from a snapshot of the
// main window: which child window is active, how many are open, the cursor.
// The window applies the result; the rules live here, free of any window.

#include "core/ToolbarSlot.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quav {

// The kind of the active child window, by its name.
enum class ActiveWindow { None, Schedule, Splash, Statistics, Other };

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
    std::int32_t cursorMinute = 0;
    bool graphicalView = true;
};

struct CursorSnapshot
{
    bool scheduleActive = false;
    bool sleeping = false;
    bool working = false;
    std::int32_t cursorMinute = 0;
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

// Menus and buttons for the active child window.
MenuState ConfigureMenuState(const FrameSnapshot &frame);
// The sleep, work and event items for the cursor of the active schedule
// window.
MenuState CursorMenuState(const CursorSnapshot &cursor);

} // namespace quav
