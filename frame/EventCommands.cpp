/*
 * Carries out the event commands of the main window, mostly on the active schedule window, and
 * opens the event form and event table for the editors host. The constructor binds the commands
 * and registers this object with the host; the destructor withdraws that registration. The event
 * table and the automatic sleep dialog are created when first needed and then reused, so anything
 * that depends on the current schedule must be set at each showing.
 */
#include "frame/EventCommands.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "editors/EventForm.h"
#include "editors/EventTable.h"
#include "frame/KeysToChild.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav {

EventCommands::EventCommands(AppState &app, Main &main, QtEditorsHost &editors)
    : m_app(app)
    , m_main(main)
    , m_editors(editors)
{
    // The bound function holds `this`, so this object must be alive whenever one of these commands
    // is triggered.
    auto bind = [this](const char *name, void (EventCommands::*handler)()) {
        m_main.actions().bind(name, [this, handler] { (this->*handler)(); });
    };
    bind("mEvent", &EventCommands::mEvent_Click);
    bind("mEditEventProperties", &EventCommands::mEditEventProperties_Click);
    bind("mDeleteEvent", &EventCommands::mDeleteEvent_Click);
    bind("mnuEventTable", &EventCommands::mnuEventTable_Click);
    bind("mnuAutoSleep", &EventCommands::mnuAutoSleep_Click);
    m_editors.setEventEditors(this);
}

EventCommands::~EventCommands()
{
    // Leaves the host without a pointer to a destroyed object.
    m_editors.setEventEditors(nullptr);
}

// A visible event table becomes the form's parent, so that the form opens over it, and passes on
// its display number. Otherwise the main window is the parent and the display is -1.
bool EventCommands::ShowEventForm(const std::string &caption)
{
    const int display = m_table && m_table->isVisible() ? m_table->display() : -1;
    QWidget *parent = m_table && m_table->isVisible() ? static_cast<QWidget *>(m_table.data())
                                                      : static_cast<QWidget *>(&m_main);
    return EventForm::showModal(m_app, caption, display, parent);
}

bool EventCommands::ShowEventTable()
{
    EventTable &table = eventTable();
    const Schedule *doc = m_main.activeScheduleWindow();
    // Set at each showing because the table is reused: it would otherwise keep the file of an
    // earlier schedule. With no active schedule it is empty.
    table.FileSpec = doc ? doc->FileSpec : std::string();
    return table.showModal();
}

bool EventCommands::EventTableVisible() const
{
    return m_table && m_table->isVisible();
}

EventTable &EventCommands::eventTable()
{
    if (!m_table)
        m_table = new EventTable(m_app, &m_main);
    return *m_table;
}

AutoSlp &EventCommands::autoSleepOptions()
{
    if (!m_autoSlp)
        m_autoSlp = new AutoSlp(m_app, *this, &m_main);
    return *m_autoSlp;
}

void EventCommands::mEvent_Click()
{
    if (Schedule *doc = m_main.activeScheduleWindow())
        doc->MakeEvent();
}

// Schedule windows and their panels are found by the object names "Schedule" and
// "EventProperties"; renaming either would leave the panels open without any error. The panels are
// hidden even when no schedule window is active.
void EventCommands::mEditEventProperties_Click()
{
    // The event panels of all schedule windows give way to the dialog.
    for (QMdiSubWindow *sub : m_main.mdiArea->subWindowList())
        if (QWidget *w = sub->widget())
            if (w->objectName() == "Schedule")
                if (QWidget *panel = w->findChild<QWidget *>("EventProperties"))
                    panel->hide();
    if (Schedule *doc = m_main.activeScheduleWindow())
        doc->EditEvent(doc->EventNumber);
}

void EventCommands::mDeleteEvent_Click()
{
    if (Schedule *doc = m_main.activeScheduleWindow())
        doc->DeleteEvent(doc->EventNumber);
}

void EventCommands::mnuEventTable_Click()
{
    Schedule *doc = m_main.activeScheduleWindow();
    if (!doc)
        return;
    doc->ShowEventTable();
    // The active child is looked up again once the table call has returned, and there may be none.
    if (QWidget *w = m_main.activeChild())
        KeysToChild(*w);
}

void EventCommands::mnuAutoSleep_Click()
{
    // Needs no active schedule window, unlike the event table command.
    autoSleepOptions().exec();
}

Schedule *EventCommands::activeSchedule()
{
    return m_main.activeScheduleWindow();
}

std::vector<Schedule *> EventCommands::openSchedules()
{
    return m_main.scheduleWindows();
}

} // namespace quav
