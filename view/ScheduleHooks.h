#pragma once

// What a schedule window's graph hands to its floating panels: the fatigue
// dashboard (figures at the resting cursor, placement beside the cursor
// line, the tether after a drag, and its copy, print and hide menu), the
// span marks and the statistics interval of its schedule, the event panel
// and the information boxes.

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
    // The panel, built when first needed: a window that is never drawn on
    // the screen (one a batch import leaves hidden) never builds it.
    Dashboard &dashboard();
    // The details button: opens or closes the details grid.
    void cmdSize_Click();

    // ---- span marks, statistics interval, event panel, information boxes -----
    bool MarkSpan(int keyCode, int shift) override;
    void CancelMarks() override;
    void DoStats(int mode) override;
    void ShowEventProperties(std::int16_t eventNumber) override;
    void HideInfoBoxes() override;
    void ShowImportInfo() override;

    // Tests see the dashboard's pop-up here instead of its showing.
    std::function<void(QMenu *, QPoint)> popupMenu;

private:
    void showMenu(QPoint globalPos);
    void dashOut(int index);

    ScheduleWindow &m_window;
    Dashboard *m_dashboard = nullptr;
};

} // namespace quav::view
