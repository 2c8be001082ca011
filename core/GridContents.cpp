#include "core/GridContents.h"

#include "core/Convert.h"

#include <string_view>

namespace quav {

namespace {

// Blanks only, as the grid's cell text is padded with blanks and nothing else.
std::string_view trimmed(std::string_view text)
{
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    return text.substr(from, to - from);
}

void appendLine(std::string &out, const TableSource &table, int row)
{
    const int columns = table.columns();
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            out += '\t';
        const std::string text = row < 0 ? table.header(c) : table.cell(row, c);
        out += trimmed(text);
    }
    out += "\r\n";
}

} // namespace

std::string GridText(const TableSource &table, bool withHeader)
{
    const int rows = table.rows();
    const int columns = table.columns();
    std::string out;
    if (columns <= 0)
        return out;
    // A guess of the width of a row saves most of the regrowing on a month
    // of minutes.
    out.reserve(static_cast<std::size_t>(rows > 0 ? rows + 1 : 1) *
                static_cast<std::size_t>(columns) * 8);
    if (withHeader)
        appendLine(out, table, -1);
    for (int r = 0; r < rows; ++r)
        appendLine(out, table, r);
    return out;
}

std::string GetGridContents(const std::string &scheduleName, DateTime startDate,
                            const TableSource &table, bool withHeader)
{
    std::string out =
        RTrim(scheduleName) + " -- " + FormatDateTime(startDate, "Short Date") + "\r\n";
    out += GridText(table, withHeader);
    return out;
}

} // namespace quav
