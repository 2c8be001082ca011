/*
 * Drives the main window from construction through loading, activation and use to its destruction,
 * and checks what it shows, writes and asks. Folders lays out temporary program, settings, shared
 * and home folders and points the environment at them. ProgramRun then ties a scripted platform,
 * the program state and the window together and loads it, as one start of the program. Schedule
 * windows are replaced by plain widgets whose fields a test sets and reads back, so menu, toolbar
 * and zoom logic runs without the real editor. Messages have to be announced to the platform
 * before the call that raises them, and modal dialogs are answered from a zero timer queued before
 * they open.
 */
#include "frame/Main.h"

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "core/UserSettings.h"
#include "frame/About.h"
#include "frame/HelpWindow.h"
#include "frame/Splash.h"
#include "frame/StartWizard.h"
#include "platform/qt/QtPlatform.h"
#include "support/core/TestPlatform.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace quav;
using quav::test::TempDir;
using quav::test::TestPlatform;
namespace fs = std::filesystem;

namespace {

// A schedule window stand-in: a widget named "Schedule" owning a document.
class FakeView : public ScheduleView
{
public:
    bool tableView = false;
    // Counts redraw requests, so that a test can tell that a zoom reached the view without
    // anything being painted.
    int draws = 0;
    bool TableView() const override { return tableView; }
    void DrawSched() override { ++draws; }
};

// The widget that stands in the window area for a schedule. It has no logic of its own: tests set
// its fields and the main window reads or changes them through FakeScheduleWindows.
class FakeScheduleWindow : public QWidget
{
public:
    explicit FakeScheduleWindow(AppState &app) : doc(app, &view) {}
    // Declared before doc because members are constructed in this order and doc is given the
    // address of view. It also makes view outlive doc at destruction.
    FakeView view;
    Schedule doc;
    // Starts at 1, so the 30 that the minutes-per-row box stores on OK is a visible change.
    int rowMinutes = 1;
    bool dashboardHidden = false;
    // The answers to "is the cursor in a sleep or work interval"; a test sets them directly
    // instead of building intervals in doc.
    bool sleeping = false;
    bool working = false;
};

// Returns null for a null pointer and for any other widget, such as the plain QWidget used as a
// statistics window. Only document() and the tests' own null checks make use of that; the other
// FakeScheduleWindows calls dereference the result at once, so they need a real schedule widget.
FakeScheduleWindow *fake(QWidget *w)
{
    // The class carries no Q_OBJECT macro, so qobject_cast is not available for it and the cast
    // relies on C++ run-time type information.
    return dynamic_cast<FakeScheduleWindow *>(w);
}

// The seam between the main window and its schedule windows. Each call finds the fake widget
// behind the QWidget pointer and reads or writes one field of it, so both sides of a test look at
// the same values.
class FakeScheduleWindows final : public ScheduleWindows
{
public:
    explicit FakeScheduleWindows(AppState &app) : m_app(app) {}
    // The new widget has no parent and nothing in this class deletes it, so ownership goes to
    // whoever receives the pointer.
    QWidget *create(Main &) override { return new FakeScheduleWindow(m_app); }
    // A null result is how a widget that is not a schedule window is told apart; the main window
    // may ask this of a statistics window too.
    Schedule *document(QWidget *w) override { return fake(w) ? &fake(w)->doc : nullptr; }
    void hideDashboard(QWidget *w) override { fake(w)->dashboardHidden = true; }
    bool sleeping(QWidget *w) override { return fake(w)->sleeping; }
    bool working(QWidget *w) override { return fake(w)->working; }
    int tableRowMinutes(QWidget *w) override { return fake(w)->rowMinutes; }
    void setTableRowMinutes(QWidget *w, int m) override { fake(w)->rowMinutes = m; }

private:
    // Only a reference is kept, so the state must outlive this object and the widgets it makes.
    // ProgramRun ensures that by declaring app before main.
    AppState &m_app;
};

// Gives each Main its own set of operations, returned as the base type its constructor takes.
std::unique_ptr<ScheduleWindows> fakeOps(AppState &app)
{
    return std::make_unique<FakeScheduleWindows>(app);
}

// Program folder with the shipped data files, a per-user settings base and a
// shared data folder, all temporary; the environment points at them.
class Folders
{
public:
    // Creates the four folders first, since the copies below need an existing target. The
    // environment variables are process-wide: when two Folders objects are alive, the one
    // constructed last decides where a new run looks.
    Folders()
    {
        fs::create_directories(program());
        fs::create_directories(local());
        fs::create_directories(pub());
        fs::create_directories(home());
        // The data files come from the real program folder, so the tests start with the same city,
        // base and help files as the program does.
        const fs::path shipped = ProgramFolder();
        for (const char *name : {"cities.txt", "bases.txt"})
            fs::copy_file(shipped / name, fs::path(program()) / name);
        fs::copy(shipped / "help", fs::path(program()) / "help", fs::copy_options::recursive);
        // setenv copies its arguments, so the pointer into the temporary string has to last only
        // for the call.
        setenv("LOCALAPPDATA", local().c_str(), 1);
        setenv("PUBLIC", pub().c_str(), 1);
        // A value in the environment of whoever runs the tests must not reach the program under
        // test. The destructor does not put it back.
        unsetenv("QUAV_ADMIN_PASSWORD_HASH");
    }
    // The body runs before the member m_dir is destroyed, so the variables are withdrawn while the
    // folder object still exists.
    ~Folders()
    {
        unsetenv("LOCALAPPDATA");
        unsetenv("PUBLIC");
    }
    std::string program() const { return m_dir.file("program"); }
    std::string local() const { return m_dir.file("local"); }
    std::string pub() const { return m_dir.file("public"); }
    std::string home() const { return m_dir.file("home"); }
    // The constructor makes only local() itself, not the two folders below it. A test that places
    // something at this path before the first start has to create the parents.
    std::string settingsFile() const { return local() + "/Brenvik/QUAV/userParameters.xml"; }

private:
    TempDir m_dir;
};

// One run of the program: state, platform and main window.
struct ProgramRun
{
    // Sets the folders on app before Main is built and loaded, because loading reads them. Since
    // Form_Load runs inside this constructor, a message it raises cannot be announced afterwards;
    // expectDuringLoad is the hook for that and is called just before the window is made.
    explicit ProgramRun(const Folders &folders, const std::string &commandLine = {},
                        std::function<void(TestPlatform &)> expectDuringLoad = {})
        : app(ui)
    {
        app.programFolder = folders.program();
        app.homeFolder = folders.home();
        if (expectDuringLoad)
            expectDuringLoad(ui);
        // The null second argument leaves out the Qt platform connection, so progress and help
        // requests go to the scripted ui. DesktopServicesReachTheMainWindow covers the connected
        // case.
        main = std::make_unique<Main>(app, nullptr, fakeOps(app));
        main->Form_Load(commandLine);
    }
    // Member order alone would destroy main first, but the explicit reset lets one event pass run
    // between the end of the window and the end of app and ui, which queued events may still refer
    // to.
    ~ProgramRun()
    {
        main.reset();
        QApplication::processEvents();
    }
    QAction *item(const char *name) { return main->item(name); }
    // Follows the order create, show, configure: the menus are computed from the active window, so
    // the new one must be up first. The result is taken from activeChild(), which makes it null if
    // the new window did not become the active one.
    FakeScheduleWindow *openSchedule()
    {
        Schedule &doc = main->createScheduleWindow();
        main->showScheduleWindow(doc);
        main->ConfigureMenus();
        return fake(main->activeChild());
    }

    // The order of these three matters: app holds ui by reference and main holds app, so each is
    // built after, and destroyed before, the one it uses.
    TestPlatform ui;
    AppState app;
    std::unique_ptr<Main> main;
};

} // namespace

