#pragma once

// The row an interval table of the interval editor paints as selected, as
// the planner sees it: 1-based, 0 when none is.

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QTableView>

namespace quav::test {

inline int HighlightedRow(const QTableView &table)
{
    const QAbstractItemModel *m = table.model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->data(m->index(r, 1), Qt::BackgroundRole).value<QBrush>().color() ==
            QColor(255, 255, 0))
            return r + 1;
    return 0;
}

} // namespace quav::test
