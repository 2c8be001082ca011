/*
 * Feeds a table view from an interval grid that it holds by reference. The row count last
 * announced to the view is kept apart from the grid's own: refresh() compares the two and picks a
 * full reset or a plain repaint, so it has to run after each change to the grid.
 */
#include "editors/IntervalTableModel.h"

#include "core/SleepWizardStore.h"

#include <QBrush>
#include <QColor>

namespace quav::editors {

IntervalTableModel::IntervalTableModel(const IntervalGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
    , m_rows(grid.rows())
{}

int IntervalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int IntervalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columns();
}

QVariant IntervalTableModel::data(const QModelIndex &index, int role) const
{
    // Tests the grid's own count, not m_rows: between a change of the grid and refresh() the view
    // may still ask for a row the grid has lost.
    if (!index.isValid() || index.row() >= m_grid.rows())
        return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(m_grid.cell(row, index.column()));
    case Qt::BackgroundRole:
        return QBrush(row == m_grid.Highlight ? QColor(255, 255, 0) : QColor(255, 255, 255));
    default:
        return {};
    }
}

QVariant IntervalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_grid.columns()
                   ? QVariant(
                         QString::fromStdString(m_grid.captions[static_cast<std::size_t>(section)]))
                   : QVariant();
    return {};
}

void IntervalTableModel::refresh()
{
    if (m_grid.rows() != m_rows) {
        beginResetModel();
        m_rows = m_grid.rows();
        endResetModel();
        return;
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

} // namespace quav::editors
