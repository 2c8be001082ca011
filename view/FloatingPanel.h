#pragma once

// A panel floating on a schedule window's graph (the dashboard, the
// information boxes): it keeps its place in twips of the whole schedule and
// shows there less the page offset, so it slides with the page; a panel
// held by the page keeps its place on the page instead. A left
// press on the panel or on a child it watches grabs it; the panel follows
// the pointer with the grab point under it and is dropped where the button
// is released over the graph. A right release asks for the panel's menu.
// No click on the panel reaches the graph beneath it.

#include "core/PanelPlacement.h"

#include <QObject>
#include <QPoint>

class QWidget;

namespace quav::view {

class ScheduleWindow;

class FloatingPanel : public QObject
{
    Q_OBJECT
public:
    FloatingPanel(ScheduleWindow &window, QWidget *panel);

    QWidget *widget() const { return m_panel; }
    // The place in twips of the whole schedule; apply() shows it.
    PanelRect place;
    // A panel about the whole schedule rather than one of its minutes (the
    // schedule and import information) stays where it is on the page when
    // the page scrolls: its place is then in twips of the page shown.
    bool heldByPage = false;
    // Moves and sizes the widget to its place on the present page.
    void apply();
    // A child whose presses and releases move the panel too.
    void watch(QWidget *child);
    // The grab point of the drag in progress (twips of the panel).
    const DragGrab &grab() const { return m_grab; }
    bool dragging() const { return m_dragging; }

    // A pointer position on the page widget (pixels) in twips of the whole
    // schedule.
    QPointF toSchedule(QPoint displayPixels) const;
    // The same position in the twips the panel's place is kept in.
    QPointF toPlace(QPoint displayPixels) const;

signals:
    // The panel was dropped at a new place.
    void dropped();
    // Right button released on the panel, at this screen position.
    void menuAsked(QPoint globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScheduleWindow &m_window;
    QWidget *m_panel;
    DragGrab m_grab;
    bool m_dragging = false;
};

} // namespace quav::view
