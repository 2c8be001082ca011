/*
 * Answers a view's questions about size, cells and column headings straight from the TableSource,
 * keeping no copy, so a change in the source reaches the views once reload has announced it.
 */
#include "tables/TableModel.h"

#include "core/TableSource.h"
#include "platform/qt/QPainterCanvas.h"

#include <QBrush>

namespace quav::tables {

TableModel::TableModel(const TableSource &source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(source)
{}

int TableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children here.
    return parent.isValid() ? 0 : m_source.rows();
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source.columns();
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    // The bounds are those of the source now: an index from before it shrank gives an empty value.
    if (!index.isValid() || index.row() >= m_source.rows() || index.column() >= m_source.columns())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_source.cell(index.row(), index.column()));
    if (role == Qt::BackgroundRole) {
        if (const auto colour = m_source.cellColour(index.row(), index.column()))
            return QBrush(platform::toQColor(*colour));
    }
    return {};
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings and other roles go to the base class, which numbers rows from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_source.columns())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromStdString(m_source.header(section));
}

void TableModel::reload()
{
    // A full reset, as the row and column counts may both differ.
    beginResetModel();
    endResetModel();
}

} // namespace quav::tables
