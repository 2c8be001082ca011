// The two recording import commands: where the files come from, the options
// asked once, one window per file with only the last shown, a batch that
// goes on past a bad file, and the import options dialog over its store.

#include "frame/ImportCommands.h"
#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/EpochImport.h"
#include "files/ImportOptionsStore.h"
#include "frame/FileCommands.h"
#include "frame/Import.h"
#include "support/core/TestPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>

using namespace quav;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

struct Host : FileCommandsHost
{
    explicit Host(AppState &app) : app(app) {}
    AppState &app;
    std::list<std::unique_ptr<Schedule>> docs;
    std::vector<Schedule *> shown;
    std::vector<Schedule *> closed;
    int menuUpdates = 0;
    std::vector<Schedule *> scheduleWindows() override
    {
        std::vector<Schedule *> v;
        for (auto &d : docs)
            v.push_back(d.get());
        return v;
    }
    Schedule *activeScheduleWindow() override { return nullptr; }
    Schedule &createScheduleWindow() override
    {
        // Appended at the end, so docs runs from the oldest window to the newest. Each schedule
        // has its own allocation, so the returned reference stays good while others are added or
        // removed.
        return *docs.emplace_back(std::make_unique<Schedule>(app));
    }
    void showScheduleWindow(Schedule &doc) override { shown.push_back(&doc); }
    // Records the address first, because removing the list entry destroys the schedule and leaves
    // doc dangling. Pointers in closed may therefore be counted or compared but not followed.
    bool closeScheduleWindow(Schedule &doc) override
    {
        closed.push_back(&doc);
        docs.remove_if([&doc](const std::unique_ptr<Schedule> &d) { return d.get() == &doc; });
        return true;
    }
    QWidget *dialogParent() override { return nullptr; }
    void unloadSplash() override {}
    void configureMenus() override { ++menuUpdates; }
    void recentFilesChanged() override {}
    void writeUserSettings() override {}
    void runTextImport() override {}
    void runZolImport() override {}
    void endProgram() override {}
};

// Stands in for the options dialog. It returns the preset answer and notes the file names together
// with the batch flag as it stood during the question, which can't be seen once the command has
// returned.
struct Prompt : ImportOptionsPrompt
{
    bool answer = true;
    std::vector<std::vector<std::string>> asked;
    std::vector<bool> batchFlags;
    // Must be set before Ask runs, since Ask follows it unchecked; the Fixture constructor does
    // this.
    AppState *app = nullptr;
    bool Ask(const std::vector<std::string> &files) override
    {
        asked.push_back(files);
        batchFlags.push_back(app->BatchImportActive);
        return answer;
    }
};

// Member order matters: the AppState is built on the platform, and the commands on the AppState,
// host and prompt, so each comes after what it refers to and is destroyed before it.
struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Host host{app};
    Prompt prompt;
    ImportCommands commands{app, host, prompt};
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ImportSmooth = false;
        app.DefaultLocation.Lat = 51.48;
        app.DefaultLocation.Lon = -0.01;
        app.ImportLocation = app.DefaultLocation;
        prompt.app = &app;
    }
    // Writes a small recording that imports: a line with date, time and an epoch length of 60, a
    // heading line, then three epochs. Returns the full path.
    std::string goodFile(const std::string &name)
    {
        writeFile(dir.file(name), "03/01/2004,12:00:00,60\r\nHEADER\r\n1\r\n1\r\n0\r\n");
        return dir.file(name);
    }
};

