#pragma once

// The statistics windows among the main window's children: one per schedule
// name, found by that name, created when missing, hidden when their schedule
// closes, and reached by the main window's CopyGrid menu.

#include "core/EditorsHost.h"

#include <string>

class QMdiArea;

namespace quav {
struct AppState;
}

namespace quav::tables {

class Stats;

// The first statistics window (in creation order) whose SchedName is `name`,
// hidden ones included; nullptr when none.
Stats *FindStats(QMdiArea *area, const std::string &name);

// Finds or creates the statistics window of the schedule, hands it the
// schedule's members and reloads it from the active copies. A new window is
// shown; an existing one keeps its visibility.
Stats &UpdateStats(AppState &app, QMdiArea *area, const StatsHandOver &schedule);

// Shows and activates the statistics window of a schedule, a hidden one too.
// False when it has none.
bool ShowStats(QMdiArea *area, const std::string &name);

// Hides the statistics window of a schedule that closes; it stays loaded.
void KillStatForm(QMdiArea *area, const std::string &name);

// The CopyGrid menu's item `index` (0 clipboard, 1 file, 2 printer) on the
// statistics window of AppState::StatsScheduleName, by name; nothing when
// there is none.
void CopyGridItem(AppState &app, QMdiArea *area, int index);

} // namespace quav::tables