TEST(MainStartUp, FirstStartWithEmptyFolders)
{
    Folders folders;
    ProgramRun run(folders);
    EXPECT_EQ(run.main->windowTitle(), "QUAV Version 3.3.01");
    EXPECT_EQ(run.app.VersionText, "3.3.01");
    EXPECT_EQ(run.app.TimeBaseCaption, "Base");
    EXPECT_EQ(run.app.SettingsDirectory, folders.local() + "/Brenvik/QUAV");
    // Compares the whole text with the defaults for this home folder, so a new setting is covered
    // without a change here.
    EXPECT_EQ(test::readFile(folders.settingsFile()),
              UserParametersXml(DefaultUserParameters(folders.home())));
    EXPECT_TRUE(fs::exists(folders.pub() + "/Brenvik/QUAV/cities.txt"));
    EXPECT_GT(run.app.CityCount, 0);
    EXPECT_GT(run.app.BaseCount, 0);
    EXPECT_TRUE(run.item("mStartWizard")->isChecked());
    // isVisibleTo asks whether the widget would show if the main window did, so the check does not
    // depend on the main window being on screen. The same call is used for the other child widgets
    // of the window below.
    EXPECT_TRUE(run.main->Toolbar->isVisibleTo(run.main.get()));
    EXPECT_FALSE(run.app.TraceOn);
    // Built-in model parameters: the dialog's boxes carry the start-up texts.
    EXPECT_FLOAT_EQ(run.app.CurrentModel.fAmp, -0.0026564f);
    EXPECT_FLOAT_EQ(run.app.DefaultModel.sMax, 4.4f);
    EXPECT_EQ(run.app.ModelParams.Text[5], "3.4");
    EXPECT_FLOAT_EQ(run.app.ModelParams.SleepEnvFactor[3], 0.5f);
    // No configuration chosen: only CCFAutoSleep comes from the settings.
    EXPECT_EQ(run.main->checkedConfig(), -1);
    EXPECT_EQ(run.app.CurrentConfig.CCFAutoSleep, 1);
    EXPECT_EQ(run.app.CurrentConfig.BedTimeHHMM, 0);
    // Nine choices, so index 8 is the last one, 120.
    ASSERT_EQ(run.main->TableRowSize->count(), 9);
    EXPECT_EQ(run.main->TableRowSize->itemText(8), "120");

    // First activation: wizard shown with the tool strip hidden, splash shown,
    // logo slide started.
    run.main->MDIForm_Activate();
    ASSERT_NE(run.main->startup(), nullptr);
    EXPECT_TRUE(run.main->startup()->isVisible());
    EXPECT_FALSE(run.main->startup()->DontShow()->isChecked());
    EXPECT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));
    ASSERT_NE(run.main->splash(), nullptr);
    EXPECT_TRUE(run.main->splash()->isVisible());
    EXPECT_TRUE(run.main->Timer1->isActive());
    EXPECT_TRUE(run.main->ActivatedOnce());

    // "Start using QUAV" closes the wizard and shows the tool strip.
    run.main->startup()->findChild<QPushButton *>("cmdStartNow")->click();
    EXPECT_TRUE(run.main->Tools->isVisibleTo(run.main.get()));
    EXPECT_TRUE(run.ui.helpTopics.empty());
    // The check for the closed wizard waits for an event pass, which allows its deletion to be
    // deferred until after click() has returned.
    QApplication::processEvents();
    EXPECT_EQ(run.main->startup(), nullptr);

    // A later activation shows nothing again and keeps the slide's end.
    run.main->Timer1->stop();
    run.main->MDIForm_Activate();
    EXPECT_EQ(run.main->startup(), nullptr);
    EXPECT_FALSE(run.main->Timer1->isActive());
}

TEST(MainStartUp, SelectorFileBeforeSettingsFile)
{
    Folders folders;
    // Both files are present at once. The first run must take one and remove it, leaving the other
    // in place for the second run, which shows that a selector file is used for one start only.
    test::writeFile(folders.program() + "/Drevanta.key", "");
    test::writeFile(folders.program() + "/Quorveth.key", "");
    {
        // No settings file yet: the configuration is applied, then the
        // settings defaults replace its zone limits and bed time.
        ProgramRun run(folders);
        EXPECT_EQ(run.main->checkedConfig(), 1);
        EXPECT_EQ(run.app.CurrentConfig.ConfigName.text(), "Drevanta");
        EXPECT_EQ(run.main->QUAVLogoNew->property("Tag").toString(), "dv");
        EXPECT_FLOAT_EQ(run.app.YellowMinimum, 65);
        EXPECT_EQ(run.app.AutoSlp.BedTime, "2300");
        EXPECT_EQ(run.app.CurrentConfig.CCFAutoSleep, 1);
        EXPECT_TRUE(run.app.ModelParams.SlowRecoveryVisible);
        EXPECT_FALSE(fs::exists(folders.program() + "/Drevanta.key"));
        EXPECT_TRUE(fs::exists(folders.program() + "/Quorveth.key"));
    }
    {
        // The next start takes the remaining selector file; a configuration
        // whose logo tag has no picture keeps the product logo.
        UserParameters p = DefaultUserParameters(folders.home());
        // 61 and 0100 differ from the 65 and 2300 seen in the first run, so finding them after the
        // start proves that the stored settings win over the values of the configuration.
        p.doYellowMinimum = 61;
        p.BedTime = "0100";
        // Writing the file needs a platform before the run exists, and ProgramRun brings its own,
        // so this one serves the write alone.
        TestPlatform ui;
        ASSERT_TRUE(WriteUserParameters(folders.settingsFile(), p, ui));
        ProgramRun run(folders);
        EXPECT_EQ(run.main->checkedConfig(), 5);
        EXPECT_EQ(run.app.CurrentConfig.ConfigName.text(), "Quorveth");
        EXPECT_FLOAT_EQ(run.app.YellowMinimum, 61);
        EXPECT_EQ(run.app.AutoSlp.BedTime, "0100");
        // In a fresh run no earlier logo exists, so the property was never set. The next test
        // shows the other side: after configuration 1 the tag "dv" stays when configuration 3
        // brings no picture.
        EXPECT_FALSE(run.main->QUAVLogoNew->property("Tag").isValid());
    }
}

TEST(MainStartUp, ConfigurationsFromTheMenuKeepTheLastCustomerLogo)
{
    Folders folders;
    ProgramRun run(folders);
    // Configuration 1 comes first because it has a logo; without it the tag check after
    // configuration 3 would have nothing to keep.
    run.main->mnuConfig_Click(1);
    EXPECT_EQ(run.main->QUAVLogoNew->property("Tag").toString(), "dv");
    run.main->mnuConfig_Click(3); // "Ulvenor" has no logo of its own
    EXPECT_EQ(run.main->checkedConfig(), 3);
    EXPECT_EQ(run.app.ConfigIndex, 3);
    EXPECT_EQ(run.main->QUAVLogoNew->property("Tag").toString(), "dv");
    EXPECT_EQ(run.item("mnuConfig_6")->text(), "Default");

    // The configure menu needs the administrator lock.
    int asked = 0;
    // Replaces the password question by a refusal and counts the calls. The menu must stay closed
    // after the refusal, and the question must come exactly once per click.
    run.main->askAdminPassword = [&] {
        ++asked;
        return false;
    };
    run.main->mnuConfigure_Click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(run.main->menu("mnuConfigOptions")->isVisible());
}

