/*
 * A right release on the box picks the first event at the cursor minute, makes it the schedule's
 * EventNumber, then opens the event menu there.
 */
#include "view/EventPanel.h"

#include "core/AppState.h"
#include "core/FrameHost.h"
#include "core/Schedule.h"
#include "view/FloatingPanel.h"
#include "view/ScheduleWindow.h"

#include <QMenu>

namespace quav::view {

EventPanel::EventPanel(ScheduleWindow &window, QWidget *parent)
    : InfoBox(window, "EventProperties", QColor(192, 255, 192), QColor(64, 0, 64), parent)
    , m_window(window)
{
    setToolTip("Right-click for options");
    connect(&panel(), &FloatingPanel::menuAsked, this, &EventPanel::rightClicked);
}

QMenu *EventPanel::eventMenu() const
{
    return window() ? window()->findChild<QMenu *>("mModifyEvent") : nullptr;
}

void EventPanel::rightClicked(QPoint at)
{
    Schedule &s = m_window.doc();
    const std::int32_t cursor = s.app().CursorMinute;
    // Event indexes start at 1, so 0 means no match and no menu. With events at minutes 300, 480
    // and 480 and the cursor at 480, found becomes 2.
    std::int16_t found = 0;
    for (std::int16_t i = 1; i <= s.Header.EventCount && s.Events.contains(i); ++i) {
        if (s.Events[i].MinuteIndex == cursor) {
            found = i;
            break;
        }
    }
    if (found == 0)
        return;
    s.EventNumber = found;
    // The menus offer what the event commands then act on.
    if (s.app().frame)
        s.app().frame->SetVisible();
    QMenu *menu = eventMenu();
    if (menu)
        menu->setEnabled(true);
    // A set popup replaces the real menu and is called even when menu is null.
    if (popup)
        popup(menu, at);
    else if (menu)
        menu->popup(at);
}

} // namespace quav::view
