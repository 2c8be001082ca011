#include "tables/StatsWindows.h"

#include "core/AppState.h"
#include "frame/WindowArrange.h"
#include "tables/Stats.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <algorithm>

namespace quav::tables {

Stats *FindStats(QMdiArea *area, const std::string &name)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = s->widget();
        if (!w || w->objectName() != "Stats")
            continue;
        if (w->property("SchedName").toString().toStdString() == name)
            return qobject_cast<Stats *>(w);
    }
    return nullptr;
}

Stats &UpdateStats(AppState &app, QMdiArea *area, const StatsHandOver &schedule)
{
    Stats *stats = FindStats(area, schedule.SchedName);
    const bool created = stats == nullptr;
    QMdiSubWindow *sub = nullptr;
    if (created) {
        stats = new Stats(app);
        sub = area->addSubWindow(stats);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->hide();
    }
    stats->MaxE = schedule.MaxE;
    stats->Date0 = schedule.Date0;
    stats->Dep1 = schedule.Dep1;
    stats->nDays = schedule.nDays;
    stats->nEvents = schedule.nEvents;
    stats->SchedName = schedule.SchedName;
    stats->FileSpec = schedule.FileSpec;
    stats->ReLoad();
    stats->ZDelta = schedule.ZDelta;
    if (created) {
        // The window opens where the area placed it, at its design size or
        // as large as its grid needs to show whole, within the area; or
        // maximised, filling the area, when the window in front is. Its
        // size is settled before it shows (showing the statistics shows
        // their window), so that nothing resizes a maximised window after.
        const QRect inside(QPoint(0, 0), area->viewport()->size());
        QRect at(sub->pos(), sub->sizeHint().boundedTo(inside.size()));
        at.moveRight(std::min(at.right(), inside.right()));
        at.moveBottom(std::min(at.bottom(), inside.bottom()));
        ShowNewChild(*area, *sub, at);
        stats->show();
    }
    return *stats;
}

bool ShowStats(QMdiArea *area, const std::string &name)
{
    Stats *stats = FindStats(area, name);
    if (!stats)
        return false;
    auto *sub = qobject_cast<QMdiSubWindow *>(stats->parentWidget());
    if (sub) {
        sub->show();
        area->setActiveSubWindow(sub);
    }
    stats->show();
    stats->setFocus();
    return true;
}

void KillStatForm(QMdiArea *area, const std::string &name)
{
    // Hidden, not closed: the window stays loaded and counted.
    if (!area)
        return;
    for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = s->widget();
        if (w && w->objectName() == "Stats" &&
            w->property("SchedName").toString().toStdString() == name) {
            s->hide();
            return;
        }
    }
}

void CopyGridItem(AppState &app, QMdiArea *area, int index)
{
    // By window name and schedule name, and the output by its name: any
    // window that calls itself "Stats" and offers OutputData takes it.
    if (!area)
        return;
    for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = s->widget();
        if (w && w->objectName() == "Stats" &&
            w->property("SchedName").toString().toStdString() == app.StatsScheduleName) {
            QMetaObject::invokeMethod(w, "OutputData", Q_ARG(int, index));
            return;
        }
    }
}

} // namespace quav::tables
