/*
 * Runs the file commands against a fake main window and a scripted user interface, with real
 * schedule files in a temporary folder. A test queues the answers it expects to be asked for,
 * hands over a path through the shared AppState or the scripted dialog, and calls a menu handler.
 * It then checks the fake's windows and log, the files on disk and the recent list. Answers must
 * be queued before the command, which runs to its end within the call. The AppState is shared by
 * the commands, the host and the schedules the host creates, so what one command leaves there
 * affects the next.
 */
#include "frame/FileCommands.h"

#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/PathText.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quav {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::ScriptedPlatform;

// The main window as the file commands see it: a list of schedule windows,
// the active one, and a log of what was asked of it.
class FakeHost : public FileCommandsHost
{
public:
    // The state is kept by reference and passed on to each schedule created here, so it must
    // outlive the host.
    explicit FakeHost(AppState &app) : m_app(app) {}

    // This list owns the schedules; active and shown only point into it. An entry of shown stays
    // after its window closes and may then be compared by address but not followed.
    std::vector<std::unique_ptr<Schedule>> windows;
    Schedule *active = nullptr;
    std::vector<Schedule *> shown;
    std::vector<std::string> log;

    std::vector<Schedule *> scheduleWindows() override
    {
        // The caller gets its own list of pointers, so closing a window while walking it does not
        // disturb the walk. The pointer of a closed schedule must not be used again.
        std::vector<Schedule *> out;
        for (auto &w : windows)
            out.push_back(w.get());
        return out;
    }
    Schedule *activeScheduleWindow() override { return active; }
    Schedule &createScheduleWindow() override
    {
        // The schedules are held by pointer, so references returned earlier stay valid when the
        // vector grows. A new window is neither shown nor active until showScheduleWindow is
        // called.
        windows.push_back(std::make_unique<Schedule>(m_app));
        return *windows.back();
    }
    void showScheduleWindow(Schedule &doc) override
    {
        // Showing also activates, which is why tests can take host.active as the schedule just
        // opened.
        shown.push_back(&doc);
        active = &doc;
    }
    bool closeScheduleWindow(Schedule &doc) override
    {
        // The window's own closing would ask about unsaved changes.
        EXPECT_FALSE(doc.SchChanged) << "a window closed with changes";
        // The name is logged before the erase below, which destroys doc. It is the name at the
        // time of closing, so a schedule saved under a new name is logged with that one.
        log.push_back("close " + doc.FileName);
        // Cleared before the schedule goes, or active would point at a destroyed object.
        if (active == &doc)
            active = nullptr;
        // The window is found by address, since several schedules may carry the same name. The
        // reference passed in is dead after this statement.
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [&](const auto &w) { return w.get() == &doc; }),
                      windows.end());
        return true;
    }
    QWidget *dialogParent() override { return nullptr; }
    void unloadSplash() override { log.push_back("splash"); }
    void configureMenus() override { log.push_back("menus"); }
    void recentFilesChanged() override { log.push_back("recent"); }
    void writeUserSettings() override { log.push_back("settings"); }
    // The pending path goes into the entry at the time of the call, because it is expected to be
    // empty once the command has returned.
    void runTextImport() override { log.push_back("text import " + m_app.PendingFile); }
    void runZolImport() override { log.push_back("zol import " + m_app.PendingFile); }
    // Only logged, so the test goes on after an exit and can look at what the commands left
    // behind.
    void endProgram() override { log.push_back("end"); }

    bool logged(const std::string &entry) const
    {
        // The whole entry must match; a part of it is not enough.
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

private:
    AppState &m_app;
};

// The order of the members matters: app is built on ui, host on app, and commands on both.
// Destruction runs the other way, so the schedules in host go before the state they refer to.
struct FileCommandsFixture : ::testing::Test
{
    test::TestPlatform ui;
    AppState app{ui};
    test::TempDir dir;
    FakeHost host{app};
    FileCommands commands{app, host};

    void SetUp() override { app.programFolder = dir.str(); }

    // Writes a small schedule file of the given days.
    std::string writeSchedule(const std::string &name, std::int16_t days = 2)
    {
        // The name may include a subfolder, which must already exist.
        const std::string path = dir.file(name);
        // The file is written through a platform and state of its own, so the recent list, current
        // folder and prompts under test stay untouched.
        test::TestPlatform quiet;
        AppState other(quiet);
        Schedule s(other);
        s.Header.Name = name;
        test::LayOutDays(s, days);
        s.Header.Version = -6;
        s.SetDefaultModel();
        // A file as another program would have made it: nothing to tell.
        EXPECT_TRUE(s.SaveIt(path, Schedule::SaveRequest::Unasked));
        return path;
    }

    // A changed schedule window, as if edited after opening path.
    Schedule &changedWindow(const std::string &path)
    {
        // The file is read without mOpen_Click, so the names have to be set by hand and nothing is
        // added to host.shown. The window made last is the active one.
        Schedule &doc = host.createScheduleWindow();
        EXPECT_NE(doc.ReadScheduleFile(path), 0);
        doc.FileSpec = path;
        doc.FileName = fs::path(path).filename().string();
        doc.SchedName = doc.FileName;
        doc.SchChanged = true;
        host.active = &doc;
        return doc;
    }
};

