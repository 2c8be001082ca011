#pragma once

// The Edit and View commands that each make one call on the active schedule
// window: define, edit and delete an event, the event table, the sleep and
// work items of the Edit menu, Refresh, the schedule properties and the
// summary tables. Each does nothing unless the active child window is a
// schedule window (a statistics window may be active).

#include <QString>

#include <functional>

namespace quav {

class Main;
class Schedule;

namespace ScheduleCommands {

// Connects the menu items (the toolbar buttons follow their items).
void Install(Main &main);

// The handlers by menu item name, for the main window and tests.
void mEvent_Click(Main &main);
void mEditEventProperties_Click(Main &main);
void mDeleteEvent_Click(Main &main);
void mnuEventTable_Click(Main &main);
void mnuDeleteSleep_Click(Main &main);
void mnuChangeSleep_Click(Main &main);
void mnuDeleteWork_Click(Main &main);
void mnuRefresh_Click(Main &main);
void mEditSchedProperties_Click(Main &main);
void mIntStats_Click(Main &main);

} // namespace ScheduleCommands

} // namespace quav
