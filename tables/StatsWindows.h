#pragma once

// The statistics windows among the main window's children: one per open
// schedule, found by the schedule they show or by its name, created when
// missing, following their schedule through its renames, hidden when their
// schedule closes, and reached by the main window's CopyGrid menu.

#include "core/EditorsHost.h"

#include <cstdint>
#include <string>

class QMdiArea;

namespace quav {
struct AppState;
}

namespace quav::tables {

class Stats;

// The first statistics window (in creation order) whose SchedName is `name`,
// hidden ones included; nullptr when none. Two open schedules may share a
// name: the program's own paths find a window by its schedule (StatsOf) or by
// its number (CopyGridItem), and by name only among the windows no open
// schedule holds (FindLeftStats).
Stats *FindStats(QMdiArea *area, const std::string &name);

// The statistics window of the schedule with that Schedule::id(), hidden
// ones included, whatever name it carries; nullptr when none (always for 0).
Stats *StatsOf(QMdiArea *area, std::uint64_t scheduleId);

// The first statistics window (in creation order) named `name` that belongs
// to no open schedule (its schedule closed, or it was never told one);
// nullptr when none.
Stats *FindLeftStats(QMdiArea *area, const std::string &name);

// Finds the statistics window of the schedule (by the schedule, else a
// window of its name that no open schedule holds) or creates it, hands it
// the schedule's members and reloads it from the active copies. A new window
// is shown; an existing one keeps its visibility.
Stats &UpdateStats(AppState &app, QMdiArea *area, const StatsHandOver &schedule);

// Shows and activates the statistics window of a schedule, a hidden one too.
// False when it has none.
bool ShowStats(QMdiArea *area, const std::string &name);
bool ShowStatsOf(QMdiArea *area, std::uint64_t scheduleId);

// The schedule took a new name or file: its statistics window, when it has
// one, takes them.
void FollowSchedule(QMdiArea *area, std::uint64_t scheduleId, const std::string &name,
                    const std::string &fileSpec);

// Hides the statistics window of a schedule that closes; it stays loaded.
void KillStatForm(QMdiArea *area, const std::string &name);
// The same for the schedule with that id; the window then belongs to no
// schedule until one of its name asks for it.
void KillStatFormOf(QMdiArea *area, std::uint64_t scheduleId);

// The CopyGrid menu's item `index` (0 clipboard, 1 file, 2 printer) on the
// statistics window activated or right-clicked last (AppState::StatsWindowId);
// nothing when that window is gone.
void CopyGridItem(AppState &app, QMdiArea *area, int index);

} // namespace quav::tables