// The first open checks what the dialog is given and what a successful open leaves in the state.
// The second checks that the next dialog starts from that state.
TEST_F(FileCommandsFixture, OpenFromTheDialogMakesAWindowAndListsTheFile)
{
    const std::string path = writeSchedule("week.qsc", 3);
    app.recentFiles = RecentFiles{};
    // No folder known yet: the dialog starts in the user's home folder, not
    // in the program folder.
    app.CurrentDirectory = "";
    app.homeFolder = "/home/pilot";
    app.LastFileType = "qxm";
    // Any minute other than FirstMinute will do; it shows that opening moves the cursor back to
    // the start.
    app.CursorMinute = 9000;
    ui.expectOpenFile({path});
    commands.mOpen_Click();

    ASSERT_EQ(ui.prompts.size(), 1u);
    const platform::FileDialogRequest &request = ui.prompts[0].request;
    EXPECT_EQ(request.title, "Select schedule file to open");
    EXPECT_EQ(request.filter,
              "Schedule files (*.qsc)|*.qsc|XML Schedule files (*.qxm), *.ras)|*.qxm; *.ras");
    // The filter index counts from 1, so 2 is the XML entry. The default extension has to agree
    // with it.
    EXPECT_EQ(request.filterIndex, 2) << "an XML schedule was opened last";
    EXPECT_EQ(request.defaultExt, "qxm");
    EXPECT_EQ(request.initialDir, "/home/pilot/");

    ASSERT_EQ(host.windows.size(), 1u);
    Schedule &doc = *host.windows[0];
    EXPECT_EQ(doc.FileSpec, path);
    EXPECT_EQ(doc.FileName, "week.qsc");
    EXPECT_EQ(doc.Header.Days, 3);
    EXPECT_EQ(host.shown, std::vector<Schedule *>{&doc});
    EXPECT_EQ(app.CurrentDirectory, dir.str() + "/");
    // The type now follows the file just opened, no longer the qxm set above. This is what turns
    // the filter index from 2 to 1 in the second dialog.
    EXPECT_EQ(app.LastFileType, "qsc");
    EXPECT_EQ(app.CursorMinute, FirstMinute);
    EXPECT_FALSE(app.NewSchedule);
    EXPECT_EQ(app.recentFiles.caption(0), "&1 " + path);
    EXPECT_TRUE(host.logged("menus"));

    // The dialog offers the binary filter after a binary file.
    ui.expectFileCancel(ScriptedPlatform::Kind::OpenFile);
    commands.mOpen_Click();
    EXPECT_EQ(ui.prompts.back().request.filterIndex, 1);
    EXPECT_EQ(ui.prompts.back().request.defaultExt, "qsc");
    EXPECT_EQ(ui.prompts.back().request.initialDir, dir.str() + "/");
    EXPECT_EQ(host.windows.size(), 1u) << "a cancelled dialog opens nothing";
}

TEST_F(FileCommandsFixture, OpeningAFileThatIsAlreadyOpenOpensANumberedCopy)
{
    const std::string path = writeSchedule("week.qsc");
    const std::string original = test::readFile(path);
    const std::vector<std::string> expected = {"week.qsc", "week_Copy_1.qsc", "week_Copy_2.qsc"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Set again in every round, because the command uses up the pending path; without it the
        // next call would show the dialog.
        app.PendingOpenFile = path;
        commands.mOpen_Click();
        ASSERT_EQ(host.windows.size(), i + 1);
        EXPECT_EQ(host.windows[i]->FileName, expected[i]);
        EXPECT_EQ(host.windows[i]->FileSpec, dir.file(expected[i]));
        EXPECT_EQ(test::readFile(dir.file(expected[i])), original);
    }
    // The first window still shows the original file.
    EXPECT_EQ(host.windows[0]->FileSpec, path);
    // The count is 1 although three windows are open, because the two copies carry names of their
    // own.
    EXPECT_EQ(commands.FindCopies("week.qsc"), 1);
    EXPECT_EQ(commands.FindCopies("WEEK.qsc"), 0) << "names are compared exactly";
}

// CopyCandidate takes the path and the number to try first, then counts up until the name is free
// on disk. For a.qsc with 1, a_Copy_1.qsc exists, so the result is a_Copy_2.qsc; with 3,
// a_Copy_3.qsc is free at once. No window is needed, as the function is static and gets the number
// from its caller.
TEST_F(FileCommandsFixture, CopyCandidateSkipsNamesOnDisk)
{
    test::writeFile(dir.file("a.qsc"), "x");
    test::writeFile(dir.file("a_Copy_1.qsc"), "x");
    fs::create_directory(dir.file("b_Copy_2.qxm"));
    test::writeFile(dir.file("b.qxm"), "x");
    const struct
    {
        const char *file;
        int open;
        const char *expected;
    } cases[] = {
        {"a.qsc", 1, "a_Copy_2.qsc"},
        {"a.qsc", 3, "a_Copy_3.qsc"},
        {"b.qxm", 2, "b_Copy_3.qxm"}, // a folder of the name counts as taken
        {"c.qsc", 1, "c.qsc"},        // nothing there: the name itself
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileCommands::CopyCandidate(dir.file(c.file), c.open), dir.file(c.expected))
            << c.file;
}

