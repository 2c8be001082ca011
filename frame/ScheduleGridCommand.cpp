#include "frame/ScheduleGridCommand.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/ScheduleGridCells.h"
#include "editors/ScheduleGrid.h"
#include "frame/KeysToChild.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>

namespace quav {

ScheduleGridCommand::ScheduleGridCommand(Main &main)
    : QObject(&main)
    , m_main(main)
    , m_app(main.app())
{
    setObjectName("ScheduleGridCommand");
}

ScheduleGridCommand *ScheduleGridCommand::Install(Main &main, QtEditorsHost *editors)
{
    auto *command = new ScheduleGridCommand(main);
    main.actions().bind("mnuScheduleGrid", [command] { command->mnuScheduleGrid_Click(); });
    if (editors)
        editors->setScheduleGrid(command);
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
    GridHandOver handOver;
    handOver.schedule = doc;
    handOver.TB = m_app.TimeBase == 0 ? 0 : m_app.TimeBase == 2 ? 1 : -1;
    handOver.nDays = doc->nDays;
    handOver.Date0 = doc->Date0;
    handOver.MaxE = doc->MaxE;
    handOver.ZDelta = Schedule::ZuluHours(doc->Header.ZuluDelta);
    handOver.Caption = Trim(doc->SchedName);
    doc->CopyArrays();
    if (doc->XTW)
        m_app.ui.message(ConverterGridWarning());
    GridResult result;
    result.eTB = m_app.TimeBase;
    if (m_app.Editors)
        result = m_app.Editors->ShowScheduleGrid(handOver);
    if (result.Canceled)
        return;

    // The minutes go back into the window the grid was opened on only (a
    // file opened twice has two windows of one name). The others are
    // redrawn when the grid switched the time base; their schedules did not
    // change, so they are not marked unsaved, only refreshed at their next
    // activation. The edited window with no minute changed is marked only
    // for a switched time base too: OK on an untouched grid changes nothing,
    // and must not make closing the window ask to save the same minutes.
    const bool timeBaseSwitched = result.eTB != m_app.TimeBase;
    for (Schedule *w : m_main.scheduleWindows()) {
        if (w == doc) {
            if (w->RetrieveStatus() && timeBaseSwitched) {
                w->DisChanged = true;
                w->SchChanged = true;
                w->view().DrawSched();
            }
        } else if (timeBaseSwitched) {
            w->DisChanged = true;
            w->RefreshRequested = true;
            w->view().DrawSched();
        }
    }
    if (m_grid)
        m_grid->hide();
    // As after every other dialog, the keys go to the window in front, which
    // hands them to the view it shows (graph or table); the tool strip
    // handles none of the graph's keys.
    if (QWidget *front = m_main.activeChild())
        KeysToChild(*front);
}

GridResult ScheduleGridCommand::ShowScheduleGrid(const GridHandOver &handOver)
{
    editors::ScheduleGrid &g = grid();
    g.nDays = handOver.nDays;
    g.Date0 = handOver.Date0;
    g.MaxE = handOver.MaxE;
    g.ZDelta = handOver.ZDelta;
    g.setWindowTitle(QString::fromStdString(handOver.Caption));
    g.Open(*handOver.schedule);
    g.setWindowState(g.windowState() | Qt::WindowMaximized);
    g.exec();
    GridResult result;
    result.Canceled = g.Canceled;
    result.eTB = g.eTB;
    return result;
}

} // namespace quav
