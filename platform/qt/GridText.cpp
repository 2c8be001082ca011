/*
 * Writes, reads and sizes table cells through one text rule and one width rule, so that item grids
 * and model views widen alike. Both SetGridText and GetGridText move the grid's current cell, so
 * reading is not free of side effects.
 */
#include "platform/qt/GridText.h"

#include "core/Convert.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QTableView>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace quav::PublicStuff {

namespace {

bool inside(const QTableWidget *grid, std::int32_t row, std::int16_t column)
{
    // A grid without rows or columns has no cell inside, as its last index is then -1.
    return row >= 0 && column >= 0 && row <= grid->rowCount() - 1 &&
           column <= grid->columnCount() - 1;
}

} // namespace

QString GridCellText(const std::string &text)
{
    return QString::fromStdString(text == "." ? std::string(" ") : text);
}

int GridColumnNeed(const QFontMetrics &metrics, const QString &shown)
{
    return metrics.horizontalAdvance(shown + QStringLiteral("    "));
}

void SetGridText(QTableWidget *grid, std::int32_t row, std::int16_t column, const std::string &text,
                 const QWidget *fontSource)
{
    if (!grid)
        return;
    const QString qtext = GridCellText(text);
    if (inside(grid, row, column)) {
        grid->setCurrentCell(row, column);
        QTableWidgetItem *item = grid->item(row, column);
        if (!item) {
            // A cell has no item until one is set; setItem hands the new one to the grid, which
            // owns and deletes it.
            item = new QTableWidgetItem;
            grid->setItem(row, column, item);
        }
        item->setText(qtext);
    }
    // The column is tested again because the check above may have failed on the row alone.
    if (column < 0 || column > grid->columnCount() - 1)
        return;
    const QFontMetrics metrics(fontSource ? fontSource->font() : grid->font());
    const int needed = GridColumnNeed(metrics, qtext);
    if (grid->columnWidth(column) < needed)
        grid->setColumnWidth(column, needed);
}

std::string GetGridText(QTableWidget *grid, std::int32_t row, std::int16_t column)
{
    if (!grid || !inside(grid, row, column))
        return {};
    grid->setCurrentCell(row, column);
    const QTableWidgetItem *item = grid->item(row, column);
    // A cell never written has no item and reads as empty text, though it has become current.
    if (!item)
        return {};
    // Blanks only, as the grid texts are padded with blanks.
    return Trim(item->text().toStdString());
}

void FitGridColumn(QTableView *view, std::int16_t column, const std::string &text,
                   const QWidget *fontSource)
{
    if (!view || !view->model() || column < 0 || column >= view->model()->columnCount())
        return;
    const QFontMetrics metrics(fontSource ? fontSource->font() : view->font());
    const int needed = GridColumnNeed(metrics, GridCellText(text));
    if (view->columnWidth(column) < needed)
        view->setColumnWidth(column, needed);
}

} // namespace quav::PublicStuff
