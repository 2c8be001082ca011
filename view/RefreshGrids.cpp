// Keeping a schedule's statistics window in step with the schedule.

#include "core/Convert.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace quav::view {

namespace {

// How often a refresh that waits for a modal editor looks again.
constexpr int ModalRetryMs = 250;

} // namespace

void ScheduleWindow::RefreshGrids()
{
    // One reload for a run of changes: a graph pass asks twice, an edit asks
    // after every step. The reload runs when the present event is done.
    if (m_gridsRefreshQueued)
        return;
    m_gridsRefreshQueued = true;
    QTimer::singleShot(0, this, [this] { refreshGridsNow(); });
}

void ScheduleWindow::refreshGridsNow()
{
    // A modal editor works on the active copies; the reload would overwrite
    // them. It waits until the editor is closed.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(ModalRetryMs, this, [this] { refreshGridsNow(); });
        return;
    }
    m_gridsRefreshQueued = false;
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    // The schedule's own window, whatever name it carries, or one of its
    // name that no open schedule holds, which the reload finds as well. A
    // window of its name that shows another open schedule is not this
    // schedule's to refresh.
    const QString name = QString::fromStdString(Trim(m_doc->Header.Name.text()));
    for (QMdiSubWindow *s : area->subWindowList()) {
        QWidget *w = s->widget();
        if (!w || w->objectName() != "Stats")
            continue;
        const qulonglong owner = w->property("scheduleId").toULongLong();
        if (owner == m_doc->id() || (owner == 0 && w->property("SchedName").toString() == name)) {
            m_doc->UpdateGrids();
            return;
        }
    }
}

} // namespace quav::view
