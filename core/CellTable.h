#pragma once

// A grid as a plain cell table: texts, the look of each cell (shading and
// alignment), the heading rows whose equal neighbours merge, and the template
// texts that give each column its least width. A window shows it through one
// table model, and its copy, file and print outputs read the same cells.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quav {

enum class CellAlign : std::uint8_t { Left, Center, Right };
enum class CellShade : std::uint8_t {
    None,    // the grid's own cell colour (white)
    Heading, // heading shade RGB(231, 231, 255)
    Window,  // the window's background, so that an empty cell blends with it
};

struct CellLook
{
    CellShade shade = CellShade::None;
    CellAlign align = CellAlign::Left;
    bool operator==(const CellLook &) const = default;
};

class CellTable
{
public:
    // rows x columns empty cells; fixedRows heading rows at the top.
    void reset(int rows, int columns, int fixedRows = 0);
    void clear() { reset(0, 0); }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int fixedRows() const { return m_fixedRows; }
    bool empty() const { return m_rows == 0; }

    // Writes a cell inside the grid (others are ignored); the text "." is
    // written as a blank, as the program's grid cells always have.
    void set(int row, int column, std::string_view text);
    void set(int row, int column, std::string &&text);
    void set(int row, int column, const char *text) { set(row, column, std::string_view(text)); }
    void setLook(int row, int column, CellLook look);
    const std::string &text(int row, int column) const;
    CellLook look(int row, int column) const;

    // Rows in which adjacent cells of equal text merge into one heading.
    void mergeRow(int row);
    bool merges(int row) const;
    // Number of columns the cell starting at (row, column) covers: 1 for a
    // plain cell, more for the first cell of a merged run, 0 for a cell that
    // a merged run to its left covers. In a merging row a run never crosses
    // the boundary of a run in the merging row above it.
    int span(int row, int column) const;

    // The least width of each column, as a template text ("XXXX").
    void setColumnTemplate(int column, std::string text);
    const std::string &columnTemplate(int column) const;

private:
    std::size_t at(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }
    bool inside(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < m_rows && column < m_columns;
    }

    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 0;
    std::vector<std::string> m_texts;
    std::vector<CellLook> m_looks;
    std::vector<int> m_mergeRows;
    std::vector<std::string> m_templates;
};

} // namespace quav
