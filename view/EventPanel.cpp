#include "view/EventPanel.h"

#include "core/AppState.h"
#include "core/Schedule.h"

#include <QMenu>
#include <QMouseEvent>

namespace quav::view {

EventPanel::EventPanel(Schedule &schedule, QWidget *parent)
    : InfoBox("EventProperties", QColor(192, 255, 192), QColor(64, 0, 64), parent)
    , m_s(schedule)
{
    setToolTip("Right-click for options");
}

QMenu *EventPanel::eventMenu() const
{
    return window() ? window()->findChild<QMenu *>("mModifyEvent") : nullptr;
}

void EventPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        InfoBox::mouseReleaseEvent(event);
        return;
    }
    event->accept();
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
