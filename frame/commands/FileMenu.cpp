/*
 * Builds the File menu and connects its commands to the objects that carry them out. File handling
 * goes to the main window's FileCommands, imports go to the import commands, and the mission
 * timeline is printed from the active schedule. The ASCII and current window items are only added
 * here; OutputCommands binds them under the same names.
 */
#include "frame/commands/FileMenu.h"

#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/ImportScheduleCommands.h"
#include "frame/Main.h"
#include "frame/commands/ActionRegistry.h"
#include "tables/Timeline.h"

#include <QAction>
#include <QMenu>

namespace quav::commands {

void FileMenu::install(ActionRegistry &actions)
{
    QMenu *file = actions.addMenu(nullptr, "mFile", "&File");
    actions.add(file, "mNew", "&New", QKeySequence("Ctrl+N"));
    actions.add(file, "mOpen", "&Open Schedule", QKeySequence("Ctrl+O"));
    actions.add(file, "mSave", "&Save Schedule", QKeySequence("Ctrl+S"));
    actions.add(file, "mSaveAs", "Save Schedule &As", QKeySequence("Ctrl+A"));
    actions.add(file, "mASCII", "Save ASCII File");
    QMenu *import = actions.addMenu(file, "mImport", "&Import Data");
    actions.add(import, "mnuImportZOL", "ZOL Actigraph Files (*.zol)");
    actions.add(import, "mnuImportAscii", "Text Files (*.txt; *.ebe)");
    actions.add(import, "mnuImportScheduleComponents_0", "Events");
    actions.add(import, "mnuImportScheduleComponents_1", "Work Intervals");
    actions.add(file, "mLocation", "Location Data");
    QMenu *print = actions.addMenu(file, "mPrint", "&Print");
    actions.add(print, "mnuPrintSomething_0", "&Current Window");
    actions.add(print, "mnuPrintSomething_1", "&Mission Timeline");
    actions.add(file, "mDummy1", "-");
    actions.add(file, "mExit", "E&xit");
    actions.add(file, "mDummy2", "-")->setVisible(false);
    // The five recent-file items start hidden, as does the separator above them. Names count from
    // 0 and captions from 1, so mPrev_0 shows "1" with that digit as its access key.
    for (int i = 0; i < 5; ++i)
        actions.add(file, QString("mPrev_%1").arg(i), QString("&%1").arg(i + 1))->setVisible(false);

    // The handlers keep a reference to this object, not a copy, so it must exist when install runs
    // and outlive the bound commands.
    FileCommands &files = m_main.fileCommands();
    actions.bind("mNew", [&files] { files.mNew_Click(); });
    actions.bind("mOpen", [&files] { files.mOpen_Click(); });
    actions.bind("mSave", [&files] { files.mSave_Click(); });
    actions.bind("mSaveAs", [&files] { files.mSaveAs_Click(); });
    actions.bind("mExit", [&files] { files.mExit_Click(); });
    actions.bind("mLocation", [&files] { files.mLocation_Click(); });
    for (int i = 0; i < 5; ++i)
        actions.bind(QString("mPrev_%1").arg(i), [&files, i] { files.mPrev_Click(i); });
    // The schedule is looked up at each click rather than at binding, so the active one is
    // printed, and nothing happens when there is none.
    actions.bind("mnuPrintSomething_1", [this] {
        if (Schedule *doc = m_main.activeScheduleWindow())
            PrintMissionTimeline(&m_main, *doc);
    });
    // F1 in the file chooser of an import opens the import's page.
    actions.bind("mnuImportZOL", [this] {
        // The topic is a named local so that it lasts until the import call returns; an unnamed
        // temporary would be gone before the import began.
        help::CommandTopic topic(help::ImportData);
        m_main.importCommands().mnuImportZOL_Click();
    });
    actions.bind("mnuImportAscii", [this] {
        help::CommandTopic topic(help::ImportData);
        m_main.importCommands().mnuImportAscii_Click();
    });
    // Index 0 is Events and 1 is Work Intervals, matching the numbered items added above.
    for (std::int16_t i = 0; i < 2; ++i)
        actions.bind(QString("mnuImportScheduleComponents_%1").arg(i), [this, i] {
            help::CommandTopic topic(help::ImportData);
            mnuImportScheduleComponents_Click(m_main, i);
        });
}

} // namespace quav::commands