TEST(MainStartUp, SettingsRoundTripThroughExitAndRestart)
{
    Folders folders;
    // Declared outside both blocks so that the second run can compare its own output with the text
    // of the first.
    std::string written;
    {
        ProgramRun run(folders);
        run.main->MDIForm_Activate();
        // The wizard's box "Don't show ..." unticks the View menu item.
        run.main->startup()->DontShow()->click();
        EXPECT_FALSE(run.item("mStartWizard")->isChecked());
        run.main->mInfoPanel_Click();
        EXPECT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));
        // The values from here on are chosen to be recognisable after the restart, and the second
        // block reads them back one by one.
        run.app.DashOn = true;
        run.app.TimeBase = 2;
        run.app.CriterionLine = 80;
        run.app.AutoSlp.MinSleep = "120";
        run.app.AutoSlp.TZ = {false, true};
        run.app.DefaultLocation.Name = "Sydney";
        run.app.DefaultLocation.Code = "SYD";
        run.app.DefaultLocation.Lat = -33.95;
        run.app.DefaultLocation.Lon = 151.18;
        run.app.DefaultLocation.ZuluDelta = 10;
        run.app.Timeline.Column[4] = true;
        run.app.Timeline.SelectResolution("60");
        run.app.recentFiles.AddPrevFile("/data/Night Shift.qsc");
        // The list was changed behind the window's back, so the window has to be told before the
        // file is written.
        run.main->recentFilesChanged();
        ASSERT_TRUE(run.main->WriteUserParameters());
        written = test::readFile(folders.settingsFile());
        // The code is stored in a field of four characters: "SYD" is written with one trailing
        // blank, and the second run reads it back through text() as "SYD" again.
        EXPECT_NE(written.find("<LocCode>SYD </LocCode>"), std::string::npos);
        // The caption is stored with its menu mark, "&1 " before the path, and the ampersand is
        // escaped as XML requires. After the restart the menu item shows "&1" again, not "&amp;1".
        EXPECT_NE(written.find("<prevCaption0>&amp;1 /data/Night Shift.qsc</prevCaption0>"),
                  std::string::npos);
    }
    {
        ProgramRun run(folders);
        EXPECT_FALSE(run.item("mStartWizard")->isChecked());
        EXPECT_FALSE(run.item("mInfoPanel")->isChecked());
        EXPECT_TRUE(run.app.DashOn);
        EXPECT_EQ(run.app.TimeBase, 2);
        EXPECT_EQ(run.app.TimeBaseCaption, "Zulu");
        EXPECT_FLOAT_EQ(run.app.CriterionLine, 80);
        EXPECT_EQ(run.app.AutoSlp.MinSleep, "120");
        EXPECT_TRUE(run.app.AutoSlp.TZ[1]);
        EXPECT_EQ(run.app.DefaultLocation.Code.text(), "SYD");
        // The setting is held as a number and the timeline column as a flag; both are checked, and
        // column 5 beside it shows that only the stored column was switched on.
        EXPECT_EQ(run.app.Settings.TLCol[4], 1);
        EXPECT_TRUE(run.app.Timeline.Column[4]);
        EXPECT_FALSE(run.app.Timeline.Column[5]);
        EXPECT_EQ(run.app.Timeline.Resolution(), "60");
        EXPECT_TRUE(run.item("mPrev_0")->isVisible());
        EXPECT_EQ(run.item("mPrev_0")->text(), "&1 /data/Night Shift.qsc");
        EXPECT_FALSE(run.item("mPrev_1")->isVisible());

        // Not shown at start-up; its box says so; the tool strip stays hidden.
        run.main->MDIForm_Activate();
        EXPECT_TRUE(run.main->startup() == nullptr || !run.main->startup()->isVisible());
        EXPECT_TRUE(run.main->startup()->DontShow()->isChecked());
        EXPECT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));

        // A second exit writes the same file.
        ASSERT_TRUE(run.main->WriteUserParameters());
        EXPECT_EQ(test::readFile(folders.settingsFile()), written);

        // The View menu brings the wizard back at once with its box cleared.
        run.main->mStartWizard_Click();
        EXPECT_TRUE(run.item("mStartWizard")->isChecked());
        EXPECT_TRUE(run.main->startup()->isVisible());
        EXPECT_FALSE(run.main->startup()->DontShow()->isChecked());
    }
}

TEST(MainStartUp, UnusableSettingsFiles)
{
    {
        // Malformed: replaced by the defaults without a word.
        Folders folders;
        fs::create_directories(folders.local() + "/Brenvik/QUAV");
        // Cut off in the middle: two elements are opened and neither is closed, so an XML reader
        // has to reject it.
        test::writeFile(folders.settingsFile(), "<UserParameters><DisplayOptions>");
        ProgramRun run(folders);
        EXPECT_EQ(test::readFile(folders.settingsFile()),
                  UserParametersXml(DefaultUserParameters(folders.home())));
    }
    {
        // Cannot be written: reported once, start-up goes on with defaults.
        Folders folders;
        // A directory at the path of the file makes both reading and writing it fail, and does so
        // whatever rights the user running the tests has.
        fs::create_directories(folders.settingsFile());
        ProgramRun run(folders, {}, [](TestPlatform &ui) { ui.expectMessage(""); });
        EXPECT_EQ(run.main->windowTitle(), "QUAV Version 3.3.01");
        // The directory is still there, so the start did not clear the obstacle away to get its
        // file written.
        EXPECT_TRUE(fs::is_directory(folders.settingsFile()));
        EXPECT_TRUE(run.item("mStartWizard")->isChecked());
    }
}

