#pragma once

// The event panel of a schedule window (object name "EventProperties"): the
// small box on the graph that shows the event at the cursor. It can be
// dragged within the graph, and a right click on it offers the main
// window's event menu ("Edit event properties", "Delete event") for the
// event at the cursor. What the panel shows is filled by its owner.

#include <QFrame>

namespace quav {
class Schedule;
struct AppState;
} // namespace quav

class QLabel;
class QMenu;

namespace quav::view {

class EventPanel : public QFrame
{
    Q_OBJECT
public:
    EventPanel(Schedule &schedule, QWidget *parent);

    void setText(const QString &text);

    // Where inside the panel the last drag began (pixels).
    double PanelGrabX = 0;
    double PanelGrabY = 0;
    bool dragging() const { return m_dragging; }

    // The menu a right click pops up; by default the main window's
    // "mModifyEvent" menu, found by its name.
    QMenu *eventMenu() const;
    // Set by tests and by the window: called instead of showing the menu.
    std::function<void(QMenu *, QPoint)> popup;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Schedule &m_s;
    QLabel *m_label;
    bool m_dragging = false;
};

} // namespace quav::view
