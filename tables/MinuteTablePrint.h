#pragma once

// The minute table on paper: 70 grid rows a page (the column header is the
// first row of page 1), each page drawn from the table's rows, columns
// scaled to 4 inches, with the header list beside the rows of page 1. The
// printer dialog offers the pages; the chosen ones are printed, as many
// copies as asked for. A printout with page 1 leaves a picture of the header
// list on the clipboard.

#include "platform/Picture.h"

#include <string>

namespace quav {
struct AppState;
class MinuteTableRows;
} // namespace quav

namespace quav::tables {

// Grid rows per printed page and the page's measures (inches).
constexpr int MinuteRowsPerPage = 70;

// The number of pages the table needs: its rows with the header row, 70 a page.
int MinuteTablePages(const MinuteTableRows &rows);

// Asks for the printer and the pages ("Print Tabular Mode table") and prints
// them; the PDF file offered is named after the schedule's file and "table".
// A cancel prints nothing and says nothing; a failure ends the document and
// says why ("PrintEpochGrid error: ").
void PrintEpochGrid(AppState &app, const MinuteTableRows &rows, const std::string &scheduleName,
                    const std::string &fileSpec, const platform::Picture &listPicture);

} // namespace quav::tables