TEST_F(FileCommandsFixture, HandedOverPathsGoToTheImportsOrAreOpened)
{
    writeSchedule("plain.qsc");
    fs::create_directory(dir.file("logs.txt"));
    // The folder carries ".txt" and the file itself ends in ".qsc". The case below expects a text
    // import, so the whole path decides and not just its ending.
    const std::string inTxtFolder = writeSchedule("logs.txt/inside.qsc");
    // A path handed over may be quoted, may have a stray quote at its end, and may be a bare name.
    // The expected values are full paths without quotes in each case.
    const struct
    {
        std::string pending;
        std::string logEntry; // what the host was asked to do
        std::string openedSpec;
    } cases[] = {
        {"\"plain.qsc\"\"", "", dir.file("plain.qsc")},
        {"plain.qsc", "", dir.file("plain.qsc")},
        {"\"" + dir.file("day.txt") + "\"", "text import " + dir.file("day.txt"), ""},
        {dir.file("rec.ebe"), "text import " + dir.file("rec.ebe"), ""},
        {"watch.zol", "zol import " + dir.file("watch.zol"), ""},
        {inTxtFolder, "text import " + inTxtFolder, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pending);
        // The cases share one host and one state, so whatever the case before left is cleared
        // first.
        host.windows.clear();
        host.log.clear();
        app.PendingTextImport.clear();
        app.PendingZolImport = false;
        app.PendingFile = c.pending;
        commands.mOpen_Click();
        // The fake imports only write a log entry and leave the pending values alone, so the
        // command itself must have emptied them.
        if (!c.logEntry.empty()) {
            EXPECT_TRUE(host.logged(c.logEntry));
            EXPECT_TRUE(host.windows.empty());
            // Whatever the import did, nothing stays pending, so the next
            // Open asks for a file again.
            EXPECT_TRUE(app.PendingFile.empty());
            EXPECT_TRUE(app.PendingTextImport.empty());
            EXPECT_FALSE(app.PendingZolImport);
        } else {
            ASSERT_EQ(host.windows.size(), 1u);
            EXPECT_EQ(host.windows[0]->FileSpec, c.openedSpec);
            EXPECT_TRUE(app.PendingFile.empty());
        }
    }
}

TEST_F(FileCommandsFixture, PathsThatAreNoFileAreReported)
{
    fs::create_directory(dir.file("folder.qsc"));
    test::writeFile(dir.file("photo.png"), "x");
    // recent selects how the path arrives: through PendingOpenFile, as from the recent list, or
    // through PendingFile, as handed over at the start. A folder with the right ending counts as
    // no file, while photo.png exists and is refused for its type, with another message.
    const struct
    {
        bool recent;
        std::string path;
        const char *message;
    } cases[] = {{true, dir.file("gone.qsc"), "there is no such file"},
                 {true, dir.file("folder.qsc"), "there is no such file"},
                 {false, dir.file("gone.qsc"), "there is no such file"},
                 {false, dir.file("folder.qsc"), "there is no such file"},
                 {false, dir.file("photo.png"), "is not a schedule file"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        (c.recent ? app.PendingOpenFile : app.PendingFile) = c.path;
        ui.expectMessage(c.message);
        commands.mOpen_Click();
        EXPECT_TRUE(host.windows.empty());
        EXPECT_TRUE(app.PendingOpenFile.empty());
        EXPECT_TRUE(app.PendingFile.empty());
    }
}

// A text file chosen here is not passed to the import by itself; the message points to the menu
// command for it. "week.QSC.bak" shows that a schedule ending in the middle of a name does not
// count.
TEST_F(FileCommandsFixture, AFileOfAnotherKindChosenInTheDialogIsExplained)
{
    test::writeFile(dir.file("notes.txt"), "hello world\r\nthis is notes\r\n");
    test::writeFile(dir.file("week.QSC.bak"), "x");
    for (const std::string name : {"notes.txt", "week.QSC.bak"}) {
        SCOPED_TRACE(name);
        ui.expectOpenFile({dir.file(name)});
        ui.expectMessage("\"" + dir.file(name) + "\" is not a schedule file that QUAV can open.");
        commands.mOpen_Click();
        EXPECT_NE(ui.prompts.back().text.find("File > Import Data"), std::string::npos);
        EXPECT_TRUE(host.windows.empty());
        // Each round adds two prompts, the dialog and the message, so the total is 2 and then 4.
        // An odd number would mean that the dialog had come up again.
        EXPECT_EQ(ui.prompts.size() % 2, 0u) << "the dialog is not shown again";
    }
}

TEST_F(FileCommandsFixture, RecentEntryReopensTheSameSchedule)
{
    const std::string path = writeSchedule("roster.qsc", 4);
    app.recentFiles = RecentFiles{};
    // The entry added last comes first, so roster.qsc is entry 0 and other.qsc entry 1. The latter
    // is never written, which does not matter because it is not chosen.
    app.recentFiles.AddPrevFile(dir.file("other.qsc"));
    app.recentFiles.AddPrevFile(path);
    commands.mPrev_Click(0);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.windows[0]->Header.Days, 4);
    EXPECT_EQ(host.windows[0]->FileSpec, path);
    EXPECT_TRUE(ui.prompts.empty());
    commands.mPrev_Click(3); // not in use: nothing happens
    EXPECT_EQ(host.windows.size(), 1u);
}

