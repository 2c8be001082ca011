#include "frame/ScheduleGridCommand.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/ScheduleGridCells.h"
#include "editors/ScheduleGrid.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>

namespace quav {

ScheduleGridCommand::ScheduleGridCommand(Main &main) : QObject(&main), m_main(main), m_app(main.app())
{
    setObjectName("ScheduleGridCommand");
}

ScheduleGridCommand *ScheduleGridCommand::Install(Main &main)
{
    auto *command = new ScheduleGridCommand(main);
    main.actions().bind("mnuScheduleGrid", [command] { command->mnuScheduleGrid_Click(); });
    return command;
}

editors::ScheduleGrid &ScheduleGridCommand::grid()
{
    if (!m_grid)
        m_grid = new editors::ScheduleGrid(m_app, &m_main);
    return *m_grid;
}

void ScheduleGridCommand::mnuScheduleGrid_Click()
{
    if (m_app.TimeBase == 1) {
        m_app.ui.message("Timebase must be \"Base\" or \"Zulu\" to use this function");
        return;
    }
    Schedule *doc = m_main.activeScheduleWindow();
    if (!doc)
        return;
    editors::ScheduleGrid &g = grid();
    g.nDays = doc->nDays;
    g.Date0 = doc->Date0;
    g.MaxE = doc->MaxE;
    g.ZDelta = Schedule::ZuluHours(doc->Header.ZuluDelta);
    g.setWindowTitle(QString::fromStdString(Trim(doc->SchedName)));
    doc->CopyArrays();
    if (m_app.FromConverter)
        m_app.ui.message(ConverterGridWarning());
    g.Open(*doc);
    g.setWindowState(g.windowState() | Qt::WindowMaximized);
    g.exec();
    if (g.Canceled)
        return;

    // The minutes go back into the window the grid was opened on only (a
    // file opened twice has two windows of one name); the others are
    // redrawn when the grid switched the time base.
    for (Schedule *w : m_main.scheduleWindows()) {
        if (w == doc) {
            if (w->RetrieveStatus()) {
                w->DisChanged = true;
                w->SchChanged = true;
                w->view().DrawSched();
            }
        } else if (g.eTB != m_app.TimeBase) {
            w->DisChanged = true;
            w->view().DrawSched();
        }
    }
    g.hide();
    if (m_main.Tools)
        m_main.Tools->setFocus();
}

} // namespace quav
