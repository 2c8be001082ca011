/*
 * Converts between a schedule's minute-by-minute status words and a grid of quarter-hour cells,
 * and supplies the grid's colours and texts. PlaceBlocks works out where the blocks lie, Reset
 * adopts that placement and blanks the cells, and Load then classifies each block into its cell.
 * Painting, pasting and storing rely on the same placement, so it must be set before them. A trip
 * through the grid leaves all minutes of a block with the same sleep state.
 */
#include "core/ScheduleGridCells.h"

#include "core/Convert.h"
#include "core/Records.h"

#include <algorithm>
#include <cmath>

namespace quav {

namespace {

constexpr std::int16_t SleepWorkBits = Flag::Asleep | Flag::Work | Flag::EnvMask;

// Floor division and remainder, so that a start before Zulu midnight (or a
// damaged zulu delta of a day or more) lands on a column of 1..96.
int FloorDiv(int a, int b)
{
    // Plain division truncates toward zero and would put -20 / 96 in row 0; rounding the magnitude
    // up gives -((20 + 95) / 96) = -1. The divisor must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

GridPlacement PlaceBlocks(std::int32_t maxE, int nDays, bool zulu, float zDelta)
{
    GridPlacement p;
    // A last block of fewer than 15 minutes still gets a cell: maxE 4335 gives one block, 4336
    // gives two.
    p.blocks = maxE >= FirstMinute ? (maxE - FirstMinute) / 15 + 1 : 0;
    p.rows = std::max(nDays, 0);
    // Minutes after Zulu midnight at which minute 4321 lies (single
    // precision, as the stored delta is).
    const float offset = zulu ? -zDelta * 60.0f : 0.0f;
    // A delta that is no finite number falls back to the base layout, which also keeps it from the
    // conversion to int below.
    if (offset == 0.0f || !std::isfinite(offset))
        return p;
    p.rows += 1;
    const int q = static_cast<int>(RoundHalfEven(static_cast<double>(offset / 15.0f)));
    // A delta of -5 gives offset 300 and q 20: row 0, column 21. A delta of 5 gives q -20: dayRow
    // -1, column -20 + 96 + 1 = 77 (19:00 of the day before) and dayShift 1.
    const int dayRow = FloorDiv(q, 96);
    p.startColumn = q - dayRow * 96 + 1;
    p.dayShift = -dayRow;
    return p;
}

// Work and SecondWork write the same bit; what tells them apart is the crewing flag, which storing
// leaves alone.
std::int16_t CellBits(GridCell cell)
{
    switch (cell) {
    case GridCell::Excellent:
        return Flag::Asleep;
    case GridCell::Good:
        return Flag::Asleep | 4;
    case GridCell::Fair:
        return Flag::Asleep | 8;
    case GridCell::Poor:
        return Flag::Asleep | 12;
    case GridCell::Work:
    case GridCell::SecondWork:
        return Flag::Work;
    case GridCell::Wake:
        break;
    }
    return 0;
}

GridCell SleepCell(std::int32_t envCode)
{
    switch (envCode) {
    case 4:
        return GridCell::Good;
    case 8:
        return GridCell::Fair;
    case 12:
        return GridCell::Poor;
    default:
        return GridCell::Excellent;
    }
}

GridCell ClassifyBlock(const VbArray<std::int16_t> &status, std::int32_t m, std::int32_t maxE,
                       bool nonCrewWork, GridCell keep)
{
    int s = 0, g = 0, f = 0, poor = 0, w = 0;
    // The block is cut at maxE and at the array's end, but the thresholds stay at 8 minutes, so a
    // last block of 7 minutes or fewer comes back as keep.
    const std::int32_t last =
        std::min<std::int32_t>({m + 14, maxE, static_cast<std::int32_t>(status.upper())});
    for (std::int32_t i = std::max<std::int32_t>(m, static_cast<std::int32_t>(status.lower()));
         i <= last; ++i) {
        const std::int16_t st = status[i];
        // Sleep is tested first, so a minute flagged both asleep and at work counts as sleep only.
        if (st & Flag::Asleep) {
            ++s;
            switch (st & Flag::EnvMask) {
            case 4:
                ++g;
                break;
            case 8:
                ++f;
                break;
            case 12:
                ++poor;
                break;
            default:
                break;
            }
        } else if (st & Flag::Work) {
            ++w;
        }
    }
    if (s > 7) {
        if (g + f + poor < 8)
            return GridCell::Excellent;
        // Excellent minutes weigh nothing: 8 Good and 7 Excellent is Fair.
        const float weight =
            (15.0f / static_cast<float>(s)) * static_cast<float>(3 * g + 2 * f + poor);
        // Scaling by 15 / s makes blocks with different amounts of sleep comparable: 8 minutes
        // asleep, all Good, weigh 15 / 8 * 24 = 45, the same as 15 Good ones. With all 15 asleep,
        // 13 Good and 2 Excellent weigh 39 and stay Good, while 12 and 3 weigh 36 and drop to
        // Fair.
        if (weight >= 38.0f)
            return GridCell::Good;
        if (weight >= 16.0f)
            return GridCell::Fair;
        return GridCell::Poor;
    }
    if (w > 7) {
        const bool crewing = status.contains(m) && (status[m] & Flag::Crewing);
        return nonCrewWork && !crewing ? GridCell::SecondWork : GridCell::Work;
    }
    return keep;
}

void GridCells::Reset(const GridPlacement &p)
{
    placement = p;
    cells.assign(static_cast<std::size_t>(p.Cells()), GridCell::Wake);
}

void GridCells::Load(const VbArray<std::int16_t> &status, std::int32_t maxE, bool nonCrewWork)
{
    const int first = placement.FirstLive();
    for (int k = 0; k < placement.blocks; ++k) {
        const std::size_t i = static_cast<std::size_t>(first + k);
        // The block count comes from maxE and the cell count from the number of days, so the two
        // can disagree; blocks without a cell are left out.
        if (i >= cells.size())
            break;
        cells[i] = ClassifyBlock(status, FirstMinute + 15 * k, maxE, nonCrewWork, GridCell::Wake);
    }
}

namespace {

// Rewrites every minute 4321..maxE once: keep(old) | the bits of the live
// cell that holds the minute, walking the cells in the order loading placed
// the blocks. Returns true when any minute changed.
template <typename Rewrite>
bool RewriteMinutes(const GridCells &g, VbArray<std::int16_t> &status, std::int32_t maxE,
                    Rewrite rewrite)
{
    const std::int32_t last =
        std::min<std::int32_t>(maxE, static_cast<std::int32_t>(status.upper()));
    bool changed = false;
    const int first = g.placement.FirstLive();
    for (int k = 0; k < g.placement.blocks; ++k) {
        const std::size_t i = static_cast<std::size_t>(first + k);
        const std::int32_t m = FirstMinute + 15 * k;
        if (i >= g.cells.size() || m > last)
            break;
        const GridCell cell = g.cells[i];
        for (std::int32_t j = m; j <= std::min(m + 14, last); ++j) {
            const std::int16_t value = rewrite(status[j], cell);
            changed = changed || value != status[j];
            status[j] = value;
        }
    }
    return changed;
}

} // namespace

bool GridCells::StoreAll(VbArray<std::int16_t> &status, std::int32_t maxE) const
{
    return RewriteMinutes(*this, status, maxE, [](std::int16_t old, GridCell cell) {
        // Clearing all four bits first lets a block go from work to sleep, or from Poor to Good,
        // with nothing left of its former state.
        return static_cast<std::int16_t>((old & ~SleepWorkBits) | CellBits(cell));
    });
}

bool GridCells::StoreSleepOnly(VbArray<std::int16_t> &status, std::int32_t maxE) const
{
    // Sleep painted over work replaces it; every other cell keeps the work
    // flag and loses its sleep.
    return RewriteMinutes(*this, status, maxE, [](std::int16_t old, GridCell cell) {
        const std::int16_t bits = CellBits(cell);
        // A painted work cell has no sleep bit, so it takes the path below and sets no work flag.
        if (bits & Flag::Asleep)
            return static_cast<std::int16_t>((old & ~SleepWorkBits) | bits);
        return static_cast<std::int16_t>(old & ~(Flag::Asleep | Flag::EnvMask));
    });
}

void GridCells::Paint(int r1, int c1, int r2, int c2, GridCell c)
{
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    for (int r = std::max(r1, 0); r <= std::min(r2, placement.rows - 1); ++r) {
        for (int col = std::max(c1, 1); col <= std::min(c2, 96); ++col) {
            if (placement.Live(r, col))
                Set(r, col, c);
        }
    }
}

std::vector<std::optional<GridCell>> GridCells::Row(int row) const
{
    std::vector<std::optional<GridCell>> out(96);
    // A row outside the grid comes back as 96 empty cells, which PasteRow treats as no change.
    if (row < 0 || row >= placement.rows)
        return out;
    for (int c = 1; c <= 96; ++c) {
        if (placement.Live(row, c))
            out[static_cast<std::size_t>(c - 1)] = At(row, c);
    }
    return out;
}

void GridCells::PasteRow(int row, const std::vector<std::optional<GridCell>> &copied)
{
    if (row < 0 || row >= placement.rows)
        return;
    for (int c = 1; c <= 96 && c <= static_cast<int>(copied.size()); ++c) {
        const auto &cell = copied[static_cast<std::size_t>(c - 1)];
        if (cell && placement.Live(row, c))
            Set(row, c, *cell);
    }
}

std::int32_t CellToEp(const GridPlacement &p, int nc, int nr)
{
    if (nc < 0 || nc > 95 || nr < 0 || nr >= p.rows)
        return 0;
    // With startColumn 77, row 0 and nc 76 give k 0 and minute 4321; row 1 and nc 0 give k 20 and
    // minute 4621.
    const int k = nr * 96 + nc - p.FirstLive();
    if (k < 0 || k >= p.blocks)
        return 0;
    return FirstMinute + 15 * k;
}

std::uint32_t BandColour(int row, int column)
{
    // Columns 1..4 are hour 0; column 13 is hour 3, where the band first switches off.
    const int hour = (column - 1) / 4;
    const bool band = (hour / 3) % 2 == 0;  // 00-03, 06-09, 12-15, 18-21
    const bool stripe = (row / 2) % 2 == 0; // rows 0-1, 4-5, ...
    if (stripe)
        return band ? gridcolour::BandCyan : gridcolour::BandGreen;
    return band ? gridcolour::BandYellow : gridcolour::White;
}

std::uint32_t CellColour(const GridPlacement &p, const GridCell &cell, int row, int column,
                         std::uint32_t secondWorkColour)
{
    // Tested before the class, because Reset stores dead cells as Wake and they would otherwise
    // take a background band.
    if (!p.Live(row, column))
        return gridcolour::Dead;
    switch (cell) {
    case GridCell::Excellent:
        return gridcolour::Excellent;
    case GridCell::Good:
        return gridcolour::Good;
    case GridCell::Fair:
        return gridcolour::Fair;
    case GridCell::Poor:
        return gridcolour::Poor;
    case GridCell::Work:
        return gridcolour::Work;
    case GridCell::SecondWork:
        return secondWorkColour;
    case GridCell::Wake:
        break;
    }
    return BandColour(row, column);
}

std::vector<std::string> TimeScaleLabels(bool zulu, bool startsInDST)
{
    std::vector<std::string> labels;
    for (int k = 0; k <= 8; ++k) {
        int hhmm = 300 * k;
        if (zulu) {
            if (hhmm >= 2400)
                hhmm -= 2400;
            labels.push_back(FormatNumber(hhmm, "0000") + "z");
        } else {
            if (startsInDST)
                hhmm += 100;
            // Only values above 2400 wrap, so base time ends on "2400", while in daylight saving
            // time the last label, 2500, becomes "0100+".
            if (hhmm > 2400)
                hhmm -= 2400;
            labels.push_back(FormatNumber(hhmm, "0000") + (startsInDST ? "+" : ""));
        }
    }
    return labels;
}

namespace {

int ClockMinutes(std::string text)
{
    if (!text.empty() && text.back() == '+')
        text.pop_back();
    if (!text.empty() && (text.back() == 'z' || text.back() == 'Z'))
        text.pop_back();
    const auto colon = text.find(':');
    // Without a colon the number is taken as minutes just as it stands; "13:45" is split and gives
    // 825.
    if (colon == std::string::npos)
        return static_cast<int>(Val(text));
    return static_cast<int>(Val(text.substr(0, colon))) * 60 +
           static_cast<int>(Val(text.substr(colon + 1)));
}

} // namespace

int SelectionMinutes(const std::string &startText, const std::string &endText)
{
    int minutes = ClockMinutes(endText) - ClockMinutes(startText);
    // A selection across midnight comes out negative: 22:00 to 06:00 gives -960, then 480. Equal
    // texts give a full day, 1440.
    if (minutes <= 14)
        minutes += 1440;
    return minutes;
}

std::string DurationText(int minutes, int days)
{
    return std::to_string(minutes) + " min, " + std::to_string(days) +
           (days == 1 ? " day" : " days");
}

// The 8-minute limit quoted here is the s > 7 and w > 7 test in ClassifyBlock; the two must change
// together.
std::string ResolutionQuestion()
{
    return "Sleep and Work intervals in the schedule\n"
           "will be limited to 15-minute resolution.\n"
           "\n"
           "For example, if 8 or more minutes of a 15-minute block are sleep,\n"
           "all 15 minutes will be set to sleep.\n"
           "If less than 8 minutes are sleep, all 15 minutes will be wake.\n"
           "\n"
           "Sleep, wake, work, and off intervals less than 8 minutes\n"
           "long will be eliminated.\n"
           "\n"
           "Is this what you want?";
}

std::string ConverterGridWarning()
{
    return "With this type schedule, you can only edit sleep periods in the grid editor.\n"
           "Changes in work periods will not be saved. If you save this schedule as\n"
           "a .qsc file then you can use grid edit on work periods as well, but some\n"
           "of the work attributes will be lost.";
}

} // namespace quav
