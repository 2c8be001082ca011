#include "tables/EpochGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace quav::tables {

EpochGrid::EpochGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName("EpochGrid");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // Every row has one height: the view then places rows by arithmetic and
    // a month of minutes scrolls as fast as a day.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
}

void EpochGrid::keyPressEvent(QKeyEvent *event)
{
    // Only the navigation keys move the grid; copy, paste, typing and Delete
    // belong to the table's editing, which has already seen the key.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(event->modifiers() & Qt::AltModifier)) {
            QTableView::keyPressEvent(event);
            return;
        }
        break;
    default:
        break;
    }
    event->accept();
}

void EpochGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    if (onFocus)
        onFocus();
}

void EpochGrid::showEvent(QShowEvent *event)
{
    // As it shows, the view scrolls to a current cell set while it was
    // hidden: after a fill the first row's time, which in a window narrower
    // than the columns pushes the dates out of view; a scroll across kept
    // from before it was hidden would do the same. The table opens at its
    // dates instead, with its current row in view.
    QTableView::showEvent(event);
    showCurrentRowFromFirstColumn();
}

void EpochGrid::showCurrentRowFromFirstColumn()
{
    horizontalScrollBar()->setValue(0);
    const QModelIndex current = currentIndex();
    if (current.isValid())
        scrollTo(model()->index(current.row(), 0));
}

} // namespace quav::tables