TEST(ImportCommands, ABatchOfThreeWithOneBadFileGoesOnAndListsTheFailure)
{
    Fixture f;
    const std::string c = f.goodFile("c.txt");
    const std::string a = f.goodFile("a.ebe");
    const std::string b = f.dir.file("b.txt");
    writeFile(b, "03/01/2004,12:00:00,60\r\n"); // no epochs
    // Picked out of order on purpose: the prompt must see a, b, c, which makes c the last file and
    // so the one shown.
    f.ui.expectOpenFile({c, b, a});
    // Ends at the bad file's name, so the wording of the reason after it is left open here.
    f.ui.expectMessage("Schedule files were created for 2 text files.\r\n\r\nThese files could not "
                       "be imported:\r\n"
                       "b.txt: ");
    f.commands.mnuImportAscii_Click();

    const auto &request = f.ui.prompts.front().request;
    EXPECT_EQ(request.title, "Import ASCII data");
    EXPECT_TRUE(request.multiSelect);
    ASSERT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_EQ(f.prompt.asked[0], (std::vector<std::string>{"a.ebe", "b.txt", "c.txt"}));
    // The batch flag is up while the options are asked and down again once the command ends, so it
    // can't leak into a later single import.
    EXPECT_TRUE(f.prompt.batchFlags[0]);
    EXPECT_FALSE(f.app.BatchImportActive);

    // Windows for a and c; the bad file's window is gone; only c is shown.
    ASSERT_EQ(f.host.docs.size(), 2u);
    // The failed file did get a window first, which was then closed; hence three created, one
    // closed and two left.
    EXPECT_EQ(f.host.closed.size(), 1u);
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0]->SchedName, "c");
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("a.qsc")));
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("b.qsc")));
    EXPECT_TRUE(std::filesystem::exists(f.dir.file("c.qsc")));
    EXPECT_EQ(f.app.CurrentDirectory, f.dir.str() + "/");
    // Names of the hidden windows point at their .qsc too, so a later Save
    // writes there.
    EXPECT_EQ(f.host.docs.front()->FileSpec, f.dir.file("a.qsc"));
    // The menus are refreshed once for the whole batch, not once per file.
    EXPECT_EQ(f.host.menuUpdates, 1);
}

TEST(ImportCommands, OneHandedOverFileIsImportedWithoutADialog)
{
    Fixture f;
    // No open-file answer is queued, so the handed-over path has to be used as it is. Both pending
    // fields must be empty afterwards, or the next command would take the same file again.
    f.app.PendingFile = f.goodFile("night.txt");
    f.app.PendingTextImport = f.app.PendingFile;
    f.commands.mnuImportAscii_Click();
    EXPECT_EQ(f.prompt.asked.size(), 1u);
    EXPECT_FALSE(f.prompt.batchFlags[0]);
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_TRUE(f.app.PendingFile.empty());
    EXPECT_TRUE(f.app.PendingTextImport.empty());

    // A one-file failure names the file and the reason.
    Fixture g;
    // 13/45 is no date with either number as the month, so the import fails at the first line
    // although an epoch follows.
    writeFile(g.dir.file("bad.txt"), "13/45/2004,12:00:00,60\r\nHEADER\r\n1\r\n");
    g.ui.expectOpenFile({g.dir.file("bad.txt")});
    g.ui.expectMessage("Error opening AscII file " + g.dir.file("bad.txt") + "\r\n");
    g.commands.mnuImportAscii_Click();
    EXPECT_TRUE(g.host.docs.empty());
    EXPECT_TRUE(g.host.shown.empty());
}

// An import takes the phase-shift setting the planner chose last in New or
// Schedule Properties, never the one of a file opened before it.
TEST(ImportCommands, AnImportTakesThePlannersPhaseShiftNotTheLastFilesOwn)
{
    // Both settings are tried, with the opened file holding the opposite one each time: 0 chosen
    // means 1 in the file, and 1 chosen means 0. An import copying the file's value fails either
    // way.
    for (std::int16_t chosen : {0, 1}) {
        SCOPED_TRACE(chosen ? "chosen on" : "chosen off");
        Fixture f;
        f.app.SchedProperties.optPhaseShift = chosen;
        // A schedule file saved with the other setting, opened.
        const std::string path = f.dir.file("other.qsc");
        {
            // The file is saved from a separate platform and AppState, so making it can't touch
            // the planner's setting under test.
            TestPlatform quiet;
            AppState other(quiet);
            Schedule s(other);
            s.Header.Name = "other";
            test::LayOutDays(s, 1);
            s.Header.Version = -6;
            s.Header.PhaseShift = static_cast<std::int16_t>(1 - chosen);
            s.SetDefaultModel();
            ASSERT_TRUE(s.SaveIt(path));
        }
        FileCommands files(f.app, f.host);
        f.app.PendingOpenFile = path;
        files.mOpen_Click();
        ASSERT_EQ(f.host.docs.size(), 1u);
        // Confirms that the opened schedule kept its own setting; without that difference the
        // checks after the import would prove nothing.
        EXPECT_EQ(f.host.docs.front()->Header.PhaseShift, 1 - chosen);

        f.ui.expectOpenFile({f.goodFile("night.txt")});
        f.commands.mnuImportAscii_Click();
        ASSERT_EQ(f.host.docs.size(), 2u);
        // The imported window is the newest, hence back(). The planner's setting itself must also
        // have survived both the opening and the import.
        EXPECT_EQ(f.host.docs.back()->Header.PhaseShift, chosen);
        EXPECT_EQ(f.app.SchedProperties.optPhaseShift, chosen);
    }
}

