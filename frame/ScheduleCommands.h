#pragma once

// The Edit commands that each make one call on the active schedule window:
// the sleep and work items of the Edit menu, Refresh and the schedule
// properties. Each does nothing unless the active child window is a schedule
// window (a statistics window may be active).

#include <QString>

#include <functional>

namespace quav {

class Main;
class Schedule;

namespace ScheduleCommands {

// Connects the menu items (the toolbar buttons follow their items).
void Install(Main &main);

void mnuDeleteSleep_Click(Main &main);
void mnuChangeSleep_Click(Main &main);
void mnuDeleteWork_Click(Main &main);
void mnuRefresh_Click(Main &main);
void mEditSchedProperties_Click(Main &main);

} // namespace ScheduleCommands

} // namespace quav
