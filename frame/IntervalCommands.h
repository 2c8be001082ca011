#pragma once

// The command "Edit &Sleep and Work Intervals" (menu item mnuSleepTable,
// tool strip button 11, and the schedule window's own sleep edits through
// the editors host): opens the interval tables editor on the active
// schedule window and redraws it afterwards. The editor is kept between
// openings; its close box destroys it.

#include "editors/SleepWizard.h"

#include "frame/QtEditorsHost.h"

#include <QObject>
#include <QPointer>

namespace quav {

struct AppState;
class Main;

class IntervalCommands : public QObject, public IntervalEditorWindow
{
    Q_OBJECT
public:
    IntervalCommands(AppState &app, Main &main);

    // Binds the menu item (the tool strip button triggers it) and, when a
    // host is given, the editors host's interval editor slot.
    void install(QtEditorsHost *editors);
    // IntervalEditorWindow: the schedule window's own sleep edits open it.
    void ShowSleepWizard() override { mnuSleepTable_Click(); }
    // IntervalEditorWindow: the dialog itself, over one schedule.
    IntervalEditorResult ShowIntervalEditor(Schedule &doc, const std::string &caption) override;

    void mnuSleepTable_Click();
    // The dialog of the present or last opening; nullptr before the first
    // opening and after the close box destroyed it.
    editors::SleepWizard *wizard() const { return m_wizard; }

private:
    void disableFrameCommands();
    void FixTB();

    AppState &m_app;
    Main &m_main;
    QPointer<editors::SleepWizard> m_wizard;
};

} // namespace quav
