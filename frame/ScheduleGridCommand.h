#pragma once

// Edit > "&Schedule Grid" (toolbar button 12): hands the active schedule to
// the schedule grid dialog and, after OK, takes the edited minutes back into
// that schedule's window.

#include "frame/QtEditorsHost.h"

#include <QObject>

namespace quav {

class Main;
struct AppState;

namespace editors {
class ScheduleGrid;
}

class ScheduleGridCommand : public QObject, public ScheduleGridWindow
{
    Q_OBJECT
public:
    // Binds the menu item's command and, when a host is given, plugs the
    // dialog into the editors host's grid slot; the command and its one
    // dialog live as long as the main window.
    static ScheduleGridCommand *Install(Main &main, QtEditorsHost *editors);

    // The hand-over to the grid through the editors host and the write-back.
    void mnuScheduleGrid_Click();
    // ScheduleGridWindow: the dialog itself.
    GridResult ShowScheduleGrid(const GridHandOver &handOver) override;
    // The dialog of the run (created on first use).
    editors::ScheduleGrid &grid();

private:
    explicit ScheduleGridCommand(Main &main);

    Main &m_main;
    AppState &m_app;
    editors::ScheduleGrid *m_grid = nullptr;
};

} // namespace quav
