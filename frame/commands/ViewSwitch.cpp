#include "frame/commands/ViewSwitch.h"

#include "core/Schedule.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"
#include "view/ScheduleWindow.h"

#include <QAction>

namespace quav::commands {

void ViewSwitch::install(ActionRegistry &actions)
{
    m_actions = &actions;
    actions.bind("mnuGraphical", [this] { mnuGraphical_Click(); });
    actions.bind("mnuTabular", [this] { mnuTabular_Click(); });
}

void ViewSwitch::switchAll(bool table)
{
    for (Schedule *doc : m_main.scheduleWindows()) {
        auto *w = dynamic_cast<view::ScheduleWindow *>(&doc->view());
        if (!w || w->TableView() == table)
            continue;
        w->setFocus();
        w->setTableView(table);
        w->SetMode();
    }
    // The marks follow the views, not Qt's own toggle of the item clicked
    // (also when no window was there to switch).
    if (QAction *a = m_actions->item("mnuTabular"))
        a->setChecked(table);
    if (QAction *a = m_actions->item("mnuGraphical"))
        a->setChecked(!table);
    m_actions->setButtonEnabled(ToolbarSlot::Events, !table);
}

} // namespace quav::commands
