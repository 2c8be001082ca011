#pragma once

// The figures and the five grids of one statistics window, built from the
// active copies of a schedule: the interval grids of work, wake and sleep
// (one row per interval and a last row of duration-weighted means), the
// summary grid, and the events grid. Also the display time of a minute as
// the grids show it, and the text of a grid as the window copies or saves it.

#include "core/AppState.h"
#include "core/CellTable.h"
#include "core/MinuteClock.h"
#include "core/StatsFigures.h"

#include <array>
#include <cstdint>
#include <string>

namespace quav {

// What the schedule window hands to its statistics window.
struct StatsMembers
{
    std::int32_t MaxE = 0;
    DateTime Date0 = 0;
    std::int16_t nDays = 0;
    std::int16_t nEvents = 0;
    float ZDelta = 0; // hours from base standard time to Zulu
};

// The duration-weighted figures of one kind's grid.
struct KindFigures
{
    double MeanDur = 0;
    double AvgEff = 0;
    double AvgBCL = 0;
    double AvgRes = 0;
};

// The tab captions, in the order of the tab strip.
inline const std::array<std::string, 5> StatsTabs{"Summary", "Work", "Wake", "Sleep", "Events"};

class StatsBook
{
public:
    // Reads the active copies, the time base, the right-axis curve, the
    // criterion line and the event kind names of app at each Load.
    explicit StatsBook(const AppState &app) : m_app(app) {}

    // Rebuilds the figures and every grid. A grid of a kind without
    // intervals, or of a schedule without events, is left empty. When the
    // active copies do not cover the schedule, every grid is emptied and
    // StatsLoadError is thrown.
    void Load(const StatsMembers &members);

    // The grid of a tab caption; nullptr for a caption that names none.
    const CellTable *grid(const std::string &tab) const;

    // The date-time of minute m in the time base in force (Mission shows
    // base time), with the zone of the last waypoint for local time.
    DateTime EpToDisplayDate(std::int32_t m) const;
    // The time-type suffix of minute m: "+" for daylight-saving time (base:
    // at the schedule's start; local: at m), "z" for Zulu, else "".
    std::string GetTimeType(std::int32_t m) const;

    StatsFigures figures;
    KindFigures work;
    KindFigures wake;
    KindFigures sleep;

    CellTable WorkStats;
    CellTable WakeStats;
    CellTable SleepStats;
    CellTable AllStats;
    CellTable EventTable;

private:
    void intervalGrid(CellTable &grid, StatsKind kind, KindFigures &fig);
    void summaryGrid();
    void eventsGrid();
    void clearAll();

    const AppState &m_app;
    StatsMembers m_members;
    // The waypoints of the last Load, for the times of every grid row.
    WaypointZones m_zones;
};

// The text of a grid as the statistics window copies it (separator TAB) or
// saves it (separator ","): the line `schedName` TAB `tab`, then one line
// per row, every cell trimmed and followed by the separator, CR LF after the
// last. In row 0 a cell equal to the cell before it is left empty, so that a
// merged heading appears once. With quoteFields, a cell holding the
// separator, a quote or a line break is put in quotes (quotes doubled).
std::string StatsDataText(const CellTable &grid, const std::string &schedName,
                          const std::string &tab, char separator, bool quoteFields);

} // namespace quav
