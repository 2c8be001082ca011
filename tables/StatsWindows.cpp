#include "tables/StatsWindows.h"

#include "core/AppState.h"
#include "frame/BringToFront.h"
#include "frame/ChildWindowArea.h"
#include "frame/WindowArrange.h"
#include "tables/Stats.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <algorithm>

namespace quav::tables {

namespace {

// The first statistics window, in creation order, that `pick` takes.
template <typename Pick> Stats *firstStats(QMdiArea *area, Pick pick)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
        if (auto *stats = qobject_cast<Stats *>(s->widget()); stats && pick(*stats))
            return stats;
    return nullptr;
}

} // namespace

Stats *FindStats(QMdiArea *area, const std::string &name)
{
    return firstStats(area, [&](const Stats &s) { return s.SchedName == name; });
}

Stats *StatsOf(QMdiArea *area, std::uint64_t scheduleId)
{
    if (scheduleId == 0)
        return nullptr;
    return firstStats(area, [&](const Stats &s) { return s.scheduleId == scheduleId; });
}

Stats *FindLeftStats(QMdiArea *area, const std::string &name)
{
    return firstStats(area,
                      [&](const Stats &s) { return s.scheduleId == 0 && s.SchedName == name; });
}

namespace {

QMdiSubWindow *subWindowOf(Stats &stats)
{
    return qobject_cast<QMdiSubWindow *>(stats.parentWidget());
}

// The window takes the schedule's name and file. Another window of that
// name whose schedule has closed would be taken over by a schedule of that
// name opened later instead of this one, and shows nothing anyone can ask
// for again: it is unloaded, so that one window carries the name.
void follow(QMdiArea *area, Stats &stats, const std::string &name, const std::string &fileSpec)
{
    if (stats.SchedName != name) {
        for (QMdiSubWindow *s : area->subWindowList()) {
            auto *other = qobject_cast<Stats *>(s->widget());
            if (other && other != &stats && other->scheduleId == 0 && other->SchedName == name) {
                area->removeSubWindow(s);
                s->deleteLater();
            }
        }
    }
    stats.FollowSchedule(name, fileSpec);
}

bool show(QMdiArea *area, Stats *stats)
{
    if (!stats)
        return false;
    if (QMdiSubWindow *sub = subWindowOf(*stats))
        BringToFront(*area, *sub);
    stats->show();
    stats->setFocus();
    return true;
}

} // namespace

Stats &UpdateStats(AppState &app, QMdiArea *area, const StatsHandOver &schedule)
{
    // The schedule's own window, whatever name it carries; else one of its
    // name left by a schedule that has closed, which it takes over. A window
    // of its name that another open schedule still shows (the same file
    // opened twice may give two schedules one name) stays with that one.
    Stats *stats = StatsOf(area, schedule.scheduleId);
    if (!stats)
        stats = FindLeftStats(area, schedule.SchedName);
    const bool created = stats == nullptr;
    QMdiSubWindow *sub = nullptr;
    if (created) {
        stats = new Stats(app);
        sub = AddChildWindow(*area, stats);
    }
    stats->MaxE = schedule.MaxE;
    stats->Date0 = schedule.Date0;
    stats->Dep1 = schedule.Dep1;
    stats->nDays = schedule.nDays;
    stats->nEvents = schedule.nEvents;
    follow(area, *stats, schedule.SchedName, schedule.FileSpec);
    stats->scheduleId = schedule.scheduleId;
    stats->ZDelta = schedule.ZDelta;
    stats->ReLoad();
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
    return show(area, FindStats(area, name));
}

bool ShowStatsOf(QMdiArea *area, std::uint64_t scheduleId)
{
    return show(area, StatsOf(area, scheduleId));
}

void FollowSchedule(QMdiArea *area, std::uint64_t scheduleId, const std::string &name,
                    const std::string &fileSpec)
{
    if (Stats *stats = StatsOf(area, scheduleId))
        follow(area, *stats, name, fileSpec);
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

void KillStatFormOf(QMdiArea *area, std::uint64_t scheduleId)
{
    // Hidden, not closed, as above. The schedule is gone: a schedule of the
    // window's name opened later takes it over.
    Stats *stats = StatsOf(area, scheduleId);
    if (!stats)
        return;
    stats->scheduleId = 0;
    if (QMdiSubWindow *sub = subWindowOf(*stats))
        sub->hide();
    else
        stats->hide();
}

void CopyGridItem(AppState &app, QMdiArea *area, int index)
{
    // By the window's own number, never by the schedule name, which two
    // open schedules may share; the output by its name: any window that
    // calls itself "Stats" and offers OutputData takes it.
    if (!area || app.StatsWindowId == 0)
        return;
    for (QMdiSubWindow *s : area->subWindowList()) {
        QWidget *w = s->widget();
        if (w && w->objectName() == "Stats" &&
            w->property("windowId").toULongLong() == app.StatsWindowId) {
            QMetaObject::invokeMethod(w, "OutputData", Q_ARG(int, index));
            return;
        }
    }
}

} // namespace quav::tables
