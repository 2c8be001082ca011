#pragma once

// The one table model of every grid: it shows a TableSource. The source
// carries what differs between grids; the model only reads it.

#include <QAbstractTableModel>

namespace quav {
class TableSource;
}

namespace quav::tables {

class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The source must outlive the model.
    explicit TableModel(const TableSource &source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The source changed: every view reads it again.
    void reload();

private:
    const TableSource &m_source;
};

} // namespace quav::tables
