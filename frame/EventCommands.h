#pragma once

// The main window's event and AutoSleep commands: "Define E&vent",
// "Edit event properties", "Delete event", "Event Table" and
// "&Auto Sleep Options" (also the AutoSleep toolbar button). It also plugs
// the event dialog and the event table into the editors host, and keeps the
// one event table and the one AutoSleep options dialog of the run.

#include "editors/AutoSlp.h"
#include "frame/QtEditorsHost.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace quav {

struct AppState;
class EventTable;
class Main;

class EventCommands : public QObject, private AutoSlp::Windows, public EventEditorWindows
{
    Q_OBJECT

public:
    EventCommands(AppState &app, Main &main, QtEditorsHost &editors);
    ~EventCommands() override;

    void mEvent_Click();
    void mEditEventProperties_Click();
    void mDeleteEvent_Click();
    void mnuEventTable_Click();
    void mnuAutoSleep_Click();

    // The table and the options dialog, created on first use.
    EventTable &eventTable();
    AutoSlp &autoSleepOptions();

    // EventEditorWindows
    bool ShowEventForm(const std::string &caption) override;
    bool ShowEventTable() override;
    bool EventTableVisible() const override;

private:
    // AutoSlp::Windows
    Schedule *activeSchedule() override;
    std::vector<Schedule *> openSchedules() override;

    AppState &m_app;
    Main &m_main;
    QtEditorsHost &m_editors;
    QPointer<EventTable> m_table;
    QPointer<AutoSlp> m_autoSlp;
};

} // namespace quav