// The extension is not counted: 50 letters plus ".qsc" open, and one letter more is refused. The
// refusal must also clear the pending path, or the next Open would try the same file again.
TEST_F(FileCommandsFixture, TitleLongerThan50CharactersIsNotOpened)
{
    const std::string fifty(50, 'n');
    const std::string p50 = writeSchedule(fifty + ".qsc");
    const std::string p51 = writeSchedule(fifty + "m.qsc");
    app.PendingOpenFile = p50;
    commands.mOpen_Click();
    EXPECT_EQ(host.windows.size(), 1u);
    app.PendingOpenFile = p51;
    ui.expectMessage("File name too long\n" + p51);
    commands.mOpen_Click();
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(app.PendingOpenFile.empty());
}

// The title's 50 characters are counted as the program counts characters
// everywhere: composed, one for each letter whatever its bytes, one for
// each byte of a name in an 8-bit code page.
TEST_F(FileCommandsFixture, TitlesAreCountedInCharactersWhenOpened)
{
    const auto times = [](const std::string &text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    // One character of four bytes. With 25 of them and 25 letters a title has 125 bytes and 75
    // UTF-16 units but 50 characters, so only a count of characters lets it open.
    const std::string rocket = "\xF0\x9F\x9A\x80";
    const struct
    {
        const char *what;
        std::string title;
        bool opens;
    } cases[] = {
        {"50 e acute", times("\xC3\xA9", 50), true},
        {"51 e acute", times("\xC3\xA9", 51), false},
        {"50 Cyrillic", times("\xD0\x96", 50), true},
        {"25 rockets and 25 letters", times(rocket, 25) + times("a", 25), true},
        {"50 letters with separate accents", times("e\xCC\x81", 50), true},
        {"51 letters with separate accents", times("e\xCC\x81", 51), false},
        {"50 bytes of the 8-bit code page", times("\xE9", 50), true},
        {"51 bytes of the 8-bit code page", times("\xE9", 51), false},
    };
    // An accent written separately follows its "e" as a code point of its own, so 50 such letters
    // are 100 code points and still 50 characters. The pairs of 50 and 51 check both sides of the
    // limit.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        host.windows.clear();
        const std::string path = writeSchedule(c.title + ".qsc");
        app.PendingOpenFile = path;
        if (!c.opens)
            ui.expectMessage("File name too long\n" + PathText(path));
        commands.mOpen_Click();
        EXPECT_EQ(host.windows.size(), c.opens ? 1u : 0u);
        EXPECT_TRUE(ui.allAnswered());
    }
}

// Opened while a window shows it, a file is copied to a name with a number;
// when that name is too long for a schedule the copy is not made.
TEST_F(FileCommandsFixture, ACopyWhoseTitleIsTooLongIsNotMade)
{
    // The title of 45 letters opens, but "_Copy_1" adds 7 and makes 52, which is over the limit of
    // 50.
    const std::string title(45, 'n');
    const std::string path = writeSchedule(title + ".qsc");
    app.PendingOpenFile = path;
    commands.mOpen_Click();
    ASSERT_EQ(host.windows.size(), 1u);
    const std::string copy = dir.file(title + "_Copy_1.qsc");
    ui.expectMessage("File name too long\n" + copy);
    app.PendingOpenFile = path;
    commands.mOpen_Click();
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_EQ(host.windows.size(), 1u);
    // The title has to be checked before the file is copied, or cleaned up after; either way no
    // file may remain.
    EXPECT_FALSE(fs::exists(copy)) << "the copy was left behind";
    EXPECT_TRUE(app.PendingOpenFile.empty());
}

// A file the program wrote, it opens: the schedule a text import saved
// beside a recording of 30 Cyrillic letters (60 bytes), and one saved as
// 40 "é".
TEST_F(FileCommandsFixture, FilesThisProgramWroteOpenAgain)
{
    // The import's place and the daylight it works out.
    app.programFolder = ProgramFolder();
    app.ImportSmooth = false;
    app.ImportLocation.Lat = 51.48;
    app.ImportLocation.Lon = -0.01;
    // Six letters in 12 bytes. Five times this gives 30 letters in 60 bytes, which a count of
    // bytes would refuse as longer than 50.
    const std::string moskva = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"; // Москва
    std::string thirty;
    for (int i = 0; i < 5; ++i)
        thirty += moskva;
    const std::string recording = dir.file(thirty + ".txt");
    test::writeFile(recording, "03/01/2004,06:00:00,60\r\nHEADER\r\n1\r\n1\r\n");
    {
        Schedule &imported = host.createScheduleWindow();
        ASSERT_TRUE(imported.ImportASCII(recording));
        EXPECT_EQ(imported.SchedName, thirty);
        // The fake's close reports a failure for a schedule with changes, so the mark is taken off
        // first. The reference is not used after the next line, which destroys the schedule.
        imported.SchChanged = false;
        host.closeScheduleWindow(imported);
    }
    const std::string qsc = dir.file(thirty + ".qsc");
    ASSERT_TRUE(fs::exists(qsc));
    app.PendingOpenFile = qsc;
    commands.mOpen_Click();
    ASSERT_EQ(host.windows.size(), 1u) << "the imported schedule did not open";
    EXPECT_EQ(host.windows[0]->SchedName, thirty + ".qsc");

    // The 40 letters take 80 bytes. With "_Copy_1" the title has 47 characters and still fits.
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "\xC3\xA9";
    for (const char *ext : {".qsc", ".qxm"}) {
        SCOPED_TRACE(ext);
        Schedule &doc = *host.windows[0];
        // Opening the copy makes it active and closing it leaves no active window, so the first
        // schedule is made active again for the Save As of the next round.
        host.active = &doc;
        const std::string saved = dir.file(forty + ext);
        ui.expectSaveFile(saved);
        commands.mSaveAs_Click();
        ASSERT_TRUE(fs::exists(saved));
        EXPECT_EQ(doc.SchedName, forty + ext);
        // Opened again beside it: a copy, "..._Copy_1", also within 50.
        app.PendingOpenFile = saved;
        commands.mOpen_Click();
        ASSERT_EQ(host.windows.size(), 2u) << "the saved schedule did not open";
        EXPECT_EQ(host.windows[1]->FileSpec, dir.file(forty + "_Copy_1" + ext));
        host.windows[1]->SchChanged = false;
        host.closeScheduleWindow(*host.windows[1]);
    }
    EXPECT_TRUE(ui.allAnswered());
}