TEST(ImportCommands, AnEpochLengthBeyondSixteenBitsIsReportedAsAnOverflow)
{
    // Three ways past the 16-bit limit of 32767: a large number in exponent form, one too big even
    // for a double, and 32768, the first whole number that doesn't fit.
    for (const char *length : {"6E+11", "1e999", "32768"}) {
        Fixture f;
        const std::string path = f.dir.file("long.txt");
        writeFile(path, std::string("03/01/2004,00:00:00,") + length + "\r\nHEADER\r\n1\r\n");
        f.ui.expectOpenFile({path});
        f.ui.expectMessage("Error opening AscII file ");
        f.commands.mnuImportAscii_Click();
        // Stops here if nothing was asked, since back() on an empty list is undefined. The full
        // text is then compared because the queued expectation holds just its beginning.
        ASSERT_FALSE(f.ui.prompts.empty()) << length;
        EXPECT_EQ(f.ui.prompts.back().text, "Error opening AscII file " + path + "\r\nOverflow")
            << length;
        EXPECT_TRUE(f.host.docs.empty()) << length;
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("long.qsc"))) << length;
    }
}

TEST(ImportCommands, CancelledDialogsImportNothing)
{
    Fixture f;
    // Cancelling the file dialog ends the command before the options are asked, so the prompt's
    // record stays empty.
    f.ui.expectFileCancel(platform::ScriptedPlatform::Kind::OpenFile);
    f.commands.mnuImportZOL_Click();
    EXPECT_EQ(f.ui.prompts.front().request.title, "Import sleep from ZOL file");
    EXPECT_TRUE(f.prompt.asked.empty());

    // Cancel in the options after a handed-over file: the file is not taken
    // again by a later command.
    f.app.PendingFile = f.dir.file("watch.zol");
    f.app.PendingZolImport = true;
    f.prompt.answer = false;
    f.commands.mnuImportZOL_Click();
    EXPECT_TRUE(f.host.docs.empty());
    EXPECT_TRUE(f.app.PendingFile.empty());
    EXPECT_FALSE(f.app.PendingZolImport);
    // The next command has to open the file dialog again, which shows the pending file was
    // dropped. The options count stays at 1, from the handed-over file alone.
    f.ui.expectFileCancel(platform::ScriptedPlatform::Kind::OpenFile);
    f.commands.mnuImportZOL_Click();
    EXPECT_EQ(f.prompt.asked.size(), 1u);
}

TEST(ImportOptionsStore, ShowingCancelAndOk)
{
    TestPlatform ui;
    AppState app(ui);
    app.DefaultLocation.Name = "Home Field";
    app.DefaultLocation.Code = "HOM";
    // Differs from the default place so that the location text reveals which of the two records it
    // was taken from.
    app.CurrentLocation.Name = "Elsewhere";
    app.SmoothWindow = 25;
    app.BatchImportActive = true;
    ImportOptionsStore store(app);
    store.activate({"a.txt", "b.txt"});
    EXPECT_EQ(store.label(),
              "Importing 2 files\r\nA schedule file will be created for each\r\nimported file,\r\n"
              "but only the last file will be displayed.");
    EXPECT_EQ(store.locationText(), "Home Field  HOM");
    EXPECT_EQ(ImportOptionsStore::SmoothItems()[static_cast<std::size_t>(store.smoothIndex())],
              "25");

    // Both changes are made in the store and then cancelled: smoothing must still be on in the
    // AppState and the Zulu setting still 0.
    store.setSmooth(false);
    store.setZulu(true);
    store.cancel();
    EXPECT_TRUE(store.canceled());
    EXPECT_TRUE(app.ImportSmooth);
    EXPECT_EQ(app.Settings.chkZulu, 0);

    app.BatchImportActive = false;
    store.activate({"a.txt"});
    EXPECT_EQ(store.label(), "File");
    EXPECT_EQ(store.fileText(), "a.txt");
    store.ok();
    EXPECT_EQ(app.SmoothWindow, 25) << "OK without touching the list keeps 25";

    // A window that no item offers selects none; OK falls back to 15.
    app.SmoothWindow = 7;
    store.activate({"a.txt"});
    EXPECT_EQ(store.smoothIndex(), -1);
    store.ok();
    EXPECT_EQ(app.SmoothWindow, 15);
}

