/*
 * Builds the pop-up menus kept out of the menu bar and handles the choice of time base. A chosen
 * item's position is turned into a time base code, which is stored in the application state before
 * the schedules are redrawn. The event list and dashboard items are bound by OutputCommands under
 * the names given here.
 */
#include "frame/commands/PopupMenus.h"

#include "core/AppState.h"
#include "core/TimeBaseCaption.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"

#include <QMenu>

namespace quav::commands {

void PopupMenus::install(ActionRegistry &actions)
{
    QMenu *drop = actions.addPopup("mDrop1", "Drop1");
    actions.add(drop, "mZoomIn", "Zoom In");
    actions.add(drop, "mZoomOut", "Zoom Out");
    QMenu *elist = actions.addPopup("mnuEList", "eListOptions");
    actions.add(elist, "mnuCopyEList", "Copy to Clipboard");
    actions.add(elist, "mnuPrintEList", "Print");
    QMenu *grid = actions.addPopup("mnuCopyGrid", "CopyGrid");
    actions.add(grid, "mnuCG_0", "Copy to Clipboard");
    actions.add(grid, "mnuCG_1", "Save in file");
    actions.add(grid, "mnuCG_2", "Print");
    QMenu *dash = actions.addPopup("mnuDashOutput", "popDashout");
    actions.add(dash, "mnuDashOut_0", "Copy Dashboard");
    actions.add(dash, "mnuDashOut_1", "Print Dashboard");
    actions.add(dash, "mnuDashOut_2", "Hide dashboard");
    QMenu *tb = actions.addPopup("MnuChangeTBtop", "ChangeTB");
    actions.add(tb, "mnuChangeTB_0", "Base");
    actions.add(tb, "mnuChangeTB_1", "Zulu");
    actions.add(tb, "mnuChangeTB_2", "Local");
    actions.add(tb, "mnuChangeTB_3", "Mission");
    for (int i = 0; i < static_cast<int>(PopupTimeBases.size()); ++i)
        actions.bind(QString("mnuChangeTB_%1").arg(i), [this, i] { mnuChangeTB_Click(i); });
}

void PopupMenus::mnuChangeTB_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(PopupTimeBases.size()))
        return;
    // Item order and code order differ: item 1, Zulu, gives code 2, and item 2, Local, gives code
    // 1.
    const std::int16_t code = PopupTimeBases[static_cast<std::size_t>(index)];
    AppState &app = m_main.app();
    // Choosing the time base already in use skips the redraw.
    if (code == app.TimeBase)
        return;
    // The new base is set first, so that the redraw works with it.
    SetTimeBase(app, code);
    m_main.ReDrawSchedules();
}

} // namespace quav::commands
