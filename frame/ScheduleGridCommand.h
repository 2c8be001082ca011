#pragma once

// Edit > "&Schedule Grid" (toolbar button 12): hands the active schedule to
// the schedule grid dialog and, after OK, takes the edited minutes back into
// that schedule's window.

#include <QObject>

namespace quav {

class Main;
struct AppState;

namespace editors {
class ScheduleGrid;
}

class ScheduleGridCommand : public QObject
{
    Q_OBJECT
public:
    // Binds the menu item's command; the command and its one dialog live as long
    // as the main window.
    static ScheduleGridCommand *Install(Main &main);

    void mnuScheduleGrid_Click();
    // The dialog of the run (created on first use).
    editors::ScheduleGrid &grid();

private:
    explicit ScheduleGridCommand(Main &main);

    Main &m_main;
    AppState &m_app;
    editors::ScheduleGrid *m_grid = nullptr;
};

} // namespace quav