TEST(MainStartUp, TraceSwitchFile)
{
    struct Case
    {
        const char *content; // nullptr: no file
        bool on;
    };
    // Only the first line counts, blanks and tabs around it are dropped and case is ignored: "  On
    // " followed by another line switches on. "on." has an extra character and fails, and "\non"
    // fails because its first line is blank.
    const Case cases[] = {
        {nullptr, false}, {"", false},      {"  On  \r\nmore", true}, {"on", true},
        {"on.", false},   {"\ton\t", true}, {"off", false},           {"\non", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        // New folders for each case, so neither the switch file nor the settings of the case
        // before can affect the next.
        Folders folders;
        if (c.content)
            test::writeFile(folders.program() + "/QuavTrace.txt", c.content);
        ProgramRun run(folders);
        EXPECT_EQ(run.app.TraceOn, c.on);
    }
}

TEST(MainStartUp, CommandLineKeepsItsCaseAndIsOpenedAfterTheSplash)
{
    Folders folders;
    const std::string cwd = fs::current_path().string();
    ProgramRun run(folders, "Data/Night.QSC");
    // The relative path is joined to the current directory, and the capitals in "Data/Night.QSC"
    // survive, which matters on a file system that distinguishes case.
    EXPECT_EQ(run.main->PendingFile(), cwd + "/Data/Night.QSC");
    // The file does not exist: the open command says so, and the splash was
    // made before that (the message would otherwise come first).
    bool splashShownFirst = false;
    // Runs at the moment the message is put up, the only point where the order of splash and
    // message can be observed.
    run.ui.onPrompt = [&](const platform::ScriptedPlatform::Prompt &) {
        splashShownFirst = run.main->splash() != nullptr;
    };
    run.ui.expectMessage("Night.QSC");
    run.main->MDIForm_Activate();
    EXPECT_TRUE(splashShownFirst);
    EXPECT_TRUE(run.ui.allAnswered());
    // The callback refers to the local flag, which is destroyed before run is, so it is taken away
    // as soon as it has done its work.
    run.ui.onPrompt = nullptr;
    // A later activation does not open it again.
    run.main->MDIForm_Activate();
}

TEST(MainStartUp, MissingHelpFileIsReported)
{
    Folders folders;
    // Folders has just copied the help files, so they are removed again before the window loads.
    // The path in the message is that of the main help page, not of the folder.
    fs::remove_all(folders.program() + "/help");
    ProgramRun run(folders, {}, [&](TestPlatform &ui) {
        ui.expectMessage("Help File \"" + folders.program() + "/help/QUAV.html\" not found");
    });
}

// Builds the window without calling Form_Load or ConfigureMenus, so the table describes the menus
// as the constructor leaves them. That is why Save counts as enabled here although no schedule is
// open, while ConfigureMenusFollowsTheWindows expects it to be disabled.
TEST(MainMenus, MenuTreeCaptionsShortcutsAndDesignState)
{
    Folders folders;
    TestPlatform ui;
    AppState app(ui);
    app.programFolder = folders.program();
    Main main(app, nullptr, fakeOps(app));
    struct Row
    {
        // Qt's text form of the key sequence; an action without a shortcut yields an empty text,
        // which is compared like the others.
        const char *name, *caption, *shortcut;
        bool visible, enabled;
    };
    const Row rows[] = {
        {"mFile", "&File", "", true, true},
        {"mNew", "&New", "Ctrl+N", true, true},
        {"mOpen", "&Open Schedule", "Ctrl+O", true, true},
        {"mSave", "&Save Schedule", "Ctrl+S", true, true},
        {"mSaveAs", "Save Schedule &As", "Ctrl+A", true, true},
        {"mASCII", "Save ASCII File", "", true, true},
        {"mImport", "&Import Data", "", true, true},
        {"mnuImportZOL", "ZOL Actigraph Files (*.zol)", "", true, true},
        {"mnuImportAscii", "Text Files (*.txt; *.ebe)", "", true, true},
        {"mnuImportScheduleComponents_0", "Events", "", true, true},
        {"mnuImportScheduleComponents_1", "Work Intervals", "", true, true},
        {"mLocation", "Location Data", "", true, true},
        {"mPrint", "&Print", "", true, true},
        {"mnuPrintSomething_0", "&Current Window", "", true, true},
        {"mnuPrintSomething_1", "&Mission Timeline", "", true, true},
        {"mExit", "E&xit", "", true, true},
        {"mDummy2", "", "", false, true},
        {"mPrev_0", "&1", "", false, true},
        {"mPrev_4", "&5", "", false, true},
        {"mEdit", "&Edit", "", true, true},
        {"mCopy", "&Copy", "", true, false},
        {"mnuUndo", "&Undo", "Ctrl+U", false, false},
        {"mnuRefresh", "&Refresh", "", true, false},
        {"mEditSchedProperties", "Edit/&View Schedule Properties", "", true, false},
        {"mnuScheduleGrid", "&Schedule Grid", "", true, false},
        {"mnuSleepTable", "Edit &Sleep and Work Intervals", "", true, false},
        {"mEvents", "&Events", "", true, true},
        {"mnuEventTable", "Event Table", "", true, true},
        {"mEvent", "Define E&vent", "", true, false},
        {"mModifyEvent", "ModifyEvent", "", true, false},
        {"mEditEventProperties", "Edit event properties", "", true, true},
        {"mDeleteEvent", "Delete event", "", true, true},
        {"mnuDeleteSleep", "Delete Sleep Interval", "", false, true},
        {"mnuChangeSleep", "Change Sleep Environment", "", false, true},
        {"mnuDeleteWork", "Delete Work Interval", "", false, false},
        {"mnuConfigure", "&Program Configuration", "", false, true},
        {"mnuConfigOptions", "Options", "", false, true},
        {"mView", "&View", "", true, true},
        {"mnuGraphical", "&Graphical View", "", true, true},
        {"mnuTabular", "&Tabular View", "", true, true},
        {"mIntStats", "Summary Data &Tables", "Ctrl+T", true, true},
        {"mImportInfo", "I&mport Information", "Ctrl+M", true, true},
        {"mInfoPanel", "Tool&bar", "", true, true},
        {"mStartWizard", "Start Wizard", "", true, true},
        {"mnuDisplay", "&Graphical Display", "", true, true},
        {"mModel", "&Model", "", true, true},
        {"mRecalc", "&Recalculate", "Ctrl+R", true, false},
        {"mParameters", "Model &Parameters", "", true, true},
        {"mnuAutoSleep", "&Auto Sleep Options", "", true, true},
        {"mWindow", "&Window", "", true, true},
        {"mTile_0", "&Cascade", "", true, true},
        {"mTile_1", "Tile &Horizontally", "", true, true},
        {"mTile_2", "Tile &Vertically", "", true, true},
        {"mHelp", "&Help", "", true, true},
        {"mContents_0", "QUAV Program Help", "", true, true},
        {"mContents_2", "&About QUAV", "", true, true},
        {"mDrop1", "Drop1", "", true, true},
        {"mZoomIn", "Zoom In", "", true, true},
        {"mnuEList", "eListOptions", "", true, true},
        {"mnuPrintEList", "Print", "", true, true},
        {"mnuCopyGrid", "CopyGrid", "", true, true},
        {"mnuCG_1", "Save in file", "", true, true},
        {"mnuDashOutput", "popDashout", "", true, true},
        {"mnuDashOut_2", "Hide dashboard", "", true, true},
        {"MnuChangeTBtop", "ChangeTB", "", true, true},
        {"mnuChangeTB_1", "Zulu", "", true, true},
        {"mnuChangeTB_3", "Mission", "", true, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        QAction *a = main.item(r.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), r.caption);
        EXPECT_EQ(a->shortcut().toString(), r.shortcut);
        EXPECT_EQ(a->isVisible(), r.visible);
        // A hidden action never reports itself enabled.
        if (r.visible) {
            EXPECT_EQ(a->isEnabled(), r.enabled);
        }
    }
    EXPECT_TRUE(main.item("mInfoPanel")->isChecked());
    EXPECT_TRUE(main.item("mStartWizard")->isChecked());
    // Separators are plain lines: a text on them would show as a stray "-".
    for (const char *n : {"mContents_1", "mDummy1", "mDummy2"}) {
        EXPECT_TRUE(main.item(n)->isSeparator()) << n;
        EXPECT_TRUE(main.item(n)->text().isEmpty()) << n;
    }

    // The menu bar holds the seven top-level entries in order; the pop-up
    // menus are not among them.
    QStringList bar;
    for (QAction *a : main.menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar,
              QStringList({"mFile", "mEdit", "mView", "mnuDisplay", "mModel", "mWindow", "mHelp"}));
}

TEST(MainMenus, ToolbarPositionsTipsAndImages)
{
    Folders folders;
    TestPlatform ui;
    AppState app(ui);
    app.programFolder = folders.program();
    Main main(app, nullptr, fakeOps(app));
    // Indexed by button number, which counts from 1, so entry 0 is a filler and 22 entries
    // describe 21 buttons. A null entry from 1 on marks a separator: positions 6, 10, 16 and 19.
    const char *const tips[22] = {nullptr,
                                  "New schedule",
                                  "Open schedule",
                                  "Save schedule",
                                  "Copy active window to clipboard",
                                  "Print active window",
                                  nullptr,
                                  "Schedule statistics",
                                  "Schedule properties",
                                  "Display options",
                                  nullptr,
                                  "Sleep and Work interval tables",
                                  "Schedule Grid",
                                  "Autosleep",
                                  "Events",
                                  "Recalculate effectiveness",
                                  nullptr,
                                  "Zoom in",
                                  "Zoom out",
                                  nullptr,
                                  "Help",
                                  "Exit QUAV"};
    const QList<QAction *> actions = main.Toolbar->actions();
    ASSERT_EQ(actions.size(), 21);
    for (int i = 1; i <= 21; ++i) {
        SCOPED_TRACE(i);
        QAction *b = main.button(i);
        ASSERT_NE(b, nullptr);
        // The tool bar's own list counts from 0, so button 1 is action 0. Comparing the pointers
        // proves that the numbering follows the order on screen.
        EXPECT_EQ(actions[i - 1], b);
        EXPECT_EQ(b->isSeparator(), tips[i] == nullptr);
        if (tips[i]) {
            EXPECT_EQ(b->toolTip(), tips[i]);
            EXPECT_FALSE(b->icon().isNull());
        }
    }
    // Image 13 is the resting picture of the recalculate button; the reminder swaps it with 18 and
    // must return to it.
    EXPECT_EQ(main.buttonImage(15), 13);
}

TEST(MainMenus, ConfigureMenusFollowsTheWindows)
{
    Folders folders;
    ProgramRun run(folders);
    run.main->MDIForm_Activate();
    auto enabled = [&](int b) { return run.main->button(b)->isEnabled(); };

    // No schedule: document commands and buttons 3..18 off, the menus on.
    run.main->ConfigureMenus();
    // Numbers 6, 10 and 16 are left out because they are separators.
    for (int b : {3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18})
        EXPECT_FALSE(enabled(b)) << b;
    for (int b : {1, 2, 20, 21})
        EXPECT_TRUE(enabled(b)) << b;
    for (const char *n : {"mSave", "mSaveAs", "mPrint", "mASCII", "mCopy", "mIntStats",
                          "mnuDisplay", "mEvents", "mnuImportScheduleComponents_0"})
        EXPECT_FALSE(run.item(n)->isEnabled()) << n;
    for (const char *n : {"mEdit", "mView", "mModel"})
        EXPECT_TRUE(run.item(n)->isEnabled()) << n;
    EXPECT_FALSE(run.item("mImportInfo")->isVisible());
    EXPECT_FALSE(run.item("mWindow")->isEnabled());

    // One schedule: the document commands come on; recalculate follows the
    // window's pending run; zoom in needs a span of at least 21 hours.
    FakeScheduleWindow *w = run.openSchedule();
    ASSERT_NE(w, nullptr);
    for (int b : {3, 4, 5, 7, 8, 9, 11, 12, 13, 17, 18})
        EXPECT_TRUE(enabled(b)) << b;
    // The new document has no run pending, so recalculate stays off until RecalcNeeded is set
    // below.
    EXPECT_FALSE(enabled(15));
    EXPECT_TRUE(enabled(14)); // graphical view checked, cursor set
    for (const char *n : {"mSave", "mSaveAs", "mPrint", "mASCII", "mCopy", "mIntStats",
                          "mnuDisplay", "mEvents", "mnuImportScheduleComponents_1"})
        EXPECT_TRUE(run.item(n)->isEnabled()) << n;
    // A single window needs no arranging: this menu comes on only when the second window is added
    // below.
    EXPECT_FALSE(run.item("mWindow")->isEnabled());
    w->doc.RecalcNeeded = true;
    // One hour below the limit of 21, so zoom in goes off while the pending run turns recalculate
    // on.
    run.app.DisplaySpanHours = 20;
    run.main->ConfigureMenus();
    EXPECT_TRUE(enabled(15));
    EXPECT_FALSE(enabled(17));

    // A statistics window beside it: the Window menu; with the statistics
    // window active, copy stays and the schedule commands go.
    auto *stats = new QWidget;
    // The object name is all that sets this widget apart from any other plain QWidget, and the
    // window counts depend on it.
    stats->setObjectName("Stats");
    run.main->mdiArea->addSubWindow(stats)->show();
    // subWindowList returns the windows in order of creation unless told otherwise, so last() is
    // the statistics window just added and first(), used below, is the schedule.
    run.main->mdiArea->setActiveSubWindow(run.main->mdiArea->subWindowList().last());
    run.main->ConfigureMenus();
    EXPECT_TRUE(run.item("mWindow")->isEnabled());
    for (int b : {3, 5, 7, 8, 9, 11, 12, 13, 14, 17, 18})
        EXPECT_FALSE(enabled(b)) << b;
    EXPECT_TRUE(enabled(4));
    for (const char *n : {"mPrint", "mSave", "mModel", "mView", "mnuDisplay"})
        EXPECT_FALSE(run.item(n)->isEnabled()) << n;

    // The last schedule window closing counts itself out.
    run.main->mdiArea->setActiveSubWindow(run.main->mdiArea->subWindowList().first());
    // The closing window is still in the window area when the menus are computed, so the flag
    // makes the count one lower: one schedule less itself gives none, and Save goes off.
    // ConfigureMenus clears the flag, so it holds for one call only.
    run.main->ClosingSchedule = true;
    run.main->ConfigureMenus();
    EXPECT_FALSE(run.item("mSave")->isEnabled());
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(run.main->ClosingSchedule);
}

TEST(MainMenus, SetVisibleFollowsTheCursor)
{
    Folders folders;
    ProgramRun run(folders);
    FakeScheduleWindow *w = run.openSchedule();
    struct Case
    {
        int cursor;
        bool sleeping, working;
    };
    // 4320 and 4321 lie on either side of the limit: a cursor at 4320 is still outside the
    // schedule and 4321 is the first minute inside. The third case is well inside with neither
    // sleep nor work at the cursor.
    for (const Case c :
         {Case{4320, true, false}, Case{4321, false, true}, Case{10000, false, false}}) {
        SCOPED_TRACE(c.cursor);
        run.app.CursorMinute = c.cursor;
        w->sleeping = c.sleeping;
        w->working = c.working;
        // The round before left an event set, so it is cleared to test Define Event first.
        w->doc.EventNumber = 0;
        run.main->SetVisible();
        const bool inSchedule = c.cursor > 4320;
        EXPECT_EQ(run.item("mEvent")->isEnabled(), inSchedule);
        EXPECT_EQ(run.main->button(14)->isEnabled(), inSchedule);
        // An event at the cursor: Modify Event is offered in its place.
        w->doc.EventNumber = 1;
        run.main->SetVisible();
        EXPECT_EQ(run.item("mModifyEvent")->isEnabled(), inSchedule);
        EXPECT_EQ(run.main->button(14)->isEnabled(), inSchedule);
        // These items follow the window's answers alone: in the first case the sleep items show
        // although the cursor at 4320 is outside the schedule.
        EXPECT_EQ(run.item("mnuDeleteSleep")->isVisible(), c.sleeping);
        EXPECT_EQ(run.item("mnuChangeSleep")->isVisible(), c.sleeping);
        EXPECT_EQ(run.item("mnuDeleteWork")->isVisible(), c.working);
    }
}

TEST(MainMenus, RecalculationReminderTicks)
{
    Folders folders;
    ProgramRun run(folders);
    run.main->MDIForm_Activate();
    FakeScheduleWindow *w = run.openSchedule();
    w->doc.RecalcNeeded = true;
    // Called on the document, not on the window: the request has to travel to the main window,
    // which starts its timer and switches on the menu item and the button.
    w->doc.EnableRecalc();
    EXPECT_TRUE(run.main->rTimer->isActive());
    EXPECT_EQ(run.main->rTimer->interval(), 2000);
    EXPECT_TRUE(run.item("mRecalc")->isEnabled());
    EXPECT_TRUE(run.main->button(15)->isEnabled());
    // The picture alternates on each tick, beginning with 18, so even ticks show the resting image
    // 13.
    const int images[] = {18, 13, 18, 13, 18, 13};
    for (int tick = 1; tick <= 6; ++tick) {
        // Called directly, which makes the six ticks independent of the 2000 ms interval.
        run.main->rTimer_Timer();
        EXPECT_EQ(run.main->buttonImage(15), images[tick - 1]) << tick;
        // The first three ticks beep and the later ones only change the picture: the count goes 1,
        // 2, 3, 3, 3, 3.
        EXPECT_EQ(run.ui.beeps, std::min(tick, 3)) << tick;
        EXPECT_EQ(run.main->rTimerTag, QString::number(tick));
    }
    // Cancelling must undo the whole reminder: timer, picture, menu item and button.
    w->doc.CancelRecalc();
    EXPECT_FALSE(run.main->rTimer->isActive());
    EXPECT_EQ(run.main->buttonImage(15), 13);
    EXPECT_FALSE(run.item("mRecalc")->isEnabled());
    EXPECT_FALSE(run.main->button(15)->isEnabled());
}

TEST(MainMenus, ZoomSpansAndTheMinutesPerRowBox)
{
    Folders folders;
    ProgramRun run(folders);
    FakeScheduleWindow *w = run.openSchedule();
    struct Case
    {
        std::int32_t start;
        bool in;
        std::vector<std::int32_t> spans;
    };
    // Zooming in halves the span: 168 gives 84, 42 and 21, and the next half would fall below the
    // lower limit, so it becomes 20 and stays there. A start of 0 takes the same steps as 168.
    // Zooming out doubles it, except that 160 leads to 312 and not 320; 168 gives 336 and 672.
    const Case cases[] = {
        {0, true, {84, 42, 21, 20, 20}},
        {168, true, {84, 42, 21, 20}},
        {20, false, {40, 80, 160, 312, 624, 1248}},
        {168, false, {336, 672}},
    };
    for (const Case &c : cases) {
        run.app.DisplaySpanHours = c.start;
        for (std::int32_t expected : c.spans) {
            run.main->Toolbar_ButtonClick(c.in ? 17 : 18);
            EXPECT_EQ(run.app.DisplaySpanHours, expected);
        }
        // Only a zoom in that ended on the lower limit of 20 switches the button off; zooming out
        // from 20 has to switch it on again.
        EXPECT_EQ(run.main->button(17)->isEnabled(), !(c.in && c.spans.back() == 20));
    }
    // The zoom hides the window's dashboard, but the program's own switch DashOn is a separate
    // value and must survive, as the next step checks.
    EXPECT_TRUE(w->dashboardHidden);
    EXPECT_GT(w->view.draws, 0);

    // The zoom keeps the dashboard switch.
    run.app.DashOn = true;
    run.main->Toolbar_ButtonClick(18);
    EXPECT_TRUE(run.app.DashOn);

    // In the table view the zoom buttons open the minutes-per-row box.
    w->view.tableView = true;
    // Remembered so that the check after the click shows that the zoom button left the span alone
    // in table view.
    const std::int32_t span = run.app.DisplaySpanHours;
    run.main->Toolbar_ButtonClick(17);
    EXPECT_EQ(run.app.DisplaySpanHours, span);
    EXPECT_TRUE(run.main->fTableRowSize->isVisibleTo(run.main.get()));
    // The logo gives way to the box while the box is shown, as it does for the progress box.
    EXPECT_FALSE(run.main->QUAVLogoNew->isVisibleTo(run.main.get()));
    EXPECT_EQ(run.main->TableRowSize->currentText(), "30");
    run.main->rSizeOK->click();
    EXPECT_FALSE(run.main->fTableRowSize->isVisibleTo(run.main.get()));
    // The choice reaches the window only through the OK button, by way of setTableRowMinutes.
    EXPECT_EQ(w->rowMinutes, 30);
}

TEST(MainWindows, SplashAndAboutCloseOnlyInTheirCorner)
{
    struct Case
    {
        int x, y;
        bool closes;
    };
    // The corner is at the top right of the 600 by 400 window and takes x above 570 and y below
    // 24. (571, 23) is its innermost point; (570, 0) and (590, 24) each miss it by one pixel in
    // one direction.
    const Case cases[] = {
        {571, 23, true}, {599, 0, true}, {570, 0, false}, {590, 24, false}, {300, 200, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Splash::InCloseCorner(QPoint(c.x, c.y)), c.closes);

        // A guarded pointer, because the splash may delete itself on closing. It turns null then,
        // so the check and the delete below work in both cases.
        QPointer<Splash> splash = new Splash("3.3.01");
        splash->show();
        EXPECT_EQ(splash->size(), QSize(600, 400));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.x, c.y), QPointF(c.x, c.y),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once and does not take the event over, so the same object on the
        // stack can be sent to the About box as well.
        QApplication::sendEvent(splash, &release);
        QApplication::processEvents();
        EXPECT_EQ(splash.isNull() || !splash->isVisible(), c.closes);
        delete splash.data();

        About about("3.3.01");
        about.show();
        EXPECT_EQ(about.size(), QSize(600, 400));
        EXPECT_TRUE(about.Timer1()->isActive());
        EXPECT_EQ(about.Timer1()->interval(), 10000);
        QApplication::sendEvent(&about, &release);
        EXPECT_EQ(!about.isVisible(), c.closes);
        // Closing by a click must stop the timer too, or it would fire later on a hidden box.
        EXPECT_EQ(!about.Timer1()->isActive(), c.closes);
    }

    // The About box closes itself when its timer runs out.
    About about("3.3.01");
    about.show();
    // The signal of QTimer is private and cannot be emitted from outside, but calling it by name
    // through the meta object works and saves the wait of 10 seconds. It does not stop the timer,
    // so the box has to do that itself.
    QMetaObject::invokeMethod(about.Timer1(), "timeout");
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.Timer1()->isActive());
}

