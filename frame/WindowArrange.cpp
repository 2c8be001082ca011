#include "frame/WindowArrange.h"

#include "core/AppState.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace quav {

void ArrangeWindows(AppState &app, QMdiArea &area, Arrangement how)
{
    const QList<QMdiSubWindow *> list = area.subWindowList();
    if (list.isEmpty())
        return;
    app.ArrangingWindows = true;
    const int count = static_cast<int>(list.size());
    const QSize inner = area.viewport()->size();
    switch (how) {
    case Arrangement::Cascade:
        area.cascadeSubWindows();
        break;
    case Arrangement::TileHorizontally: {
        const int h = inner.height() / count;
        int y = 0;
        for (QMdiSubWindow *w : list) {
            w->showNormal();
            w->setGeometry(0, y, inner.width(), h);
            y += h;
        }
        break;
    }
    case Arrangement::TileVertically: {
        const int wd = inner.width() / count;
        int x = 0;
        for (QMdiSubWindow *w : list) {
            w->showNormal();
            w->setGeometry(x, 0, wd, inner.height());
            x += wd;
        }
        break;
    }
    }
    app.ArrangingWindows = false;
}

void PlaceNewChild(QMdiArea &area, QMdiSubWindow &child)
{
    const QSize inner = area.viewport()->size();
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const int step = std::max(
        1, child.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &child) +
               2 * child.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &child));
    const int staggers = std::max(0, inner.height() / (3 * step));
    int others = 0;
    for (QMdiSubWindow *w : area.subWindowList())
        if (w != &child && w->isVisible())
            ++others;
    const int offset = step * (others % (staggers + 1));
    child.setGeometry(offset, offset, std::max(1, inner.width() - staggers * step),
                      std::max(1, inner.height() - staggers * step));
}

} // namespace quav