// Names an older system wrote in its 8-bit code page: the folder "café"
// and the file "résumé.qsc", both in bytes of code page 1252. The file
// opens by its bytes; the schedule is named in text; Save writes the same
// file.
TEST_F(FileCommandsFixture, AFileNamedInAnEightBitCodePageOpensAndSavesItself)
{
    fs::create_directory(dir.file("caf\xE9"));
    const std::string path = writeSchedule("caf\xE9/r\xE9sum\xE9.qsc");
    app.PendingOpenFile = path;
    commands.mOpen_Click();
    ASSERT_EQ(host.windows.size(), 1u);
    Schedule &doc = *host.windows[0];
    EXPECT_EQ(doc.FileSpec, path);
    // FileName is part of the path and keeps the byte E9; the header name and SchedName are for
    // display and hold UTF-8. If the two were mixed up, Save would look for another file.
    EXPECT_EQ(doc.FileName, "r\xE9sum\xE9.qsc") << "the file's own name";
    EXPECT_EQ(doc.Header.Name.text(), "r\xC3\xA9sum\xC3\xA9.qsc");
    EXPECT_EQ(doc.SchedName, "r\xC3\xA9sum\xC3\xA9.qsc");
    EXPECT_EQ(app.CurrentDirectory, dir.file("caf\xE9") + "/");

    doc.SchChanged = true;
    commands.mSave_Click();
    EXPECT_FALSE(doc.SchChanged);
    EXPECT_EQ(doc.FileSpec, path);
    // Counts the entries of the folder. A Save that used the display name would have made a second
    // file next to the first.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("caf\xE9")), fs::directory_iterator()),
              1)
        << "Save made another file";

    // Its messages name it in text.
    ui.expectMessage("Cannot open \"" + dir.str() + "/caf\xC3\xA9/gone.qsc\"");
    app.PendingOpenFile = dir.file("caf\xE9/gone.qsc");
    commands.mOpen_Click();
    EXPECT_TRUE(ui.allAnswered());
}

// The four windows cover the four outcomes: saved and closed, kept by Cancel, closed unsaved, and
// unchanged. The last is asked nothing and stays open, because the exit was abandoned.
TEST_F(FileCommandsFixture, ExitAsksEachChangedScheduleAndKeepsTheCancelledOne)
{
    Schedule &first = changedWindow(writeSchedule("first.qsc"));
    Schedule &second = changedWindow(writeSchedule("second.qsc"));
    changedWindow(writeSchedule("third.qsc"));
    Schedule &unchanged = changedWindow(writeSchedule("calm.qsc"));
    unchanged.SchChanged = false;
    const std::string savedAs = dir.file("first saved.qsc");

    ui.expectMessage("Schedule \"" + first.FileSpec + "\" has changed.  Do you want to save it",
                     Answer::Yes);
    // Yes at exit opens the Save As dialog even for a schedule that already has a file.
    ui.expectSaveFile(savedAs);
    ui.expectMessage("second.qsc", Answer::Cancel);
    ui.expectMessage("third.qsc", Answer::No);
    EXPECT_TRUE(commands.mExit_Click()) << "the program keeps running";

    // The settings come first, before any question, so they are written even when the exit is then
    // cancelled.
    EXPECT_EQ(host.log.front(), "settings");
    EXPECT_TRUE(fs::exists(savedAs));
    // The log shows the new name, so the schedule had taken it over from the save before its
    // window closed.
    EXPECT_TRUE(host.logged("close first saved.qsc"));
    EXPECT_TRUE(host.logged("close third.qsc"));
    EXPECT_FALSE(host.logged("end"));
    ASSERT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(host.windows[0].get(), &second);
    EXPECT_TRUE(second.SchChanged);
    EXPECT_EQ(host.windows[1].get(), &unchanged);
}