TEST(MainWindows, HelpOpensTheRightTopic)
{
    Folders folders;
    ProgramRun run(folders);
    run.main->MDIForm_Activate();
    ASSERT_NE(run.main->splash(), nullptr);

    // Help > "QUAV Program Help": the contents, and the splash goes.
    run.item("mContents_0")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(run.ui.helpTopics, std::vector<int>({0}));
    EXPECT_EQ(run.main->splash(), nullptr);

    // The wizard's "Need help getting started": topic 7.
    run.main->startup()->findChild<QPushButton *>("cmdGetStarted")->click();
    EXPECT_EQ(run.ui.helpTopics, std::vector<int>({0, 7}));

    // F1 in the main window: its own page (the window installs the key).
    QTest::keyClick(run.main.get(), Qt::Key_F1);
    EXPECT_EQ(run.ui.helpTopics, std::vector<int>({0, 7, 10}));
    // The F1 entry is dropped so that the final check of the list is simple: neither
    // openHelpWindow, nor the About box, nor the separator may add a topic to it.
    run.ui.helpTopics = {0, 7};

    // The help window shows the page of each topic.
    struct Case
    {
        int topic;
        const char *page;
        const char *title;
    };
    // Each topic number leads to one page. 999 stands for a number without a page, which falls
    // back to the contents page.
    const Case cases[] = {{0, "QUAV.html", "QUAV Program Help"},
                          {7, "getting-started.html", "Getting started"},
                          {13, "autosleep.html", "Auto Sleep options"},
                          {999, "QUAV.html", "QUAV Program Help"}};
    for (const Case &c : cases) {
        run.main->openHelpWindow(c.topic);
        ASSERT_NE(run.main->helpWindow(), nullptr);
        EXPECT_EQ(run.main->helpWindow()->currentPage(), c.page);
        EXPECT_EQ(run.main->helpWindow()->browser()->documentTitle(), c.title);
    }

    // Help > "About QUAV": the box is shown modally until its timer runs out,
    // then kept hidden for the next time.
    QTimer::singleShot(0, [&] {
        if (!run.main->about()) {
            test::closeModalDialogs(); // checked below
            return;
        }
        EXPECT_TRUE(run.main->about()->isVisible());
        EXPECT_TRUE(run.main->about()->Timer1()->isActive());
        QMetaObject::invokeMethod(run.main->about()->Timer1(), "timeout");
    });
    run.main->GetHelp(2);
    ASSERT_NE(run.main->about(), nullptr);
    // The object outlives its closing, so about() stays valid and the same box can be shown again.
    EXPECT_FALSE(run.main->about()->isVisible());
    run.main->GetHelp(1); // the separator does nothing
    EXPECT_EQ(run.ui.helpTopics, std::vector<int>({0, 7}));

    // A page that went missing is reported with the help file's path.
    fs::remove(folders.program() + "/help/events.html");
    run.ui.expectMessage("Help File \"" + folders.program() + "/help/QUAV.html\" not found");
    // Topic 16 leads to the page just removed. The message still names the main help page, as when
    // the whole help folder is gone.
    run.main->openHelpWindow(16);
}

