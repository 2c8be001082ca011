/*
 * Exercises the text helpers for Qt grids: storing a cell's text, reading it back, and widening a
 * column to fit a text. Writing and reading both leave the addressed cell current, so the tests
 * check the grid's current row and column as well as the strings. Expected widths are those of the
 * text plus four blanks, measured in the grid's font or in that of a window passed as last
 * argument. Columns start very narrow so that any widening shows, and each test builds its own
 * grids.
 */
#include "platform/qt/GridText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>

namespace {

using quav::PublicStuff::GetGridText;
using quav::PublicStuff::SetGridText;

QString cell(const QTableWidget &grid, int row, int column)
{
    const auto *item = grid.item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

TEST(GridText, WritesInsideTheGridAndWidensTheColumn)
{
    QTableWidget grid(3, 2);
    for (int c = 0; c < 2; ++c)
        grid.setColumnWidth(c, 5);
    const struct
    {
        int row, column;
        const char *text;
        const char *stored;
    } cases[] = {
        {1, 1, "abc", "abc"},
        {0, 0, ".", " "}, // a lone period is written as a blank
        {2, 1, " 07:30 ", " 07:30 "},
        {0, 1, "38\xC2\xB0 52' N", "38\xC2\xB0 52' N"},
    };
    for (const auto &c : cases) {
        SetGridText(&grid, c.row, static_cast<std::int16_t>(c.column), c.text);
        EXPECT_EQ(cell(grid, c.row, c.column), QString::fromUtf8(c.stored)) << c.text;
        EXPECT_EQ(grid.currentRow(), c.row);
        EXPECT_EQ(grid.currentColumn(), c.column);
        // At least, not exactly: the header may hold a column wider than a short text such as "."
        // needs.
        const int needed =
            QFontMetrics(grid.font()).horizontalAdvance(QString::fromUtf8(c.stored) + "    ");
        EXPECT_GE(grid.columnWidth(c.column), needed) << c.text;
    }
}

TEST(GridText, OutsideRowsWriteNothingButStillWiden)
{
    QTableWidget grid(2, 2);
    grid.setColumnWidth(0, 5);
    // Row 2 is one past the last row of a two-row grid: no row is added and no item made, yet
    // column 0 is still fitted to the text.
    SetGridText(&grid, 2, 0, "a rather long text");
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(cell(grid, 0, 0), "<none>");
    EXPECT_EQ(cell(grid, 1, 0), "<none>");
    const int wide = grid.columnWidth(0);
    EXPECT_GE(wide, QFontMetrics(grid.font()).horizontalAdvance("a rather long text    "));
    // Never narrower.
    SetGridText(&grid, 0, 0, "x");
    EXPECT_EQ(grid.columnWidth(0), wide);
    EXPECT_EQ(cell(grid, 0, 0), "x");
    // Columns outside the grid are left alone.
    SetGridText(&grid, 0, 5, "x");
    SetGridText(&grid, -1, -1, "x");
    SetGridText(nullptr, 0, 0, "x");
    EXPECT_EQ(grid.columnCount(), 2);
}

TEST(GridText, MeasuresInTheFontOfTheGivenWindow)
{
    QTableWidget grid(1, 2);
    QWidget window;
    QFont big = grid.font();
    big.setPointSize(grid.font().pointSize() * 4);
    // The window is never shown; only its font matters here.
    window.setFont(big);
    grid.setColumnWidth(0, 1);
    grid.setColumnWidth(1, 1);
    SetGridText(&grid, 0, 0, "12:00", &window);
    SetGridText(&grid, 0, 1, "12:00");
    EXPECT_EQ(grid.columnWidth(0), QFontMetrics(big).horizontalAdvance("12:00    "));
    // Both columns hold the same text, so the difference comes from the font alone.
    EXPECT_GT(grid.columnWidth(0), grid.columnWidth(1));
}

TEST(GridText, ReadsTrimmedTextAndMakesTheCellCurrent)
{
    QTableWidget grid(2, 3);
    grid.setItem(1, 2, new QTableWidgetItem("  06/21/2024  "));
    grid.setItem(0, 0, new QTableWidgetItem("\tx "));
    const struct
    {
        int row, column;
        // Only blanks are trimmed: the leading tab of "\tx " stays. A cell without an item and a
        // cell outside the grid both read as empty.
        const char *text;
    } cases[] = {{1, 2, "06/21/2024"}, {0, 0, "\tx"}, {0, 1, ""},
                 {2, 0, ""},           {0, 3, ""},    {-1, 0, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(GetGridText(&grid, c.row, static_cast<std::int16_t>(c.column)), c.text)
            << c.row << "," << c.column;
    // Read again because the loop ended on cells outside the grid; this read alone must move the
    // current cell.
    GetGridText(&grid, 1, 2);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 2);
    EXPECT_EQ(GetGridText(nullptr, 0, 0), "");
}

} // namespace

namespace {

TEST(GridText, TableViewColumnsWidenAndNeverShrink)
{
    QStandardItemModel model(2, 3);
    QTableView view;
    view.setModel(&model);
    // Qt bounds a column width by the header's minimum section size, so that is lowered first;
    // otherwise the 5 set below could be raised and the checks on untouched columns would fail.
    view.horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < 3; ++c)
        view.setColumnWidth(c, 5);
    const QFontMetrics fm(view.font());
    quav::PublicStuff::FitGridColumn(&view, 1, "01/08/2024+");
    EXPECT_EQ(view.columnWidth(1), fm.horizontalAdvance("01/08/2024+    "));
    quav::PublicStuff::FitGridColumn(&view, 1, "x");
    EXPECT_EQ(view.columnWidth(1), fm.horizontalAdvance("01/08/2024+    ")) << "never narrower";
    // Column 3 is one past the last of three, and -1 is before the first; neither call may change
    // a neighbouring column.
    quav::PublicStuff::FitGridColumn(&view, 3, "outside the model");
    quav::PublicStuff::FitGridColumn(&view, -1, "outside the model");
    EXPECT_EQ(view.columnWidth(0), 5);
    EXPECT_EQ(view.columnWidth(2), 5);
    // Measured in another window's font when one is given.
    QWidget other;
    QFont big = other.font();
    big.setPointSize(big.pointSize() * 3);
    other.setFont(big);
    quav::PublicStuff::FitGridColumn(&view, 2, "Duration", &other);
    EXPECT_EQ(view.columnWidth(2), QFontMetrics(big).horizontalAdvance("Duration    "));
}

} // namespace
