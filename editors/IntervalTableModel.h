#pragma once

// One table of the interval tables editor as a Qt model over the store's
// grid: the captions in the horizontal header, data row r of the grid as
// model row r - 1, the highlighted row painted yellow. The model only
// reads; the store changes the grid and the dialog calls refresh().

#include <QAbstractTableModel>

namespace quav {
struct IntervalGrid;
} // namespace quav

namespace quav::editors {

class IntervalTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit IntervalTableModel(const IntervalGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Shows the grid as it now stands.
    void refresh();

private:
    const IntervalGrid &m_grid;
    int m_rows = 0;
};

} // namespace quav::editors
