#include "frame/ChildWindowArea.h"

#include "frame/BringToFront.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace quav {

void ChildWindow::closeEvent(QCloseEvent *event)
{
    // Put back, not cleared: a close requested again from inside the first
    // one (its question's event loop) must leave the outer one marked.
    const QScopedValueRollback<bool> closing(m_closing, true);
    QMdiSubWindow::closeEvent(event);
}

void ChildWindow::changeEvent(QEvent *event)
{
    const QScopedValueRollback<bool> changing(
        m_changingState, m_changingState || event->type() == QEvent::WindowStateChange);
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        if (isMinimized() && !before.testFlag(Qt::WindowMinimized))
            m_maximisedBeforeMinimised = before.testFlag(Qt::WindowMaximized);
    }
    QMdiSubWindow::changeEvent(event);
}

void ChildWindow::mousePressEvent(QMouseEvent *event)
{
    // What a press on the window's frame does (a title bar button, a drag, a
    // resize) is what the pointer's last move there found under it. After a
    // click on the title bar, though, the window takes the next move only to
    // end that click's drag and learns nothing of what lies under the
    // pointer. A busy program gets the pointer's whole way as one move (the
    // window system merges the moves it has not read yet), so a press on a
    // button of a window whose title bar was clicked before (the planner
    // going from window to window) met a window that did not know the button
    // was there, and did nothing. Two moves to where the press is, with no
    // button down, bring the window in line with the pointer first: the
    // first ends what an earlier click left, the second finds the button.
    // Where the window knew already, they change nothing.
    if (parentWidget() && event->button() == Qt::LeftButton) {
        for (int i = 0; i < 2; ++i) {
            QMouseEvent arrival(QEvent::MouseMove, event->position(), event->scenePosition(),
                                event->globalPosition(), Qt::NoButton, Qt::NoButton,
                                event->modifiers(), event->pointingDevice());
            QMdiSubWindow::mouseMoveEvent(&arrival);
        }
    }
    QMdiSubWindow::mousePressEvent(event);
}

ChildWindow *AddChildWindow(QMdiArea &area, QWidget *content)
{
    auto *sub = new ChildWindow;
    sub->setWidget(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(sub);
    sub->hide();
    return sub;
}

QMdiSubWindow *LastUsedShown(const QMdiArea &area)
{
    // The area lists the windows used longest ago first.
    const QList<QMdiSubWindow *> used = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto s = used.rbegin(); s != used.rend(); ++s) {
        const auto *child = qobject_cast<const ChildWindow *>(*s);
        if (!(*s)->isHidden() && !(child && child->closing()))
            return *s;
    }
    return nullptr;
}

bool ChildWindowArea::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ChildRemoved)
        return QMdiArea::viewportEvent(event);
    // A child window leaves the area (closed, or deleted). When it was the
    // one in front, the area activates the next in its activation order at
    // once: while it does, that order is the order of use, so the window it
    // raises is the one used before, not the one opened after.
    const QList<QMdiSubWindow *> used = subWindowList(ActivationHistoryOrder);
    const bool wasInFront =
        !used.isEmpty() && used.last() == static_cast<QChildEvent *>(event)->child();
    const WindowOrder order = activationOrder();
    setActivationOrder(ActivationHistoryOrder);
    const bool handled = QMdiArea::viewportEvent(event);
    setActivationOrder(order);
    // The window used before may be hidden (the statistics window of the
    // schedule that closed): the area then activates none.
    if (wasInFront)
        frontAfterLeaving();
    return handled;
}

bool ChildWindowArea::eventFilter(QObject *watched, QEvent *event)
{
    // The walk of the area's next-window keys (Ctrl+Tab) ends as Ctrl comes
    // up, on the window it chose: that one is brought to the front as the
    // Window menu brings it, a minimised one restored.
    const bool walkEnds = event->type() == QEvent::KeyRelease &&
                          static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control;
    QMdiSubWindow *before = walkEnds ? activeSubWindow() : nullptr;
    const bool filtered = QMdiArea::eventFilter(watched, event);
    if (walkEnds) {
        QMdiSubWindow *chosen = activeSubWindow();
        if (chosen && chosen != before && chosen->isMinimized())
            BringToFront(*this, *chosen);
    }
    // The active child window hidden (a statistics window whose schedule
    // closes) stays the area's active window, and the keys would move on to
    // whatever control follows it; another window comes to the front first.
    // Only the active one: a window hidden before it was ever activated (a
    // new window is, until it is placed) counts as the area's current one
    // while the main window is not active. Not while it is maximised,
    // restored or minimised: it is hidden and shown again then. A window only
    // hidden with the main window is not hidden itself.
    if (event->type() == QEvent::Hide) {
        auto *child = qobject_cast<QMdiSubWindow *>(watched);
        const auto *own = qobject_cast<const ChildWindow *>(child);
        if (child && child->isHidden() && child == activeSubWindow() &&
            !(own && own->changingState()))
            frontAfterLeaving();
    }
    return filtered;
}

void ChildWindowArea::frontAfterLeaving()
{
    if (QMdiSubWindow *active = activeSubWindow(); active && !active->isHidden())
        return;
    if (QMdiSubWindow *next = LastUsedShown(*this))
        setActiveSubWindow(next);
}

} // namespace quav