TEST(MainWindows, ProgressBoxAndDroppedFiles)
{
    Folders folders;
    ProgramRun run(folders);
    run.main->InitProgress("Calculating Model");
    EXPECT_TRUE(run.main->fProgress->isVisibleTo(run.main.get()));
    EXPECT_EQ(run.main->lblProgress->text(), "Calculating Model");
    EXPECT_EQ(run.main->ProgressBar->value(), 0);
    EXPECT_FALSE(run.main->QUAVLogoNew->isVisibleTo(run.main.get()));

    // A dropped file is taken as it is (no change of case) and opened at once;
    // of several dropped files only the first.
    run.ui.expectMessage("Dropped.QXM");
    run.main->dropFile(folders.program() + "/Dropped.QXM");
    EXPECT_TRUE(run.ui.allAnswered());

    run.ui.expectMessage("First.qsc");
    // The first entry is a web address and not a local file, so it is passed over and First.qsc
    // counts as the first file. The later two must not be opened.
    run.main->dropFiles(
        {QUrl("https://example.org/x.qsc"),
         QUrl::fromLocalFile(QString::fromStdString(folders.program() + "/First.qsc")),
         QUrl::fromLocalFile(QString::fromStdString(folders.program() + "/Second.qsc")),
         QUrl::fromLocalFile(QString::fromStdString(folders.program() + "/Third.qsc"))});
    EXPECT_TRUE(run.ui.allAnswered());
    // One message for each of the two drops, which shows that Second.qsc and Third.qsc raised
    // none.
    EXPECT_EQ(run.ui.prompts.size(), 2u);
}

