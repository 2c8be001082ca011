#include "view/FloatingPanel.h"

#include "view/ScheduleWindow.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace quav::view {

FloatingPanel::FloatingPanel(ScheduleWindow &window, QWidget *panel)
    : QObject(panel)
    , m_window(window)
    , m_panel(panel)
{
    // A click on the panel, of any button, on the panel itself or on a part
    // of it that takes no clicks, stays with the panel: the graph under it
    // never sees it, so it cannot move the shared cursor.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    watch(panel);
}

void FloatingPanel::watch(QWidget *child)
{
    child->installEventFilter(this);
}

void FloatingPanel::apply()
{
    const double tppX = m_window.tppX();
    const double tppY = m_window.tppY();
    const double pageLeft = heldByPage ? 0.0 : -m_window.placement().displayLeft;
    m_panel->setGeometry(static_cast<int>(std::lround(ShownLeft(place, pageLeft) / tppX)),
                         static_cast<int>(std::lround(place.top / tppY)),
                         static_cast<int>(std::lround(place.width / tppX)),
                         static_cast<int>(std::lround(place.height / tppY)));
}

QPointF FloatingPanel::toSchedule(QPoint displayPixels) const
{
    return {displayPixels.x() * m_window.tppX() - m_window.placement().displayLeft,
            displayPixels.y() * m_window.tppY()};
}

QPointF FloatingPanel::toPlace(QPoint displayPixels) const
{
    if (heldByPage)
        return {displayPixels.x() * m_window.tppX(), displayPixels.y() * m_window.tppY()};
    return toSchedule(displayPixels);
}

bool FloatingPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *child = qobject_cast<QWidget *>(watched);
    if (!child)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // the second press of a double click
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // The grab point in the panel's own twips, whichever child was hit.
        const QPoint inPanel = child == m_panel ? e->position().toPoint()
                                                : child->mapTo(m_panel, e->position().toPoint());
        m_grab = {inPanel.x() * m_window.tppX(), inPanel.y() * m_window.tppY()};
        m_dragging = true;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        auto *e = static_cast<QMouseEvent *>(event);
        QWidget *display = m_window.Display();
        const QPoint at = display->mapFromGlobal(e->globalPosition().toPoint());
        if (display->rect().contains(at)) {
            const QPointF p = toPlace(at);
            DropPanel(place, m_grab, p.x(), p.y());
            apply();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton) {
            emit menuAsked(e->globalPosition().toPoint());
            return true;
        }
        if (e->button() != Qt::LeftButton || !m_dragging)
            return false;
        m_dragging = false;
        QWidget *display = m_window.Display();
        const QPoint at = display->mapFromGlobal(e->globalPosition().toPoint());
        // Released off the graph: the drag ends where the panel stands.
        if (!display->rect().contains(at))
            return true;
        const QPointF p = toPlace(at);
        DropPanel(place, m_grab, p.x(), p.y());
        apply();
        emit dropped();
        return true;
    }
    default:
        return false;
    }
}

} // namespace quav::view