TEST_F(FileCommandsFixture, ExitKeepsAScheduleWhoseSaveFailed)
{
    Schedule &doc = changedWindow(writeSchedule("precious.qsc"));
    ui.expectMessage("precious.qsc", Answer::Yes);
    // The folder does not exist, so the write fails and the error message follows the dialog.
    ui.expectSaveFile(dir.file("no such folder/precious.qsc"));
    ui.expectMessage("SaveIt error");
    EXPECT_TRUE(commands.mExit_Click());
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(doc.SchChanged);
    EXPECT_FALSE(host.logged("end"));

    // Yes with the Save As dialog cancelled keeps it too.
    ui.expectMessage("precious.qsc", Answer::Yes);
    ui.expectFileCancel(ScriptedPlatform::Kind::SaveFile);
    // queryUnload answers the opposite way to mExit_Click: false here means that the main window
    // may not close, while true from mExit_Click means that the program goes on.
    EXPECT_FALSE(commands.queryUnload()) << "the main window must stay open";
    EXPECT_EQ(host.windows.size(), 1u);
}

TEST_F(FileCommandsFixture, ExitEndsTheProgramWhenEveryScheduleIsSettled)
{
    changedWindow(writeSchedule("a.qsc"));
    changedWindow(writeSchedule("b.qsc"));
    // Kept to show that No leaves the file on disk as it was.
    const std::string before = test::readFile(dir.file("a.qsc"));
    ui.expectMessage("a.qsc", Answer::No);
    ui.expectMessage("b.qsc", Answer::No);
    EXPECT_TRUE(commands.queryUnload());
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(host.log.back(), "end");
    EXPECT_EQ(test::readFile(dir.file("a.qsc")), before);
    // The main window's own close that ending causes asks nothing again.
    EXPECT_TRUE(commands.exiting());
    // No answers are scripted for this call. Once exiting() is true, queryUnload must agree
    // without asking.
    EXPECT_TRUE(commands.queryUnload());
}

TEST_F(FileCommandsFixture, NewThenCancelLeavesNoTrace)
{
    changedWindow(writeSchedule("kept.qsc"));
    const std::size_t before = host.windows.size();
    // Queued first, as mNew_Click does not return while its dialog is open.
    test::answerModal("cmdSchedCancel");
    commands.mNew_Click();
    EXPECT_FALSE(app.NewSchedule);
    EXPECT_EQ(host.windows.size(), before);
    // changedWindow does not show its window, so an entry here could only come from the cancelled
    // New.
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(FileCommandsFixture, NewProposesTheNextScheduleNumberAndMakesAWindow)
{
    // With these four windows open the proposal is schedule4, so the number is not simply one more
    // than the highest in use, which would give schedule3.
    for (const char *name : {"schedule1", "schedule2", "", "Night"}) {
        Schedule &doc = host.createScheduleWindow();
        doc.SchedName = name;
    }
    app.DefaultLocation.Lat = 40;
    app.DefaultLocation.Lon = -75;
    test::answerModal("cmdSchedOK", {{"SchedDesc", "crew B"}});
    commands.mNew_Click();
    EXPECT_EQ(app.EditHeader.Name.text(), "schedule4");
    EXPECT_EQ(app.EditHeader.Description.text(), "crew B");
    EXPECT_EQ(app.EditHeader.Days, 7);
    EXPECT_EQ(app.EditHeader.Version, 6);
    EXPECT_DOUBLE_EQ(app.EditHeader.Lat, 40);
    EXPECT_GT(app.EditHeader.StartDate, DateSerial(2020, 1, 1));
    // A date is a count of days with the time of day as its fraction. A whole number means that
    // the schedule starts at midnight.
    EXPECT_DOUBLE_EQ(app.EditHeader.StartDate, VbInt(app.EditHeader.StartDate));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0]->SchedName, "schedule4");
    EXPECT_TRUE(host.shown[0]->SchChanged);
    EXPECT_TRUE(app.NewSchedule);
}

TEST_F(FileCommandsFixture, SaveWritesBesideTheWindowsOwnFileOrAsksForANewName)
{
    const std::string path = writeSchedule("week.qsc");
    app.PendingOpenFile = path;
    commands.mOpen_Click();
    Schedule &doc = *host.active;
    // Another folder became current meanwhile.
    app.CurrentDirectory = "/elsewhere/";
    doc.SchChanged = true;
    commands.mSave_Click();
    EXPECT_FALSE(doc.SchChanged);
    EXPECT_EQ(doc.FileSpec, path);
    EXPECT_EQ(app.recentFiles.caption(0), "&1 " + path);

    // A window whose name is no schedule file name saves under it + ".qsc".
    doc.FileName = "import.txt";
    commands.mSave_Click();
    EXPECT_TRUE(fs::exists(dir.file("import.txt.qsc")));
    EXPECT_EQ(doc.FileSpec, dir.file("import.txt.qsc"));

    // A new schedule that was never saved carries only a proposed path,
    // which may be another schedule's file: Save asks for the name.
    doc.FileName = path;
    doc.FileSpec = path;
    doc.SchChanged = true;
    const std::string before = test::readFile(path);
    ui.expectFileCancel(ScriptedPlatform::Kind::SaveFile);
    commands.mSave_Click();
    EXPECT_TRUE(doc.SchChanged);
    EXPECT_EQ(test::readFile(path), before);
    // The proposed path is not this schedule's file: the list stays.
    EXPECT_EQ(app.recentFiles.caption(0), "&1 " + dir.file("import.txt.qsc"));
}