TEST(MainWindows, StartWizardChoices)
{
    Folders folders;
    ProgramRun run(folders);
    // The tool strip comes back when the wizard closes as the View menu's
    // "Toolbar" says: unticked, it stays hidden and the item keeps its state.
    run.main->mInfoPanel_Click();
    run.main->MDIForm_Activate();
    ASSERT_NE(run.main->startup(), nullptr);
    EXPECT_EQ(run.main->startup()->windowTitle(), "What do you want to do?");
    EXPECT_FALSE(run.main->startup()->windowFlags() & Qt::WindowCloseButtonHint);
    // "Open an existing schedule" runs the open command, which asks for a file.
    run.ui.expectFileCancel(platform::ScriptedPlatform::Kind::OpenFile);
    run.main->startup()->findChild<QPushButton *>("cmdOpenSched")->click();
    EXPECT_TRUE(run.ui.allAnswered());
    EXPECT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));
    EXPECT_FALSE(run.item("mInfoPanel")->isChecked());
    QApplication::processEvents();
    EXPECT_EQ(run.main->startup(), nullptr);
    EXPECT_EQ(run.main->nSchedules(), 0);
}

TEST(MainWindows, StartWizardClosedByTheWindowSystemEndsAsStartUsingQuav)
{
    // A close the window system asks for (a close button its window manager
    // draws, Alt+F4) ends the wizard, and the tool strip it hid comes back
    // beside the ticked "Toolbar", as after "Start using QUAV".
    Folders folders;
    ProgramRun run(folders);
    run.main->MDIForm_Activate();
    ASSERT_NE(run.main->startup(), nullptr);
    ASSERT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));
    // close() takes the same path as a request of the window system, unlike a click on one of the
    // wizard's buttons.
    EXPECT_TRUE(run.main->startup()->close());
    EXPECT_TRUE(run.main->Tools->isVisibleTo(run.main.get()));
    EXPECT_TRUE(run.item("mInfoPanel")->isChecked());
    EXPECT_TRUE(run.ui.helpTopics.empty());
    QApplication::processEvents();
    EXPECT_EQ(run.main->startup(), nullptr);

    // With "Toolbar" unticked the strip stays hidden, beside its tick.
    Folders unticked;
    // Constructing the second Folders has pointed the environment at its own empty directories, so
    // this run starts from default settings although the first run is still alive.
    ProgramRun second(unticked);
    second.main->mInfoPanel_Click();
    second.main->MDIForm_Activate();
    ASSERT_NE(second.main->startup(), nullptr);
    EXPECT_TRUE(second.main->startup()->close());
    EXPECT_FALSE(second.main->Tools->isVisibleTo(second.main.get()));
    EXPECT_FALSE(second.item("mInfoPanel")->isChecked());
}

TEST(MainStartUp, CurrentDirectoryAlwaysEndsInASeparator)
{
    struct Case
    {
        const char *dataPath; // nullptr: no settings file
        std::string expected;
    };
    Folders folders;
    // Without settings the file dialogs start in the user's home folder (the
    // program folder is seldom the user's to write in).
    const Case cases[] = {{nullptr, folders.home() + "/"},
                          {"/data/schedules", "/data/schedules/"},
                          {"/data/schedules/", "/data/schedules/"},
                          {"C:\\Data\\", "C:\\Data\\"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataPath ? c.dataPath : "(defaults)");
        // Each start leaves a settings file behind and the folders are shared by all cases, so it
        // is removed before the next case sets up its own.
        fs::remove(folders.settingsFile());
        if (c.dataPath) {
            UserParameters p = DefaultUserParameters(folders.home());
            p.DataPath = c.dataPath;
            TestPlatform ui;
            fs::create_directories(fs::path(folders.settingsFile()).parent_path());
            ASSERT_TRUE(WriteUserParameters(folders.settingsFile(), p, ui));
        }
        ProgramRun run(folders);
        EXPECT_EQ(run.app.CurrentDirectory, c.expected);
    }
}

TEST(MainStartUp, AFailingStepDoesNotStopTheStart)
{
    // The shared data folder cannot be made (its parent is a file): the
    // location steps fail and say so, the start goes on.
    Folders folders;
    test::writeFile(folders.pub() + "-file", "");
    // The path goes through a regular file, so no directory can be created there. It replaces the
    // value Folders has set, and the Folders destructor removes the variable at the end.
    setenv("PUBLIC", (folders.pub() + "-file/sub").c_str(), 1);
    platform::SilentPlatform ui; // the location steps' own messages are not counted here
    AppState app(ui);
    app.programFolder = folders.program();
    Main main(app, nullptr, fakeOps(app));
    main.Form_Load("");
    EXPECT_EQ(main.windowTitle(), "QUAV Version 3.3.01");
    EXPECT_EQ(test::readFile(folders.settingsFile()),
              UserParametersXml(DefaultUserParameters(folders.program())));
    main.MDIForm_Activate();
    EXPECT_TRUE(main.ActivatedOnce());
    fs::remove(folders.pub() + "-file");
}

TEST(MainWindows, DesktopServicesReachTheMainWindow)
{
    // The computing side's progress box and help go through the platform;
    // the main window serves them once it exists, and lets go when it ends.
    Folders folders;
    platform::QtPlatform qt;
    AppState app(qt);
    app.programFolder = folders.program();
    {
        // Here the platform itself is passed in, so the window registers with it. The inner block
        // ends the window while qt and app live on, which is what the last two checks need.
        Main main(app, &qt, fakeOps(app));
        qt.progressShow("Calculating Light/Dark");
        // More than a hundred percent is accepted and shown as 100.
        qt.progressSet(140);
        EXPECT_TRUE(main.fProgress->isVisibleTo(&main));
        EXPECT_EQ(main.lblProgress->text(), "Calculating Light/Dark");
        EXPECT_EQ(main.ProgressBar->value(), 100);
        qt.progressHide();
        EXPECT_FALSE(main.fProgress->isVisibleTo(&main));

        qt.showHelp(7);
        ASSERT_NE(main.helpWindow(), nullptr);
        EXPECT_EQ(main.helpWindow()->currentPage(), "getting-started.html");
        EXPECT_EQ(app.frame, &main);
    }
    // Both links must be cut when the window ends: app and qt outlive it, and a later help request
    // would otherwise call into a destroyed window.
    EXPECT_EQ(app.frame, nullptr);
    EXPECT_FALSE(qt.onShowHelp);
}

