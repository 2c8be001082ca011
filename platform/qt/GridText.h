#pragma once

// Cell access on the program's grids (QTableWidget): writing a cell widens
// its column to fit, reading gives the trimmed text.

#include <cstdint>
#include <string>

class QFontMetrics;
class QString;
class QTableView;
class QTableWidget;
class QWidget;

namespace quav::PublicStuff {

// The text a cell shows for `text`: a text of "." shows as a blank.
QString GridCellText(const std::string &text);
// The width a column needs for a cell showing `shown`: the text followed by
// four blanks.
int GridColumnNeed(const QFontMetrics &metrics, const QString &shown);

// Writes the cell (row, column) when it lies inside the grid (a text of "."
// is written as a blank) and makes it current; then widens the column to fit
// the text followed by four blanks, measured in the font of fontSource (the
// active schedule window; the grid's own font when null). A column is never
// made narrower; the widening also happens for a row outside the grid.
void SetGridText(QTableWidget *grid, std::int32_t row, std::int16_t column, const std::string &text,
                 const QWidget *fontSource = nullptr);

// The cell's text without blanks at both ends, after making it current; the
// empty text for a cell outside the grid.
std::string GetGridText(QTableWidget *grid, std::int32_t row, std::int16_t column);

// The widening rule for a table view over a model: widens the column to fit
// the text followed by four blanks in the font of fontSource (the view's own
// font when null); a column is never made narrower, and a column outside the
// view's model is left alone.
void FitGridColumn(QTableView *view, std::int16_t column, const std::string &text,
                   const QWidget *fontSource = nullptr);

} // namespace quav::PublicStuff
