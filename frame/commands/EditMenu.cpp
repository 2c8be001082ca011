/*
 * Builds the Edit menu and runs its program configuration commands. Choosing the configuration
 * command asks for the administrator password and then pops up the options menu at the mouse; a
 * choice there checks that item, stores its index in the application state and loads the
 * configuration. The check marks live in the registry's items, which the methods find by name
 * through the pointer install keeps, so install has to run first.
 */
#include "frame/commands/EditMenu.h"

#include "core/AppState.h"
#include "core/StandardConfigs.h"
#include "frame/Main.h"
#include "frame/Splash.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace quav::commands {

void EditMenu::install(ActionRegistry &actions)
{
    m_actions = &actions;
    QMenu *edit = actions.addMenu(nullptr, "mEdit", "&Edit");
    actions.add(edit, "mCopy", "&Copy")->setEnabled(false);
    QAction *undo = actions.add(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+U"));
    undo->setVisible(false);
    undo->setEnabled(false);
    actions.add(edit, "mnuRefresh", "&Refresh")->setEnabled(false);
    actions.add(edit, "mEditSchedProperties", "Edit/&View Schedule Properties")->setEnabled(false);
    actions.add(edit, "mnuScheduleGrid", "&Schedule Grid")->setEnabled(false);
    actions.add(edit, "mnuSleepTable", "Edit &Sleep and Work Intervals")->setEnabled(false);
    QMenu *events = actions.addMenu(edit, "mEvents", "&Events");
    actions.add(events, "mnuEventTable", "Event Table");
    actions.add(events, "mEvent", "Define E&vent")->setEnabled(false);
    QMenu *modify = actions.addMenu(events, "mModifyEvent", "ModifyEvent");
    // Disabling the submenu's own action closes both of its items at once, so they need no
    // disabling of their own.
    modify->menuAction()->setEnabled(false);
    actions.add(modify, "mEditEventProperties", "Edit event properties");
    actions.add(modify, "mDeleteEvent", "Delete event");
    actions.add(edit, "mnuDeleteSleep", "Delete Sleep Interval")->setVisible(false);
    actions.add(edit, "mnuChangeSleep", "Change Sleep Environment")->setVisible(false);
    QAction *delWork = actions.add(edit, "mnuDeleteWork", "Delete Work Interval");
    delWork->setVisible(false);
    delWork->setEnabled(false);
    actions.add(edit, "mnuConfigure", "&Program Configuration")->setVisible(false);
    QMenu *options = actions.addMenu(edit, "mnuConfigOptions", "Options");
    // Hiding this action only keeps the submenu out of the Edit menu; mnuConfigure_Click can still
    // pop the menu up by its name.
    options->menuAction()->setVisible(false);
    for (int i = 0; i < StandardConfigCount; ++i)
        actions.add(options, QString("mnuConfig_%1").arg(i), QString())->setCheckable(true);

    actions.bind("mnuConfigure", [this] { mnuConfigure_Click(); });
    for (int i = 0; i < StandardConfigCount; ++i)
        actions.bind(QString("mnuConfig_%1").arg(i), [this, i] { mnuConfig_Click(i); });
}

void EditMenu::mnuConfig_Click(int index)
{
    if (index < 0 || index >= StandardConfigCount)
        return;
    // The items share no exclusive group, so each mark is set here: index 2 checks mnuConfig_2 and
    // clears the others. Choosing the checked item again leaves it checked.
    for (int i = 0; i < StandardConfigCount; ++i)
        if (QAction *a = m_actions->item(QString("mnuConfig_%1").arg(i)))
            a->setChecked(i == index);
    // LoadCCF is passed no index, so the choice is stored before the call.
    m_main.app().ConfigIndex = static_cast<std::int16_t>(index);
    m_main.LoadCCF();
    if (Splash *splash = m_main.splash(); splash && splash->isVisible())
        splash->Form_Activate();
}

void EditMenu::mnuConfigure_Click()
{
    // With no password callback set, the answer counts as a refusal and the menu stays closed.
    const bool pass = m_main.askAdminPassword ? m_main.askAdminPassword() : false;
    if (pass)
        if (QMenu *m = m_actions->menu("mnuConfigOptions"))
            m->popup(QCursor::pos());
}

int EditMenu::checkedConfig() const
{
    // install checks none of these items, so the result is -1 until one is checked; the lowest
    // index wins.
    for (int i = 0; i < StandardConfigCount; ++i)
        if (QAction *a = m_actions->item(QString("mnuConfig_%1").arg(i)); a && a->isChecked())
            return i;
    return -1;
}

} // namespace quav::commands