// Every way a schedule is saved under a name the planner types, names with
// periods among them, writes the file the name and its type give; Recent
// Files then lists the file written, and never a path no file was written
// to (the file a new schedule proposes, the folder and name a rename keeps
// it under, a details text). A Save As cancelled brings the file a schedule
// was opened from to the top.
TEST_F(FileCommandsFixture, RecentFilesListTheFileWrittenAndNoOther)
{
    // Made tells how the schedule came into the window: by File > New, from a file, or from a file
    // and then renamed in its properties.
    enum class Made { New, Opened, Renamed };
    enum class Command { Save, SaveAs, Exit };
    // The type is the index of the filter chosen in the dialog: in these cases 1 gives .qsc, 2
    // gives .qxm and 4 gives the details text. Names such as "v1.2 crew" must get the ending
    // added, as the part after their period is not an extension.
    const struct
    {
        const char *what;
        Made made;
        const char *name; // of the new or the renamed schedule
        Command command;
        const char *typed; // in the dialog; nullptr: cancelled
        int type;
        const char *written; // nullptr: nothing
        const char *listed;  // the first entry of the list; nullptr: none
    } cases[] = {
        {"new, Save, v1.2 crew", Made::New, "v1.2 crew", Command::Save, "v1.2 crew", 1,
         "v1.2 crew.qsc", "v1.2 crew.qsc"},
        {"new, Save cancelled", Made::New, "v1.2 crew", Command::Save, nullptr, 1, nullptr,
         nullptr},
        {"new, Save As cancelled", Made::New, "v1.2 crew", Command::SaveAs, nullptr, 1, nullptr,
         nullptr},
        {"new, Exit, Yes, Day trip No. 2", Made::New, "Day trip No. 2", Command::Exit,
         "Day trip No. 2", 1, "Day trip No. 2.qsc", "Day trip No. 2.qsc"},
        {"renamed, Save As, St. Louis trip", Made::Renamed, "St. Louis trip", Command::SaveAs,
         "St. Louis trip", 1, "St. Louis trip.qsc", "St. Louis trip.qsc"},
        {"renamed, Save As, Dr. No as XML", Made::Renamed, "Dr. No", Command::SaveAs, "Dr. No", 2,
         "Dr. No.qxm", "Dr. No.qxm"},
        {"renamed, Save As cancelled", Made::Renamed, "St. Louis trip", Command::SaveAs, nullptr, 1,
         nullptr, "other.qsc"},
        {"opened, Save As cancelled", Made::Opened, nullptr, Command::SaveAs, nullptr, 1, nullptr,
         "week.qsc"},
        {"opened, details text", Made::Opened, nullptr, Command::SaveAs, "St. Louis trip", 4,
         "St. Louis trip.txt", "other.qsc"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder of its own, so that the files it wrote can be counted.
        const std::string folder = dir.file("case" + std::to_string(++n)) + "/";
        fs::create_directory(folder);
        app.recentFiles = RecentFiles{};
        Schedule *doc = nullptr;
        if (c.made == Made::New) {
            doc = &host.createScheduleWindow();
            test::LayOutDays(*doc, 2);
            doc->Header.Name = c.name;
            doc->Header.Version = -6;
            doc->SetDefaultModel();
            // What File > New leaves: a proposed path, named in full.
            doc->FileSpec = folder + c.name + ".qsc";
            doc->FileName = doc->FileSpec;
            doc->SchChanged = true;
            host.active = doc;
        } else {
            // week.qsc opened, then other.qsc: week's is not the first entry.
            app.PendingOpenFile = writeSchedule("case" + std::to_string(n) + "/week.qsc");
            commands.mOpen_Click();
            doc = host.active;
            app.PendingOpenFile = writeSchedule("case" + std::to_string(n) + "/other.qsc");
            commands.mOpen_Click();
            // other.qsc was opened last and heads the list, while week.qsc is the schedule the
            // command acts on. Only so can the test see whether a command moved week.qsc to the
            // top.
            host.active = doc;
            if (c.made == Made::Renamed) {
                // This takes the place of the properties dialog: the header is loaded into the
                // edit copy, changed there and then applied. Applying it leaves the schedule at
                // its folder plus the bare name, with no extension.
                doc->GetProperties();
                app.EditHeader.Name = c.name;
                app.SchedProperties.cDST = app.SchedProperties.chkDST;
                doc->CheckHeaderChanges();
                ASSERT_EQ(doc->FileSpec, folder + c.name);
            }
            doc->SchChanged = true;
        }
        const int beeps = ui.beeps;
        if (c.command == Command::Exit)
            ui.expectMessage("has changed", Answer::Yes);
        if (c.typed)
            ui.expectSaveFile(folder + c.typed, c.type);
        else
            ui.expectFileCancel(ScriptedPlatform::Kind::SaveFile);
        switch (c.command) {
        case Command::Save:
            commands.mSave_Click();
            break;
        case Command::SaveAs:
            commands.mSaveAs_Click();
            break;
        case Command::Exit:
            // False means that the program ends. The window is closed by then, so doc must not be
            // used after this switch.
            EXPECT_FALSE(commands.mExit_Click()) << "Exit was abandoned";
            break;
        }
        EXPECT_TRUE(ui.allAnswered());
        EXPECT_EQ(ui.beeps, beeps);
        if (c.written)
            EXPECT_TRUE(fs::is_regular_file(folder + c.written)) << "nothing written";
        // Counts what the command wrote, leaving out the two files made for the case. A second
        // file, such as one named by cutting the title at its period, would show up here.
        std::size_t files = 0;
        for (const auto &entry : fs::directory_iterator(folder))
            files +=
                entry.path().filename() != "week.qsc" && entry.path().filename() != "other.qsc";
        EXPECT_EQ(files, c.written ? 1u : 0u) << "a file beside it";
        EXPECT_EQ(app.recentFiles.path(0), c.listed ? folder + c.listed : std::string());
        // Entries further down the list must also name files that exist, not just the first one.
        for (int i = 0; i < RecentFiles::Count; ++i)
            if (app.recentFiles.inUse(i))
                EXPECT_TRUE(fs::is_regular_file(app.recentFiles.path(i)))
                    << app.recentFiles.path(i);

        for (auto &w : host.windows)
            w->SchChanged = false;
        // Closing erases the entry from this very vector, so the loop takes the front one each
        // time instead of iterating over it.
        while (!host.windows.empty())
            host.closeScheduleWindow(*host.windows.front());
    }
}

// A schedule opened from one folder, its properties confirmed after a
// schedule of another folder was opened: it stays in its own folder, and
// Save writes its file there.
TEST_F(FileCommandsFixture, ConfirmedPropertiesKeepTheScheduleInItsOwnFolder)
{
    fs::create_directories(dir.file("x"));
    fs::create_directories(dir.file("y"));
    const std::string a = writeSchedule("x/A.qsc");
    const std::string b = writeSchedule("y/B.qsc");
    app.PendingOpenFile = a;
    commands.mOpen_Click();
    Schedule &docA = *host.active;
    app.PendingOpenFile = b;
    commands.mOpen_Click();
    // The test means something only if the current folder is now the other schedule's; otherwise a
    // Save into the current folder would go unnoticed.
    ASSERT_EQ(app.CurrentDirectory, dir.file("y") + "/");

    // The first round confirms the name as it was and the second changes it. Both leave a path
    // without extension, and in both Save must write to A.qsc again: a new name in the properties
    // does not make a new file.
    for (const char *name : {"A", "Night"}) {
        SCOPED_TRACE(name);
        host.active = &docA;
        docA.GetProperties();
        app.EditHeader.Name = name;
        app.EditHeader.Description = std::string("Changed for ") + name;
        app.SchedProperties.cDST = app.SchedProperties.chkDST;
        docA.CheckHeaderChanges();
        EXPECT_EQ(docA.FileSpec, dir.file("x/") + name);
        EXPECT_TRUE(docA.SchChanged);
        commands.mSave_Click();
        EXPECT_FALSE(docA.SchChanged);
        EXPECT_EQ(docA.FileSpec, a);
        // The description is searched for in the file's bytes, which proves that this round's Save
        // wrote the file and did not merely clear the mark.
        EXPECT_NE(test::readFile(a).find(std::string("Changed for ") + name), std::string::npos);
        for (const char *file : {"A.qsc", "Night.qsc", "A", "Night"})
            EXPECT_FALSE(fs::exists(dir.file("y/") + file)) << file << " in the other folder";
    }
}

// With no active window there is nothing to save, so the commands must return without a prompt or
// a request to the host.
TEST_F(FileCommandsFixture, CommandsWithoutAScheduleWindowDoNothing)
{
    commands.mSave_Click();
    commands.mSaveAs_Click();
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_TRUE(host.log.empty());
}

} // namespace
} // namespace quav

