#pragma once

// The toolbar's positions, numbered from 1 as the buttons stand; 6, 10, 16
// and 19 are separators without a command.

namespace quav {

enum class ToolbarSlot : int {
    None = 0,
    New = 1,
    Open = 2,
    Save = 3,
    Copy = 4,
    Print = 5,
    Statistics = 7,
    Properties = 8,
    Display = 9,
    Intervals = 11,
    Grid = 12,
    AutoSleep = 13,
    Events = 14,
    Recalc = 15,
    ZoomIn = 17,
    ZoomOut = 18,
    Help = 20,
    Exit = 21,
};

constexpr int ToolbarPositions = 21;

} // namespace quav
