// The main window's child windows: the schedule and statistics windows in
// its multiple-document area, counted, found, created, shown and closed.

#include "frame/Main.h"

#include "core/Schedule.h"
#include "frame/BringToFront.h"
#include "frame/ChildWindowArea.h"
#include "frame/WindowArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <stdexcept>

namespace quav {

int Main::nSchedules() const
{
    int n = 0;
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (isScheduleChild(s->widget()))
            ++n;
    return n;
}

int Main::nStatforms() const
{
    int n = 0;
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (s->widget() && s->widget()->objectName() == "Stats")
            ++n;
    return n;
}

QWidget *Main::activeChild() const
{
    // While the main window is not the active one, the area names the child
    // activated last, which may since have been hidden: a hidden window is
    // not in front.
    QMdiSubWindow *s = mdiArea->currentSubWindow();
    return s && !s->isHidden() ? s->widget() : nullptr;
}

QString Main::activeChildName() const
{
    QWidget *w = activeChild();
    return w ? w->objectName() : QString();
}

bool Main::isScheduleChild(QWidget *w) const
{
    return w && w->objectName() == "Schedule";
}

Schedule *Main::documentOf(QWidget *w) const
{
    if (!isScheduleChild(w) || !m_windows)
        return nullptr;
    return m_windows->document(w);
}

std::vector<Schedule *> Main::scheduleWindows()
{
    std::vector<Schedule *> docs;
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (Schedule *doc = documentOf(s->widget()))
            docs.push_back(doc);
    return docs;
}

Schedule *Main::activeScheduleWindow()
{
    return documentOf(activeChild());
}

Schedule &Main::createScheduleWindow()
{
    if (!m_windows)
        throw std::logic_error("no schedule window class");
    QWidget *w = m_windows->create(*this);
    w->setObjectName("Schedule");
    ChildWindow *sub = AddChildWindow(*mdiArea, w);
    PlaceNewChild(*mdiArea, *sub);
    // The area brings the window used before to the front as this one
    // leaves; once it is gone (queued: the window is then out of the area's
    // list and its destruction complete), the menus follow when no window
    // is left in front.
    connect(sub, &QObject::destroyed, this, &Main::frontAfterChildLeft, Qt::QueuedConnection);
    Schedule *doc = m_windows->document(w);
    if (!doc)
        throw std::logic_error("schedule window without a document");
    // The new window counts as open from now on: it reads its file and runs
    // its model before any menu update, and the model parameters name the
    // schedule only while a schedule window is open.
    m_app.nSchedules = static_cast<std::int16_t>(nSchedules());
    return *doc;
}

QMdiSubWindow *Main::subWindowOf(Schedule &doc) const
{
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (documentOf(s->widget()) == &doc)
            return s;
    return nullptr;
}

void Main::showScheduleWindow(Schedule &doc)
{
    if (QMdiSubWindow *s = subWindowOf(doc)) {
        BringToFront(*mdiArea, *s);
        s->widget()->show();
    }
}

void Main::frontAfterChildLeft()
{
    if (!m_loaded)
        return;
    if (QMdiSubWindow *current = mdiArea->currentSubWindow(); current && !current->isHidden())
        return;
    // The area puts the window used last of those shown in front as soon as
    // the one in front leaves; this is for a hidden window put in front
    // since, and for the menus when no window is shown any more.
    if (QMdiSubWindow *next = LastUsedShown(*mdiArea)) {
        mdiArea->setActiveSubWindow(next);
        return;
    }
    // No window is shown: the menus and buttons follow, as after closing the
    // last schedule window.
    ConfigureMenus();
}

bool Main::closeScheduleWindow(Schedule &doc)
{
    QMdiSubWindow *s = subWindowOf(doc);
    if (!s)
        return true;
    QPointer<QMdiSubWindow> guard(s);
    const bool closed = s->close();
    return closed || !guard;
}

void Main::SetStatCaption(const std::string &newName, const std::string &oldName)
{
    for (QMdiSubWindow *s : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = s->widget();
        if (!w || w->objectName() != "Stats")
            continue;
        if (w->property("SchedName").toString().toStdString() == oldName) {
            w->setProperty("SchedName", QString::fromStdString(newName));
            w->setWindowTitle(QString::fromStdString("Statistics: " + newName));
            return;
        }
    }
}

} // namespace quav
