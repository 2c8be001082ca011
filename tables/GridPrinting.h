#pragma once

// A cell table drawn on paper through the canvas: a title line, then the
// table's rows as boxed cells with their shading, alignment and merged
// headings. A table taller than the page goes on over more pages, each
// starting with the title line and the heading rows again; a table wider
// than the page is scaled down to the page width. The statistics window
// prints its grids with it; other tabular printouts can share it.

#include "core/CellTable.h"
#include "platform/Canvas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quav::tables {

struct GridPrintLayout
{
    double left = 1440;           // twips from the left edge of the printable area
    double titleTop = 1.5 * 1440; // where the title line is printed
    double gap = 0.15 * 1440;     // moved down twice between title and table
    double rightMargin = 720;
    double bottomMargin = 0.75 * 1440; // room for the footer line
    double fontSize = 10;              // points
    double padding = 60;               // twips around a cell's text
};

// How one cell is drawn: its background (none: the paper shows), its
// frame (none: no lines), where its text sits and how far from the edges.
struct GridCellLook
{
    std::optional<platform::Rgb> fill;
    std::optional<platform::Rgb> rule;
    CellAlign align = CellAlign::Left;
    double padding = 60; // twips
};

// Draws one cell, x and y its top-left corner, w and h its size in twips;
// the text in the canvas's present font, in black. Every grid printout draws
// its cells with it.
void DrawGridCell(platform::Canvas &canvas, double x, double y, double w, double h,
                  const std::string &text, const GridCellLook &look);

// Column widths (twips, unscaled) for the canvas's present font: the widest
// of the template text and every single cell's text followed by four blanks.
std::vector<double> ColumnWidths(platform::Canvas &canvas, const CellTable &table);

// Prints the table on one page after another of the canvas. `newPage` starts
// the next page; `footer` is drawn at the foot of every page. Returns the
// number of pages printed (at least one).
int PrintCellTable(platform::Canvas &canvas, const CellTable &table, const std::string &title,
                   const std::function<void()> &newPage, const std::function<void()> &footer,
                   const GridPrintLayout &layout = {});

} // namespace quav::tables
