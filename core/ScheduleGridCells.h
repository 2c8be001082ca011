#pragma once

// The schedule grid's cells as plain data: one row per day, 96 quarter-hour
// cells per row, in home (base) or Zulu time. Each 15-minute block of the
// schedule from minute 4321 on sits in one cell; read row by row, the live
// cells hold the blocks in order, and the cells before the first block and
// after the last one are dead. Whether a cell is dead is a matter of its
// position alone, so painting can never make a dead cell live or the other
// way round. The grid editor's dialog shows this; loading from and writing
// back to the status words are here, free of any window.

#include "core/VbArray.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quav {

// Where the blocks lie for one display.
struct GridPlacement
{
    int rows = 0;
    // Column (1..96) of row 0 that holds minute 4321.
    int startColumn = 1;
    // The first minute lies on the Zulu day before the first schedule day
    // (or further back for a damaged zulu delta): row 0 is that day.
    int dayShift = 0;
    // Number of 15-minute blocks (live cells).
    int blocks = 0;

    // Index of the cell row r, column c (1..96) in a row-major walk.
    static int Index(int row, int column) { return row * 96 + column - 1; }
    int FirstLive() const { return startColumn - 1; }
    bool Live(int row, int column) const
    {
        const int i = Index(row, column);
        return column >= 1 && column <= 96 && row >= 0 && i >= FirstLive() &&
               i < FirstLive() + blocks;
    }
    int Cells() const { return rows * 96; }
};

// The placement of a schedule of maxE minutes (nDays days) in base time
// (zulu false) or Zulu time with the given zulu delta in hours.
GridPlacement PlaceBlocks(std::int32_t maxE, int nDays, bool zulu, float zDelta);

// What a cell shows. Wake cells take the background band of their row and
// hour; the others their own colour.
enum class GridCell : std::uint8_t { Wake, Excellent, Good, Fair, Poor, Work, SecondWork };

// The status bits a painted cell writes: asleep with its environment, at work.
std::int16_t CellBits(GridCell cell);
// The sleep cell of an environment code 0, 4, 8, 12.
GridCell SleepCell(std::int32_t envCode);

// The class of the block that begins at minute m (minutes past maxE do not
// count): sleep when 8 or more minutes are asleep, with the environment
// weighed from its Good, Fair and Poor minutes; otherwise work when 8 or
// more minutes are at work without sleep; otherwise `keep`. Work without
// the crewing flag on its first minute shows as second work while
// nonCrewWork is set.
GridCell ClassifyBlock(const VbArray<std::int16_t> &status, std::int32_t m, std::int32_t maxE,
                       bool nonCrewWork, GridCell keep);

// The grid's cells and the operations on them.
class GridCells
{
public:
    GridPlacement placement;
    std::vector<GridCell> cells; // placement.Cells(), row-major

    // Lays the grid out anew for a display: every cell wake.
    void Reset(const GridPlacement &p);
    GridCell At(int row, int column) const
    {
        return cells[static_cast<std::size_t>(GridPlacement::Index(row, column))];
    }
    void Set(int row, int column, GridCell c)
    {
        cells[static_cast<std::size_t>(GridPlacement::Index(row, column))] = c;
    }

    // Fills the live cells from the status words, so that the grid shows
    // exactly what they hold: a block that is neither sleep nor work is wake,
    // whatever was painted on it.
    void Load(const VbArray<std::int16_t> &status, std::int32_t maxE, bool nonCrewWork);
    // Writes every live cell's 15 minutes into the status words: flags 1, 2,
    // 4 and 8 of minutes 4321..maxE are rewritten, every other flag and the
    // lead-in minutes stay. Returns true when any minute changed.
    bool StoreAll(VbArray<std::int16_t> &status, std::int32_t maxE) const;
    // The same for a schedule whose work must not change: only sleep cells
    // write (sleep replacing work there); sleep elsewhere is cleared.
    bool StoreSleepOnly(VbArray<std::int16_t> &status, std::int32_t maxE) const;

    // Paints the rectangle of rows r1..r2 and columns c1..c2 (any order);
    // dead cells stay as they are.
    void Paint(int r1, int c1, int r2, int c2, GridCell c);
    // The 96 cells of a row, and writing them to another row: a dead cell of
    // the copied row leaves its target as it was, and dead targets stay dead.
    // Dead cells of the copied row are empty.
    std::vector<std::optional<GridCell>> Row(int row) const;
    void PasteRow(int row, const std::vector<std::optional<GridCell>> &copied);
};

// Minute of the cell in row nr at 0-based block number nc; 0 for a dead cell
// or one beside the grid.
std::int32_t CellToEp(const GridPlacement &p, int nc, int nr);

// Colour (0x00BBGGRR) of a cell as the grid shows it: dead cells grey, wake
// cells their background band, the others the colour of their class.
std::uint32_t CellColour(const GridPlacement &p, const GridCell &cell, int row, int column,
                         std::uint32_t secondWorkColour);
// Colour of a wake cell: 3-hour bands (from 00, 06, 12, 18 o'clock) and
// 2-day stripes.
std::uint32_t BandColour(int row, int column);

namespace gridcolour {
constexpr std::uint32_t Excellent = 0xFF0000; // RGB(0, 0, 255)
constexpr std::uint32_t Good = 0xFF8080;      // RGB(128, 128, 255)
constexpr std::uint32_t Fair = 0xFFA0A0;      // RGB(160, 160, 255)
constexpr std::uint32_t Poor = 0xFFC0C0;      // RGB(192, 192, 255)
constexpr std::uint32_t Work = 0x000000;
constexpr std::uint32_t Dead = 0xC0C0C0; // RGB(192, 192, 192)
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t BandYellow = 0xE0FFFF; // RGB(255, 255, 224)
constexpr std::uint32_t BandGreen = 0xE0FFE0;  // RGB(224, 255, 224)
constexpr std::uint32_t BandCyan = 0xFFFFE0;   // RGB(224, 255, 255)
} // namespace gridcolour

// The nine labels of the time scale, every three hours: base time
// "0000".."2400" (an hour later with "+" when the schedule starts in
// daylight-saving time), Zulu "0000z".."0000z".
std::vector<std::string> TimeScaleLabels(bool zulu, bool startsInDST);

// The readout of a selection: minutes between the start and end clock texts
// (a trailing "+" and then "z" dropped; 14 or less count a day more), and
// "N min, D day(s)".
int SelectionMinutes(const std::string &startText, const std::string &endText);
std::string DurationText(int minutes, int days);

// The text of the resolution question OK asks.
std::string ResolutionQuestion();
// The warning shown before a schedule from the outside converter opens.
std::string ConverterGridWarning();

} // namespace quav
