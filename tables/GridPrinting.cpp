/*
 * Prints a cell table over as many pages as it needs, shrinking it to the paper's width where it
 * is too wide. Column widths are measured at the full font size, and one factor then scales
 * widths, cell font and padding together. Each page opens with the title and the fixed rows, and
 * body rows follow until the next would cross the bottom margin. The caller supplies the page
 * change and the footer as callbacks, and has the first page ready beforehand.
 */
#include "tables/GridPrinting.h"

#include <algorithm>

namespace quav::tables {

namespace {

constexpr platform::Rgb HeadingShade = platform::rgb(231, 231, 255);
constexpr platform::Rgb Rule = platform::rgb(160, 160, 160);
constexpr platform::Rgb Ink = platform::rgb(0, 0, 0);

} // namespace

void DrawGridCell(platform::Canvas &canvas, double x, double y, double w, double h,
                  const std::string &text, const GridCellLook &look)
{
    // The fill goes first so that the outline drawn next stays visible over it.
    if (look.fill)
        canvas.box(x, y, x + w, y + h, *look.fill, true);
    if (look.rule)
        canvas.box(x, y, x + w, y + h, *look.rule, false);
    if (text.empty())
        return;
    const double tw = canvas.textWidth(text);
    double tx = x + look.padding;
    if (look.align == CellAlign::Center)
        tx = x + (w - tw) / 2;
    else if (look.align == CellAlign::Right)
        tx = x + w - look.padding - tw;
    canvas.currentX = tx;
    canvas.currentY = y + look.padding;
    canvas.foreColor = Ink;
    canvas.print(text);
}

std::vector<double> ColumnWidths(platform::Canvas &canvas, const CellTable &table)
{
    std::vector<double> widths(static_cast<std::size_t>(table.columns()), 0.0);
    for (int c = 0; c < table.columns(); ++c) {
        // Measured in the canvas's current font, so the caller sets the font before asking for
        // widths.
        double w = canvas.textWidth(table.columnTemplate(c));
        for (int r = 0; r < table.rows(); ++r) {
            // A merged heading spreads over its columns and widens none of them.
            if (table.span(r, c) != 1 || table.text(r, c).empty())
                continue;
            w = std::max(w, canvas.textWidth(table.text(r, c) + "    "));
        }
        widths[static_cast<std::size_t>(c)] = w;
    }
    return widths;
}

int PrintCellTable(platform::Canvas &canvas, const CellTable &table, const std::string &title,
                   const std::function<void()> &newPage, const std::function<void()> &footer,
                   const GridPrintLayout &layout)
{
    const platform::Font savedFont = canvas.font;
    const platform::Rgb savedColor = canvas.foreColor;
    canvas.font.size = layout.fontSize;
    canvas.font.bold = false;
    canvas.font.italic = false;
    canvas.foreColor = Ink;

    std::vector<double> widths = ColumnWidths(canvas, table);
    double tableWidth = 0;
    for (double w : widths)
        tableWidth += w;
    const double available = canvas.width() - layout.left - layout.rightMargin;
    // Never above 1, so a narrow table keeps its size. A table 1200 wide with 900 available gets
    // 0.75: a column of 200 becomes 150, and a font size of 8 becomes 6. The test for a width
    // above 0 keeps the division valid.
    const double scale = tableWidth > available && tableWidth > 0 ? available / tableWidth : 1.0;
    for (double &w : widths)
        w *= scale;
    const platform::Font titleFont = canvas.font;
    platform::Font cellFont = canvas.font;
    cellFont.size = layout.fontSize * scale;
    canvas.font = cellFont;
    // Measured after the cell font is set, so the row height follows the shrunken text.
    const double rowHeight = canvas.textHeight("X") + 2 * layout.padding * scale;
    const double padding = layout.padding * scale;

    auto drawRow = [&](int r, double y) {
        double x = layout.left;
        for (int c = 0; c < table.columns(); ++c) {
            // A span of 0 is a cell already covered by the heading to its left, whose width has
            // moved x past it.
            const int span = table.span(r, c);
            if (span == 0)
                continue;
            // A merged cell is as wide as the columns it covers, cut off at the table's last
            // column.
            double w = 0;
            for (int k = c; k < c + span && k < table.columns(); ++k)
                w += widths[static_cast<std::size_t>(k)];
            const CellLook look = table.look(r, c);
            GridCellLook cellLook;
            // Cells in the window's colour blend with the paper: no box.
            if (look.shade != CellShade::Window)
                cellLook.rule = Rule;
            if (look.shade == CellShade::Heading)
                cellLook.fill = HeadingShade;
            cellLook.align = look.align;
            cellLook.padding = padding;
            DrawGridCell(canvas, x, y, w, rowHeight, table.text(r, c), cellLook);
            x += w;
        }
    };

    auto startPage = [&]() {
        canvas.font = titleFont;
        canvas.currentX = layout.left;
        canvas.currentY = layout.titleTop;
        canvas.print(title);
        canvas.font = cellFont;
        // Reads the position that printing the title left behind, so the title must be printed
        // before this.
        double y = canvas.currentY + 2 * layout.gap;
        for (int r = 0; r < table.fixedRows(); ++r) {
            drawRow(r, y);
            y += rowHeight;
        }
        return y;
    };

    const double bottom = canvas.height() - layout.bottomMargin;
    int pages = 1;
    double y = startPage();
    int rowsOnPage = 0;
    // With a bottom of 100 and rows 30 high starting at 20, rows go at 20 and 50; a third at 80
    // would end at 110, so it opens a new page. A row ending exactly at the bottom still fits.
    for (int r = table.fixedRows(); r < table.rows(); ++r) {
        // A page holds at least one body row, however tall the headings.
        if (y + rowHeight > bottom && rowsOnPage > 0) {
            footer();
            newPage();
            ++pages;
            rowsOnPage = 0;
            y = startPage();
        }
        drawRow(r, y);
        y += rowHeight;
        ++rowsOnPage;
    }
    // Closes the last page, which the loop leaves without a footer; a table with no body rows
    // still gives one page with title, headings and footer.
    footer();
    canvas.font = savedFont;
    canvas.foreColor = savedColor;
    return pages;
}

} // namespace quav::tables
