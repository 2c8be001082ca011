/*
 * Keeps a grid's texts and looks in two row-by-row vectors and works out on demand how equal
 * neighbours in merging rows join. reset gives the table its size and has to come before any
 * write, because cells outside the current size are ignored when written and read as empty. span
 * compares the stored texts at each call, so merging follows later edits without an update step.
 */
#include "core/CellTable.h"

#include <algorithm>

namespace quav {

namespace {
const std::string NoText;
}

// Negative sizes count as 0. Merge rows and column templates are dropped as well, so they have to
// be set again after each reset.
void CellTable::reset(int rows, int columns, int fixedRows)
{
    m_rows = std::max(0, rows);
    m_columns = std::max(0, columns);
    m_fixedRows = std::clamp(fixedRows, 0, m_rows);
    m_texts.assign(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), {});
    m_looks.assign(m_texts.size(), CellLook{});
    m_mergeRows.clear();
    m_templates.assign(static_cast<std::size_t>(m_columns), {});
}

void CellTable::set(int row, int column, std::string_view text)
{
    if (!inside(row, column))
        return;
    m_texts[at(row, column)] = text == "." ? std::string(" ") : std::string(text);
}

void CellTable::set(int row, int column, std::string &&text)
{
    if (!inside(row, column))
        return;
    if (text == ".")
        text = " ";
    m_texts[at(row, column)] = std::move(text);
}

void CellTable::setLook(int row, int column, CellLook look)
{
    if (inside(row, column))
        m_looks[at(row, column)] = look;
}

const std::string &CellTable::text(int row, int column) const
{
    return inside(row, column) ? m_texts[at(row, column)] : NoText;
}

CellLook CellTable::look(int row, int column) const
{
    return inside(row, column) ? m_looks[at(row, column)] : CellLook{};
}

void CellTable::mergeRow(int row)
{
    if (!merges(row))
        m_mergeRows.push_back(row);
}

bool CellTable::merges(int row) const
{
    return std::find(m_mergeRows.begin(), m_mergeRows.end(), row) != m_mergeRows.end();
}

// A merging row A A B has the spans 2, 0, 1. With X Y Y in a merging row above it, the two A cells
// stand under different headings and the spans become 1, 1, 1.
int CellTable::span(int row, int column) const
{
    if (!inside(row, column))
        return 0;
    if (!merges(row))
        return 1;
    auto joins = [&](int left, int right) {
        if (text(row, left) != text(row, right))
            return false;
        // Restricted merging: above rows that merge must join too.
        for (int rr = row - 1; rr >= 0 && merges(rr); --rr)
            if (text(rr, left) != text(rr, right))
                return false;
        return true;
    };
    if (column > 0 && joins(column - 1, column))
        return 0;
    int n = 1;
    while (column + n < m_columns && joins(column + n - 1, column + n))
        ++n;
    return n;
}

void CellTable::setColumnTemplate(int column, std::string text)
{
    if (column >= 0 && column < m_columns)
        m_templates[static_cast<std::size_t>(column)] = std::move(text);
}

const std::string &CellTable::columnTemplate(int column) const
{
    return column >= 0 && column < m_columns ? m_templates[static_cast<std::size_t>(column)]
                                             : NoText;
}

} // namespace quav