// The place the dialog chose is the imports' own: the location dialog works
// on the shared record, and whatever is looked up there afterwards (an event
// panel drawn between two files of a batch, say) does not move the imports.
TEST(ImportOptionsStore, TheImportsTakeThePlaceTheDialogChose)
{
    TestPlatform ui;
    AppState app(ui);
    app.DefaultLocation.Name = "Home Field";
    app.DefaultLocation.Code = "HOM";
    app.DefaultLocation.Lat = 51.48;
    app.CurrentLocation.Name = "Elsewhere";
    ImportOptionsStore store(app);
    store.activate({"a.txt"});
    EXPECT_EQ(app.CurrentLocation.Name.text(), "Elsewhere")
        << "showing the dialog looks nothing up";
    EXPECT_EQ(files::CurrentImportOptions(app).location.Lat, 51.48);

    // The location dialog starts from the dialog's place and is confirmed
    // at Denver.
    store.placeToEdit();
    // placeToEdit loads the dialog's place into the shared record, replacing "Elsewhere". The
    // assignments that follow play the location dialog's part, and placeChosen takes the result
    // back.
    EXPECT_EQ(app.CurrentLocation.Name.text(), "Home Field");
    app.CurrentLocation.Name = "DENVER";
    app.CurrentLocation.Code = "DEN";
    app.CurrentLocation.Lat = 39.86;
    app.CurrentLocation.ZuluDelta = -7;
    store.placeChosen();
    EXPECT_EQ(store.locationText(), "DENVER  DEN");

    // Looked up for something else after the dialog closed.
    app.CurrentLocation.Lat = 10;
    app.CurrentLocation.ZuluDelta = 2;
    const files::ImportOptions options = files::CurrentImportOptions(app);
    // Still Denver's 39.86 and -7, not the 10 and 2 written since, so the chosen place is held
    // apart from the shared record.
    EXPECT_EQ(options.location.Lat, 39.86);
    EXPECT_EQ(options.location.ZuluDelta, -7);
}

TEST(ImportOptionsDialog, CancelPutsTheBoxesBackAndOkKeepsTheWindow)
{
    TestPlatform ui;
    AppState app(ui);
    app.SmoothWindow = 20;
    Import dialog(app);

    // Queued before Ask, because Ask blocks in the dialog's own event loop; the zero timer fires
    // inside that loop. The closing click at the end of the lambda is what lets Ask return.
    QTimer::singleShot(0, [&dialog] {
        dialog.findChild<QCheckBox *>("chkSmooth")->click();
        EXPECT_FALSE(dialog.findChild<QWidget *>("frmSmooth")->isVisible());
        EXPECT_EQ(dialog.findChild<QComboBox *>("cboSmooth")->currentText(), "20");
        EXPECT_TRUE(dialog.findChild<QLabel *>("lblImFile")->isVisible());
        EXPECT_EQ(dialog.findChild<QLabel *>("Label1")->text(), "File");
        dialog.findChild<QPushButton *>("cmdImportCancel")->click();
    });
    EXPECT_FALSE(dialog.Ask({"night.txt"}));
    EXPECT_TRUE(dialog.Canceled);
    EXPECT_TRUE(app.ImportSmooth);
    // The click had cleared this box, so finding it checked shows that Cancel restores the widget
    // as well as leaving the setting alone.
    EXPECT_TRUE(dialog.findChild<QCheckBox *>("chkSmooth")->isChecked());

    // The same dialog is asked again, now as a batch: the list of files takes the place of the
    // single file label.
    app.BatchImportActive = true;
    QTimer::singleShot(0, [&dialog] {
        EXPECT_EQ(dialog.findChild<QListWidget *>("FList")->count(), 2);
        EXPECT_FALSE(dialog.findChild<QLabel *>("lblImFile")->isVisible());
        // Item 4 is the 25 window, replacing the 20 set at the start. The click on chkWork turns
        // it off, and OK stores that as 0.
        dialog.findChild<QComboBox *>("cboSmooth")->setCurrentIndex(4);
        dialog.findChild<QCheckBox *>("chkWork")->click();
        dialog.findChild<QPushButton *>("cmdImportOK")->click();
    });
    EXPECT_TRUE(dialog.Ask({"a.txt", "b.txt"}));
    EXPECT_EQ(app.SmoothWindow, 25);
    EXPECT_EQ(app.Settings.chkWork, 0);
}

} // namespace