TEST(MainWindows, TheProgressBarMovesAtMostEvery50MillisecondsAndClosesOnAHundred)
{
    Folders folders;
    platform::QtPlatform qt;
    AppState app(qt);
    app.programFolder = folders.program();
    Main main(app, &qt, fakeOps(app));
    std::chrono::steady_clock::time_point now{};
    // The throttle reads this variable instead of the real clock, so the loop alone decides how
    // much time passes and the result does not depend on the speed of the machine.
    main.progressThrottle().setClock([&] { return now; });
    qt.progressShow("Calculating Model");
    EXPECT_EQ(main.ProgressBar->value(), 0);
    std::vector<int> shown;
    bool visibleAtTheEnd = false;
    // Connected after progressShow, so the initial 0 is not recorded. The signal comes only when
    // the value changes, which makes the list the exact series of moves.
    QObject::connect(main.ProgressBar, &QProgressBar::valueChanged, [&](int value) {
        shown.push_back(value);
        if (value == 100)
            visibleAtTheEnd = main.fProgress->isVisibleTo(&main);
    });
    for (int percent = 1; percent <= 99; ++percent) {
        now += std::chrono::milliseconds(2); // 2 ms a percent: 25 percents a move
        qt.progressSet(percent);
    }
    // The last move was at 75, at 150 ms; percent 99 comes at 198 ms, only 48 ms later, and is
    // held back. Hiding must therefore bring the bar to 100 itself, regardless of the throttle,
    // and only then close the box.
    qt.progressHide();
    EXPECT_EQ(shown, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_TRUE(visibleAtTheEnd) << "100 % shows before the box closes";
    EXPECT_FALSE(main.fProgress->isVisibleTo(&main));
}

TEST(MainWindows, EndsCleanlyWithOpenWindows)
{
    // A shown main window with an active schedule window and a statistics
    // window is destroyed as a whole (sanitizers watch the window walks).
    Folders folders;
    ProgramRun run(folders);
    run.main->show();
    run.openSchedule();
    auto *stats = new QWidget;
    stats->setObjectName("Stats");
    run.main->mdiArea->addSubWindow(stats)->show();
    run.openSchedule();
    QApplication::processEvents();
    EXPECT_EQ(run.main->nSchedules(), 2);
    EXPECT_EQ(run.main->nStatforms(), 1);
    // Destroys the window while its child windows are still open. The ProgramRun destructor resets
    // the pointer again, which does nothing on an empty one.
    run.main.reset();
    EXPECT_EQ(run.app.frame, nullptr);
}

TEST(MainMenus, ViewMenuCheckItemsInvertOncePerClick)
{
    Folders folders;
    ProgramRun run(folders);
    run.main->MDIForm_Activate();
    // The wizard hides the tool strip while it is up, so it is closed first; otherwise the strip
    // would not follow the Toolbar item.
    run.main->startup()->findChild<QPushButton *>("cmdStartNow")->click();
    QApplication::processEvents();

    QAction *toolbar = run.item("mInfoPanel");
    // trigger() goes through Qt, which inverts a checkable item before its handler runs, whereas
    // other tests call mInfoPanel_Click() directly and expect it to invert the tick. Both ways
    // must end in one change: a second one would put the tick back where it was.
    toolbar->trigger();
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(run.main->Tools->isVisibleTo(run.main.get()));
    toolbar->trigger();
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(run.main->Tools->isVisibleTo(run.main.get()));

    QAction *wizard = run.item("mStartWizard");
    wizard->trigger();
    EXPECT_FALSE(wizard->isChecked());
    wizard->trigger();
    EXPECT_TRUE(wizard->isChecked());
    ASSERT_NE(run.main->startup(), nullptr);
    EXPECT_TRUE(run.main->startup()->isVisible());
    EXPECT_FALSE(run.main->startup()->DontShow()->isChecked());
}

TEST(MainMenus, MissionTimelineRunsOnTheActiveSchedule)
{
    Folders folders;
    ProgramRun run(folders);
    QAction *timeline = run.item("mnuPrintSomething_1");
    // Without a schedule window nothing happens.
    timeline->trigger();

    FakeScheduleWindow *w = run.openSchedule();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(timeline->isEnabled());
    run.ui.expectMessage("The schedule must have at least two waypoints to print a timeline");
    timeline->trigger();

    // Also in table view; the set-up dialog is a child of the main window,
    // and its Cancel prints nothing.
    w->view.tableView = true;
    Schedule &doc = w->doc;
    // The count and the array are set together, and the array runs from 1 to 2, so both events are
    // in range for code that walks up to EventCount. Two events are the least the timeline
    // accepts.
    doc.Header.EventCount = 2;
    doc.Events.redim(1, 2);
    doc.Events[1].Description = "Out";
    doc.Events[2].Description = "Back";
    doc.Events[2].MinuteIndex = 4400;
    int shown = 0;
    // Queued first because triggering the item blocks in the dialog. The dialog is looked up among
    // the children of the main window, so finding it also proves its parent.
    QTimer::singleShot(0, [&] {
        auto *dialog = run.main->findChild<QDialog *>("Timeline");
        if (!dialog) {
            test::closeModalDialogs(); // `shown` stays 0: checked below
            return;
        }
        shown += dialog->isVisible() ? 1 : 0;
        dialog->findChild<QPushButton *>("cmdCancel")->click();
    });
    timeline->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(run.app.Timeline.Cancelled);
}

// Help asked for from a modal dialog: the help window is no child of the
// dialog, can be used while the dialog is up (also when it was open before
// the dialog came up, and under a second modal dialog), and outlives the
// dialog, going back to the main window it is kept above.
TEST(MainWindows, HelpWindowOutlivesTheModalDialogAndStaysUsable)
{
    Folders folders;
    ProgramRun run(folders);

    struct Seen
    {
        // The starting values are those that fail the checks: if the timer function never gets as
        // far as filling them in, the test does not pass by accident.
        bool open = false, window = false, blocked = true, nestedBlocked = true;
        QWidget *parent = nullptr;
        QString page, afterClick;
    };
    // Copies the state of the help window while the dialog is still up; the checks run after the
    // dialog has been deleted, when it could no longer be observed.
    const auto look = [&](Seen &seen) {
        HelpWindow *help = run.main->helpWindow();
        seen.open = help && help->isVisible();
        if (!help)
            return;
        seen.window = help->isWindow();
        seen.parent = help->parentWidget();
        seen.blocked = help->blocked();
        seen.page = help->currentPage();
    };

    // The help window of the first pass is not closed, so the second pass starts with it open and
    // opens the contents in it before the dialog comes up.
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "opened from the Help menu first" : "opened by the dialog");
        if (openedBefore)
            run.main->openHelpWindow(0);
        auto *dialog = new QDialog(run.main.get());
        Seen seen;
        QTimer::singleShot(0, [&] {
            run.main->openHelpWindow(13);
            QApplication::processEvents();
            look(seen);
            if (HelpWindow *help = run.main->helpWindow()) {
                // Usable: its own buttons work while the dialog is up.
                help->findChild<QPushButton *>("cmdContents")->click();
                seen.afterClick = help->currentPage();
                // A message box over the dialog: the help window goes on
                // with the topmost modal dialog.
                QDialog box(dialog);
                // A timer within a timer: the inner one has to be queued before box.exec() blocks
                // and runs in the event loop of that box, when two modal dialogs are open.
                QTimer::singleShot(0, [&] {
                    QApplication::processEvents();
                    seen.nestedBlocked = help->blocked();
                    box.accept();
                });
                box.exec();
            }
            // Reached with or without a help window, so the outer exec() returns in either case.
            dialog->accept();
        });
        dialog->exec();
        // A help window that was a child of the dialog would be destroyed here, and the checks
        // below would find it gone.
        delete dialog;
        QApplication::processEvents();

        EXPECT_TRUE(seen.open);
        EXPECT_TRUE(seen.window);
        EXPECT_EQ(seen.parent, nullptr);
        EXPECT_FALSE(seen.blocked);
        EXPECT_FALSE(seen.nestedBlocked);
        EXPECT_EQ(seen.page, "autosleep.html");
        EXPECT_EQ(seen.afterClick, "QUAV.html");
        // The dialog is gone; the help window is still there.
        ASSERT_NE(run.main->helpWindow(), nullptr);
        EXPECT_TRUE(run.main->helpWindow()->isVisible());
        EXPECT_FALSE(run.main->helpWindow()->blocked());
        EXPECT_EQ(run.main->helpWindow()->parentWidget(), nullptr);
        // With no parent widget, the help window stays above the main window only through the
        // transient parent of its native window handle. The handle must exist before that can be
        // compared.
        ASSERT_NE(run.main->helpWindow()->windowHandle(), nullptr);
        EXPECT_EQ(run.main->helpWindow()->windowHandle()->transientParent(),
                  run.main->windowHandle());
    }
}