namespace quav {
namespace {

TEST_F(FileCommandsFixture, LocationDataOpensTheChosenFileInTheTextEditor)
{
    // The file is not created, since the scripted platform only records the path it is asked to
    // edit.
    const std::string file = dir.file("cities.txt");
    ui.expectOpenFile({file});
    commands.mLocation_Click();
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].request.title, "Select location file to open");
    EXPECT_EQ(ui.prompts[0].request.filter, "Location files (*.txt)|*.txt");
    EXPECT_EQ(ui.editedFiles, std::vector<std::string>{file});

    ui.expectFileCancel(ScriptedPlatform::Kind::OpenFile);
    commands.mLocation_Click();
    // Still the one entry from above: a cancelled dialog must not start the editor.
    EXPECT_EQ(ui.editedFiles.size(), 1u);
}

} // namespace
} // namespace quav

namespace quav {
namespace {

TEST_F(FileCommandsFixture, AFileTheReaderRefusesLeavesNoWindow)
{
    const std::string path = dir.file("broken.qsc");
    // The ending is right, so the file passes the check of its type and fails only when the reader
    // meets its 40 bytes of value 1.
    test::writeFile(path, std::string(40, '\x01'));
    app.PendingOpenFile = path;
    ui.expectMessage("Error reading file " + path);
    commands.mOpen_Click();
    EXPECT_TRUE(host.windows.empty());
    EXPECT_TRUE(host.shown.empty());
    // The window is created before the file is read, so a refused file has to close it again. It
    // was not shown in between, as host.shown is empty.
    EXPECT_TRUE(host.logged("close broken.qsc"));
    EXPECT_TRUE(app.PendingOpenFile.empty());
}

} // namespace
} // namespace quav
