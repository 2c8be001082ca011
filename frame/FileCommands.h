#pragma once

// The main window's file commands: Open (dialog, command line, dropped file,
// recent entry, start wizard), New (through the schedule properties dialog),
// Save, Save As, Exit and the main window's close request with the
// save-changes questions.
//
// The commands talk to the main window only through FileCommandsHost, so they
// run the same under the real main window and in tests with a small fake.
// Schedule windows are identified by their document (one quav::Schedule per
// window), never by their name: two windows may show files of the same name.

#include <string>
#include <vector>

class QWidget;

namespace quav {

struct AppState;
class Schedule;

// What the file commands need from the main window.
class FileCommandsHost
{
public:
    virtual ~FileCommandsHost() = default;

    // Documents of the open schedule windows, in the order the windows were
    // created (the order Exit asks about them).
    virtual std::vector<Schedule *> scheduleWindows() = 0;
    // Document of the active child window when that is a schedule window,
    // else nullptr.
    virtual Schedule *activeScheduleWindow() = 0;

    // Creates a schedule window without showing it yet and returns its
    // document; the caller fills FileSpec, FileName, SchedName ... first.
    virtual Schedule &createScheduleWindow() = 0;
    // Shows a window made by createScheduleWindow (its first activation then
    // sets the schedule up).
    virtual void showScheduleWindow(Schedule &doc) = 0;
    // Closes a schedule window through its own closing (which asks nothing
    // when SchChanged is false). False when the window stayed open.
    virtual bool closeScheduleWindow(Schedule &doc) = 0;

    // Parent for the modal dialogs of the commands (may be nullptr).
    virtual QWidget *dialogParent() = 0;
    // Unloads the splash window when it is showing.
    virtual void unloadSplash() = 0;
    // Brings the menus and the toolbar up to date.
    virtual void configureMenus() = 0;
    // The recent-file list changed: refresh the File menu entries.
    virtual void recentFilesChanged() = 0;
    // Writes the user settings file.
    virtual void writeUserSettings() = 0;

    // Hand-over of a command-line or dropped file to the imports: the text
    // import (PendingTextImport set) and the actigraph import
    // (PendingZolImport set). Both take AppState::PendingFile; afterwards
    // Open empties every pending mark, whatever the import did.
    virtual void runTextImport() = 0;
    virtual void runZolImport() = 0;

    // Last step of Exit: closes every remaining window and dialog and ends
    // the program.
    virtual void endProgram() = 0;
};

class FileCommands
{
public:
    FileCommands(AppState &app, FileCommandsHost &host);

    // File > Open, toolbar button 2, a recent entry, the wizard, the command
    // line or a dropped file (the last two set AppState::PendingFile first).
    void mOpen_Click();
    // File > New, toolbar button 1, the wizard.
    void mNew_Click();
    // File > Save: saves the active schedule window to its file.
    void mSave_Click();
    // File > Save As.
    void mSaveAs_Click();
    // File > Exit. Returns true when the user abandoned it (a schedule was
    // cancelled or could not be saved); the program then keeps running.
    bool mExit_Click();
    // The main window's close request; true when the close may go on.
    bool queryUnload();
    // A recent-file entry (index 0..4) was chosen.
    void mPrev_Click(int index);

    // File > Location Data: opens a location file chosen in the shared data
    // folder in the desktop's text editor (the running program keeps the
    // tables it read at start-up).
    void mLocation_Click();

    // Puts a path at the top of the recent-file list and refreshes the menu.
    void AddPrevFile(const std::string &path);

    // Number of open schedule windows whose FileName equals fileName exactly.
    int FindCopies(const std::string &fileName);

    // True while Exit is closing the program: the main window's own close
    // that this causes must not start Exit again.
    bool exiting() const { return m_exiting; }

    // Name for a copy of a file that is already open: head + "_Copy_" + n +
    // extension, n counting up from the number of windows showing the file
    // until no file or folder of that name exists. Exposed for the tests.
    static std::string CopyCandidate(const std::string &path, int openCount);

private:
    bool takePendingFile(std::string &path);
    bool askPath(std::string &path);
    void openPath(std::string path);
    bool saveChangedForExit(Schedule &doc);
    // After a save: lists the schedule's own file, when it has one.
    void listOwnFile(const Schedule &doc);

    AppState &m_app;
    FileCommandsHost &m_host;
    bool m_exiting = false;
};

} // namespace quav
