#pragma once

// What a schedule window's graph hands to its floating panels: the fatigue
// dashboard (figures at the resting cursor, placement beside the cursor
// line, the tether after a drag, and its copy, print and hide menu). The
// span marks, the event panel and the information boxes join it here; until
// they are built their members do nothing, each saying so.

#include "view/GraphHooks.h"

#include <QPoint>

#include <functional>

class QMenu;

namespace quav::view {

class Dashboard;
class ScheduleWindow;

class ScheduleHooks : public GraphHooks
{
public:
    explicit ScheduleHooks(ScheduleWindow &window);

    // ---- dashboard -----------------------------------------------------------
    void ShowDashboard() override;
    void SetDashboardVisible(bool visible) override;
    void ShowTether() override;
    void GraphDrawn(double panelBottom) override;
    void PageMoved() override;
    // The dashboard menu's items: 0 copy the panel, 1 print it, 2 switch
    // the dashboard off in every window.
    void DashOut(int index);
    Dashboard &dashboard() { return *m_dashboard; }

    // ---- marks and panels still to come --------------------------------------
    // No span marks yet: every marking key goes on to its common end.
    bool MarkSpan(int keyCode, int shift) override { return true; }
    // No pending marks to drop yet.
    void CancelMarks() override {}
    // The statistics interval box is not built yet.
    void DoStats(int mode) override {}
    // The event panel at the cursor comes with the panel handling; until
    // then it stays hidden.
    void ShowEventProperties(std::int16_t eventNumber) override {}
    // No information boxes yet.
    void HideInfoBoxes() override {}

    // Tests see the dashboard's pop-up here instead of its showing.
    std::function<void(QMenu *, QPoint)> popupMenu;

private:
    void showMenu(QPoint globalPos);
    void dashOut(int index);

    ScheduleWindow &m_window;
    Dashboard *m_dashboard = nullptr;
};

} // namespace quav::view
