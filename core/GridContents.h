#pragma once

// A grid as clipboard text: the table view's Copy, and the statistics and
// interval copies, all hand the same plain form to the clipboard (cells
// trimmed and separated by a Tab, every line ended by CR LF, no quoting).

#include "core/Records.h"
#include "core/TableSource.h"

#include <string>

namespace quav {

// The caption row (the source's headers), then every row; each cell trimmed
// of blanks, cells joined by Tab, each line ended by CR LF, the last too.
// withHeader false leaves the caption row out (sources whose first rows
// already are their headings).
std::string GridText(const TableSource &table, bool withHeader = true);

// The table view on the clipboard: the schedule name without its trailing
// blanks, " -- ", the start date as a short date, CR LF; then GridText.
std::string GetGridContents(const std::string &scheduleName, DateTime startDate,
                            const TableSource &table);

} // namespace quav
