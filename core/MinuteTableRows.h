#pragma once

// The minute table of a schedule, free of any window: one row per block of
// TableRowMinutes minutes from the first schedule minute to the last, with
// its date and clock times, the mean effectiveness, the shares asleep and at
// work and, for a schedule that uses its location, the position and the
// light; and the header list shown beside the grid. A fill keeps per row
// only its sums, its events and whether its date shows; every text and
// colour is made when asked for, so a month at one minute a row fills fast
// and a view paints only what it shows.
//
// Texts typed or pasted into the table live here on top of the computed
// texts until the next fill; typed Sleep and Work shares are pending edits
// of the schedule until they are written into it (sharesWritten).

#include "core/MinuteClock.h"
#include "core/TableSource.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace quav {

class Schedule;
struct AppState;

// The grid column of each quantity (the date is column 0). A column the
// layout has not is -1, the light column of the six-column layout 99
// (outside the grid).
struct MinuteTableLayout
{
    int columns = 6;
    int TimeCol = 1;
    int LTimeCol = 2;
    int ZTimeCol = -1;
    int LatLonCol = -1;
    int LightCol = 99;
    int EffectCol = 3;
    int SleepCol = 4;
    int WorkCol = 5;

    // Six columns for a schedule that does not use its location (negative
    // version), nine otherwise.
    static MinuteTableLayout For(std::int16_t version);
};

class MinuteTableRows : public TableSource
{
public:
    // Colours of the table (0x00BBGGRR).
    static constexpr std::uint32_t Grey = 0xC0C0C0;      // RGB(192,192,192)
    static constexpr std::uint32_t LightGrey = 0xD8D8D8; // RGB(216,216,216)
    static constexpr std::uint32_t DarkGrey = 0x808080;  // RGB(128,128,128)
    static constexpr std::uint32_t White = 0xFFFFFF;
    static constexpr std::uint32_t EvenTint = 0xC0FFC0;     // RGB(192,255,192)
    static constexpr std::uint32_t OddTint = 0xC0FFFF;      // RGB(255,255,192)
    static constexpr std::uint32_t EvenTintDark = 0xA0EFA0; // RGB(160,239,160)
    static constexpr std::uint32_t OddTintDark = 0xA0EFEF;  // RGB(239,239,160)
    static constexpr std::uint32_t Green = 0x80FFC0;        // RGB(192,255,128)
    static constexpr std::uint32_t Yellow = 0x80FFFF;       // RGB(255,255,128)
    static constexpr std::uint32_t Red = 0xC0C0FF;          // RGB(255,192,192)

    // Rebuilds rows and header list from the schedule; forgets typed texts.
    // rowMinutes below 1 is taken as 30. The schedule must outlive the rows
    // (texts are made from it on demand).
    void Fill(const Schedule &doc, AppState &app, int rowMinutes);

    // TableSource: data rows from 0 (the grid's row 0 is the column header).
    int rows() const override { return static_cast<int>(m_rows.size()); }
    int columns() const override { return m_layout.columns; }
    std::string header(int column) const override;
    std::string cell(int row, int column) const override;
    std::optional<std::uint32_t> cellColour(int row, int column) const override;

    const MinuteTableLayout &layout() const { return m_layout; }
    int rowMinutes() const { return m_rowMinutes; }
    // The first minute index of a data row.
    std::int32_t firstMinute(int row) const;
    // The header list: schedule particulars, then four lines per event.
    const std::vector<std::string> &listLines() const { return m_list; }
    // The header list names the schedule as it is named now (Save As and
    // opening a copy rename it without a refill); true when the line
    // changed. Nothing before the first fill.
    bool FollowScheduleName();

    // The text a fill made for a cell, whatever was typed over it.
    std::string computedCell(int row, int column) const;
    // A typed or pasted text replaces the cell's text until the next fill;
    // the computed text itself ends the replacement.
    void setText(int row, int column, const std::string &text);
    bool edited(int row, int column) const;
    // Edited cells of one column, by row.
    std::vector<int> editedRows(int column) const;
    bool anyEdited() const { return !m_typed.empty(); }
    // Typed Sleep or Work shares wait to be written into the schedule.
    bool sharesEdited() const;
    // The typed shares are in the schedule's minute flags now: their rows
    // count their minutes asleep and at work again from the schedule, so
    // the cells show what was written and nothing waits any more.
    void sharesWritten();

    // For sizing: per column the texts among which the widest lies (every
    // distinct shape of text the column holds, not every cell).
    std::vector<std::vector<std::string>> widthCandidates() const;

private:
    struct Row
    {
        float effect = 0;             // mean effectiveness
        std::int32_t asleep = 0;      // minutes asleep
        std::int32_t work = 0;        // minutes at work
        std::int32_t lightHalves = 0; // light in half minutes
        std::uint32_t firstEvent = 0; // into m_rowEvents
        std::uint16_t eventCount = 0;
        bool dateShown = false;
        bool haveEffect = false; // the row's minutes lie within the results
    };

    // Counts the row's minutes asleep, at work and (with light) in light
    // from the status words of minutes m to end; minutes outside the array
    // add nothing.
    static void countMinutes(Row &row, const VbArray<std::int16_t> &status, std::int32_t m,
                             std::int32_t end, bool light);
    std::string dateCell(int row) const;
    std::string shareText(std::int32_t parts, std::int32_t whole) const;
    std::optional<std::uint32_t> baseColour(const Row &r, int column) const;
    std::string latLonText(int row) const;
    void addHeaderLines(const AppState &app);
    void addEventLines(const AppState &app, std::int16_t eventNumber);
    std::int64_t key(int row, int column) const
    {
        return static_cast<std::int64_t>(row) * 16 + column;
    }

    const Schedule *m_doc = nullptr;
    MinuteTableLayout m_layout;
    int m_rowMinutes = 30;
    std::int16_t m_timeBase = 0;
    std::int16_t m_version = 0;
    float m_green = 90;
    float m_yellow = 65;
    std::vector<Row> m_rows;
    std::vector<std::int16_t> m_rowEvents;
    std::vector<std::string> m_list;
    std::unordered_map<std::int64_t, std::string> m_typed;
    // The waypoints of the last fill, for the times of every row.
    WaypointZones m_zones;
};

} // namespace quav
