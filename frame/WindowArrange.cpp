#include "frame/WindowArrange.h"

#include "core/AppState.h"
#include "core/WindowTiling.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace quav {

namespace {

// One stagger step: a title bar and the frame around it.
int staggerStep(const QMdiSubWindow &child)
{
    return std::max(
        1, child.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &child) +
               2 * child.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &child));
}

// How many steps down and right windows are staggered before the next one
// starts again at the top-left corner.
int staggerCount(const QSize &inner, int step)
{
    return std::max(0, inner.height() / (3 * step));
}

// The size of a new child window: the area less the room the staggers take.
QSize newChildSize(const QSize &inner, int step)
{
    const int room = staggerCount(inner, step) * step;
    return {std::max(1, inner.width() - room), std::max(1, inner.height() - room)};
}

// Cascades the windows as new windows are placed: each one a step further
// down and right, all at the size a new window gets, so every one keeps a
// readable graph. The stacking order is kept: the active window stays on top.
void cascade(QMdiArea &area)
{
    const QList<QMdiSubWindow *> list = area.subWindowList(QMdiArea::StackingOrder);
    QMdiSubWindow *active = area.activeSubWindow();
    if (!active)
        active = area.currentSubWindow();
    const QSize inner = area.viewport()->size();
    int index = 0;
    for (QMdiSubWindow *w : list) {
        if (!w->isVisible() || w->isMinimized())
            continue;
        const int step = staggerStep(*w);
        const int offset = step * (index++ % (staggerCount(inner, step) + 1));
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(QRect(QPoint(offset, offset), newChildSize(inner, step)));
        w->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

// Tiles the shown windows (hidden ones, such as the statistics window of a
// closed schedule, take no place) in the order they were opened. Beyond
// the grid's sixteen the windows overlap; the active one then goes last, in
// front at the foot of its column, where it covers no other title bar, and
// the others are raised in order so that each lower one lies in front.
void tile(QMdiArea &area, TileDirection direction)
{
    QList<QMdiSubWindow *> list;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden())
            list.push_back(w);
    if (list.isEmpty())
        return;
    QMdiSubWindow *active = area.activeSubWindow();
    if (!active)
        active = area.currentSubWindow();
    const bool overlapping = list.size() > MostTilesPerLine * MostTilesPerLine;
    if (overlapping && list.removeOne(active))
        list.push_back(active);
    // The area as it is once every window lies inside it: scroll bars shown
    // now for a window that stands out go then, and the area's quarter, the
    // least a window keeps, grows with it.
    const QSize inner = area.contentsRect().size();
    const std::vector<TileRect> places =
        TileWindows(static_cast<int>(list.size()), inner.width(), inner.height(), direction);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TileRect &r = places[static_cast<std::size_t>(i)];
        QMdiSubWindow *w = list[i];
        w->showNormal();
        w->setGeometry(r.x, r.y, r.width, r.height);
    }
    if (overlapping)
        for (QMdiSubWindow *w : list)
            w->raise();
    if (active && !active->isHidden())
        area.setActiveSubWindow(active);
}

} // namespace

void ArrangeWindows(AppState &app, QMdiArea &area, Arrangement how)
{
    if (area.subWindowList().isEmpty())
        return;
    app.ArrangingWindows = true;
    switch (how) {
    case Arrangement::Cascade:
        cascade(area);
        break;
    case Arrangement::TileHorizontally:
        tile(area, TileDirection::Horizontally);
        break;
    case Arrangement::TileVertically:
        tile(area, TileDirection::Vertically);
        break;
    }
    app.ArrangingWindows = false;
}

void PlaceNewChild(QMdiArea &area, QMdiSubWindow &child)
{
    const QSize inner = area.viewport()->size();
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const int step = staggerStep(child);
    const int staggers = staggerCount(inner, step);
    int others = 0;
    for (QMdiSubWindow *w : area.subWindowList())
        if (w != &child && w->isVisible())
            ++others;
    const int offset = step * (others % (staggers + 1));
    child.setGeometry(QRect(QPoint(offset, offset), newChildSize(inner, step)));
}

void ShowNewChild(QMdiArea &area, QMdiSubWindow &child, const QRect &normal)
{
    QMdiSubWindow *front = area.activeSubWindow();
    if (!front)
        front = area.currentSubWindow();
    const bool maximised = front && front != &child && front->isVisible() && front->isMaximized();
    // Placed before it shows: a window maximised at its showing keeps this
    // as the geometry it is restored to, and nothing moves it afterwards.
    child.setGeometry(normal);
    if (maximised)
        child.showMaximized();
    else
        child.show();
    area.setActiveSubWindow(&child);
}

} // namespace quav
