#pragma once

// The texts a Qt item model shows, as a table source: the grids built on Qt
// models (the minute table among them) hand their text to the copy
// routines through it.

#include "core/TableSource.h"

class QAbstractItemModel;

namespace quav::tables {

class ItemModelSource : public TableSource
{
public:
    explicit ItemModelSource(const QAbstractItemModel &model) : m_model(model) {}
    int rows() const override;
    int columns() const override;
    std::string header(int column) const override;
    std::string cell(int row, int column) const override;

private:
    const QAbstractItemModel &m_model;
};

} // namespace quav::tables
