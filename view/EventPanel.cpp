#include "view/EventPanel.h"

#include "core/AppState.h"
#include "core/Schedule.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <functional>

namespace quav::view {

EventPanel::EventPanel(Schedule &schedule, QWidget *parent)
    : QFrame(parent)
    , m_s(schedule)
{
    setObjectName("EventProperties");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(pal);
    m_label = new QLabel(this);
    m_label->setObjectName("lblEvent");
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_label);
    hide();
}

void EventPanel::setText(const QString &text)
{
    m_label->setText(text);
    adjustSize();
}

QMenu *EventPanel::eventMenu() const
{
    return window() ? window()->findChild<QMenu *>("mModifyEvent") : nullptr;
}

void EventPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        PanelGrabX = event->position().x();
        PanelGrabY = event->position().y();
        m_dragging = true;
    }
    event->accept();
}

void EventPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The grab point follows the pointer.
    const QPoint delta(qRound(event->position().x() - PanelGrabX), qRound(event->position().y() - PanelGrabY));
    QPoint target = pos() + delta;
    if (QWidget *p = parentWidget()) {
        // Stays within the graph.
        target.setX(std::clamp(target.x(), 0, std::max(0, p->width() - width())));
        target.setY(std::clamp(target.y(), 0, std::max(0, p->height() - height())));
    }
    move(target);
}

void EventPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = false;
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    const std::int32_t cursor = m_s.app().CursorMinute;
    std::int16_t found = 0;
    for (std::int16_t i = 1; i <= m_s.Header.EventCount && m_s.Events.contains(i); ++i) {
        if (m_s.Events[i].MinuteIndex == cursor) {
            found = i;
            break;
        }
    }
    if (found == 0)
        return;
    m_s.EventNumber = found;
    QMenu *menu = eventMenu();
    if (menu)
        menu->setEnabled(true);
    const QPoint at = mapToGlobal(event->position().toPoint());
    if (popup)
        popup(menu, at);
    else if (menu)
        menu->popup(at);
}

} // namespace quav::view
