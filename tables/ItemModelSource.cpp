/*
 * Answers table queries straight from a Qt model, as display text; nothing is cached, so the model
 * must outlive this object and stay valid while it is read.
 */
#include "tables/ItemModelSource.h"

#include <QAbstractItemModel>

namespace quav::tables {

int ItemModelSource::rows() const
{
    return m_model.rowCount();
}

int ItemModelSource::columns() const
{
    return m_model.columnCount();
}

std::string ItemModelSource::header(int column) const
{
    return m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

std::string ItemModelSource::cell(int row, int column) const
{
    return m_model.data(m_model.index(row, column), Qt::DisplayRole).toString().toStdString();
}

} // namespace quav::tables
