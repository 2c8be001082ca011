#include "tables/EpochGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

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

} // namespace quav::tables
