/*
 * Sums the parts of the width; a missing or empty model counts as 0, since sizeHintForColumn may
 * answer -1.
 */
#include "frame/ListWidth.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QScrollBar>

namespace quav {

int ListWidthForEntries(const QAbstractItemView &view)
{
    const int entries =
        view.model() && view.model()->rowCount() > 0 ? view.sizeHintForColumn(0) : 0;
    return entries + view.verticalScrollBar()->sizeHint().width() + 2 * view.frameWidth();
}

} // namespace quav
