#pragma once

// One table model over a Qt-free cell table (core/CellTable.h), and the set-up
// of a table view that shows one: merged headings as spans, columns as wide
// as their widest text, shading and alignment from each cell's look. No
// widget item exists per cell; the view asks the model for what it paints.

#include "core/CellTable.h"

#include <QAbstractTableModel>
#include <QColor>

class QTableView;

namespace quav::tables {

class CellTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CellTableModel(QObject *parent = nullptr);

    // Shows `table` (nullptr: nothing); the table must outlive its showing.
    void setTable(const CellTable *table);
    const CellTable *table() const { return m_table; }
    // The colour of cells that blend with their window.
    void setWindowColour(const QColor &c) { m_windowColour = c; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const CellTable *m_table = nullptr;
    QColor m_windowColour;
};

// Gives a view the spans and column widths of its model's present table.
void LayOutCellTable(QTableView *view, const CellTableModel &model);

// A table view as the program's grids look: no header bars, fixed row heights,
// the model's merged headings.
QTableView *NewCellTableView(QWidget *parent, const QString &name, CellTableModel *model);

} // namespace quav::tables
