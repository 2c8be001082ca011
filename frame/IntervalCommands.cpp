/*
 * Runs the interval editor on the active schedule and brings the frame up to date afterwards. The
 * menu command picks the schedule and asks the editors host for the editor; ShowIntervalEditor,
 * which the host can call, runs the modal dialog and reports whether it was cancelled and whether
 * the time base changed. The command then redraws by that result and the document's DisChanged
 * flag.
 */
#include "frame/IntervalCommands.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "core/SleepWizardStore.h"
#include "editors/SleepWizard.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav {

IntervalCommands::IntervalCommands(AppState &app, Main &main)
    : QObject(&main)
    , m_app(app)
    , m_main(main)
{}

void IntervalCommands::install(QtEditorsHost *editors)
{
    m_main.actions().bind("mnuSleepTable", [this] { mnuSleepTable_Click(); });
    if (editors)
        editors->setIntervalEditor(this);
}

void IntervalCommands::mnuSleepTable_Click()
{
    if (m_app.TimeBase == 1) {
        m_app.ui.message("Timebase must be \"Base\" or \"Zulu\" to use this function", "QUAV",
                         platform::Buttons::OK);
        return;
    }
    // The editor works on a schedule window only; asked before the
    // statistics windows are hidden, since hiding the active one activates
    // another window.
    Schedule *doc = m_main.activeScheduleWindow();
    if (!doc)
        return;
    for (QMdiSubWindow *s : m_main.mdiArea->subWindowList())
        if (s->widget() && s->widget()->objectName() == "Stats")
            s->hide();
    doc->CopyArrays();

    const std::string caption = SleepWizardStore::Caption(doc->SchedName, m_app.TimeBase);
    const IntervalEditorResult result =
        m_app.Editors ? m_app.Editors->ShowIntervalEditor(*doc, caption) : IntervalEditorResult{};
    // The time base belongs to the application, not to one schedule, so a change redraws every
    // schedule window. This document is marked once more for the check below.
    if (!result.Canceled && result.TimeBaseChanged) {
        FixTB();
        doc->DisChanged = true;
    }
    // Leaving the editor activates the schedule window again, which sets the
    // menus for it.
    m_main.ConfigureMenus();
    if (doc->DisChanged)
        doc->view().DrawSched();
}

IntervalEditorResult IntervalCommands::ShowIntervalEditor(Schedule &doc, const std::string &caption)
{
    // The pointer turns null by itself when the dialog is destroyed, so the next opening builds a
    // new one.
    if (!m_wizard)
        m_wizard = new editors::SleepWizard(m_app, &m_main);
    editors::SleepWizard *wizard = m_wizard;
    wizard->setWindowTitle(QString::fromStdString(caption));
    wizard->Form_Activate(doc);
    disableFrameCommands();
    const int shown = wizard->exec();

    IntervalEditorResult result;
    result.Canceled = shown != QDialog::Accepted;
    // Checked again because the dialog may have gone while exec ran. Once it is deleted the
    // pointer is null, and the time base counts as unchanged.
    if (m_wizard && m_wizard->closedByCloseBox())
        delete m_wizard;
    result.TimeBaseChanged = !result.Canceled && m_wizard && m_wizard->store().TimeBaseChanged();
    return result;
}

void IntervalCommands::disableFrameCommands()
{
    for (const char *name : {"mSaveAs", "mSave", "mRecalc", "mASCII", "mImport", "mPrint",
                             "mIntStats", "mnuScheduleGrid", "mnuGraphical", "mnuTabular"})
        if (QAction *a = m_main.item(name))
            a->setEnabled(false);
    if (QAction *a = m_main.item("mImportInfo"))
        a->setVisible(false);
    for (int b : {3, 13})
        if (QAction *a = m_main.button(b))
            a->setEnabled(false);
    // One schedule with one statistics window makes 2 and enables the menu; a single window leaves
    // it disabled.
    if (QAction *a = m_main.item("mWindow"))
        a->setEnabled(m_main.nSchedules() + m_main.nStatforms() >= 2);
}

void IntervalCommands::FixTB()
{
    for (Schedule *doc : m_main.scheduleWindows()) {
        doc->DisChanged = true;
        doc->view().DrawSched();
    }
}

} // namespace quav
