#pragma once

// The event panel of a schedule window (object name "EventProperties"): the
// small box above an event's marker that tells what the event at the cursor
// is (its lines come from EventPanelLines). It is dragged like the other
// floating panels, and a right click on it offers the main window's event
// menu ("Edit event properties", "Delete event") for the event at the
// cursor.

#include "view/InfoBox.h"

#include <cstdint>

class QMenu;

namespace quav::view {

class EventPanel : public InfoBox
{
    Q_OBJECT
public:
    EventPanel(ScheduleWindow &window, QWidget *parent);

    // The event whose lines the panel holds (0 none).
    std::int16_t EventShown = 0;

    // The menu a right click pops up; by default the main window's
    // "mModifyEvent" menu, found by its name.
    QMenu *eventMenu() const;
    // Set by tests and by the window: called instead of showing the menu.
    std::function<void(QMenu *, QPoint)> popup;

private:
    void rightClicked(QPoint globalPos);

    ScheduleWindow &m_window;
};

} // namespace quav::view
