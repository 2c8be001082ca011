#pragma once

// The real main window with real schedule windows, in temporary program,
// settings and data folders: the fixture of the tests that drive the
// program as a user would.

#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "frame/EventCommands.h"
#include "frame/FileCommands.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "frame/ScheduleWindowClass.h"
#include "frame/StatsCommands.h"
#include "support/core/ProgramFolders.h"
#include "support/core/TestPlatform.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDialogs.h"
#include "tables/Stats.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quav {

namespace fs = std::filesystem;

struct MainWindowFixture : ::testing::Test
{
    test::TempDir dir;
    test::TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<Main> main;

    void SetUp() override
    {
        app.programFolder = test::InstallProgram(dir);

        main = std::make_unique<Main>(app, nullptr, std::make_unique<ScheduleWindowClass>(app));
        main->Form_Load("");
        app.CurrentDirectory = dir.file("work") + "/";
        main->resize(1000, 700);
        main->show();
        // The program runs its first activation (the start wizard, the
        // splash) as soon as its event loop starts, before the user can do
        // anything. Left to the platform's activation of the window, it ran
        // whenever the test's loops got round to it, on a busy machine in the
        // middle of a test, where the windows it shows close an open
        // drop-down list and take the activation from the test's dialog.
        main->MDIForm_Activate();
    }
    void TearDown() override
    {
        closeAll();
        main.reset();
        QApplication::processEvents();
        test::UninstallProgram();
    }

    // Windows left open close without questions.
    void closeAll()
    {
        for (Schedule *doc : windows())
            doc->SchChanged = false;
        main->findChild<QMdiArea *>()->closeAllSubWindows();
        QApplication::processEvents();
    }

    FileCommands &commands() { return main->fileCommands(); }
    QMdiArea *area() { return main->findChild<QMdiArea *>(); }
    std::vector<Schedule *> windows() { return main->scheduleWindows(); }

    view::ScheduleWindow *windowOf(Schedule *doc)
    {
        for (QMdiSubWindow *s : main->findChild<QMdiArea *>()->subWindowList())
            if (auto *w = qobject_cast<view::ScheduleWindow *>(s->widget()); w && &w->doc() == doc)
                return w;
        return nullptr;
    }

    QMdiSubWindow *subOf(Schedule *doc)
    {
        return qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget());
    }

    // The window's first activation, where the platform gives none.
    void activate(Schedule *doc)
    {
        QApplication::processEvents();
        view::ScheduleWindow *w = windowOf(doc);
        ASSERT_NE(w, nullptr);
        if (!w->WindowInitialised)
            w->Form_Activate();
    }

    // Home in the window of `doc`: minute 1, asleep in the lead-in.
    void home(Schedule *doc)
    {
        constexpr int HomeKey = 36;
        view::ScheduleWindow *w = windowOf(doc);
        w->KeyDown(HomeKey, 0);
        ASSERT_EQ(app.CursorMinute, 1);
        ASSERT_TRUE(w->Sleeping());
    }

    // A new schedule made through New, set up by its window.
    Schedule *newSchedule(const char *name, const char *days)
    {
        test::answerModal("cmdSchedOK", {{"SchedName", name}, {"tbDays", days}});
        commands().mNew_Click();
        Schedule *doc = main->activeScheduleWindow();
        EXPECT_NE(doc, nullptr);
        if (doc)
            activate(doc);
        return doc;
    }

    std::string saveAs(Schedule *doc, const std::string &file)
    {
        const std::string path = dir.file("work/" + file);
        ui.expectSaveFile(path);
        main->findChild<QMdiArea *>()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget()));
        commands().mSaveAs_Click();
        return path;
    }
};

// The main window with the statistics windows, which the schedules reach
// through the editors' host, as in the program.
struct MainWithStatisticsFixture : MainWindowFixture
{
    std::unique_ptr<QtEditorsHost> editors;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        editors->setStatistics(&main->statsCommands());
    }
    void TearDown() override
    {
        // The windows go while the host they reach their statistics through
        // is still there.
        closeAll();
        editors.reset();
        MainWindowFixture::TearDown();
    }

    using MainWindowFixture::subOf;
    static QMdiSubWindow *subOf(tables::Stats *stats)
    {
        return qobject_cast<QMdiSubWindow *>(stats->parentWidget());
    }
    // The windows the Window menu lists, as it lists them when it opens.
    std::vector<std::string> windowMenu()
    {
        QMenu *menu = main->menu("mWindow");
        emit menu->aboutToShow();
        std::vector<std::string> entries;
        for (QAction *a : menu->actions())
            if (a->property("windowEntry").toBool())
                entries.push_back(a->text().section(' ', 1).toStdString());
        return entries;
    }
    // The window brought to the front, as a click on it brings it.
    void backTo(Schedule *doc)
    {
        area()->setActiveSubWindow(subOf(doc));
        windowOf(doc)->Form_Activate();
        test::pump(50);
    }
    // A nap marked with the S keys on day 1: the schedule changes, and its
    // statistics window, when it has one, shows the new sleep.
    void nap(Schedule *doc, int fromHour, int toHour)
    {
        app.CursorMinute = FirstMinute + fromHour * 60;
        ASSERT_TRUE(doc->MarkSpan('S', 0));
        app.CursorMinute = FirstMinute + toHour * 60;
        test::answerModal("cmdOK"); // the sleep environment as it is
        ASSERT_TRUE(doc->MarkSpan('S', 1));
        test::pump(50);
    }
    static int sleepRows(tables::Stats *stats) { return stats->book().SleepStats.rows(); }
};

// The main window with its statistics windows and the event commands
// (Define Event, Edit event properties, Delete event, the event table), as
// the program wires them.
struct MainWithEventCommandsFixture : MainWithStatisticsFixture
{
    std::unique_ptr<EventCommands> events;

    void SetUp() override
    {
        MainWithStatisticsFixture::SetUp();
        events = std::make_unique<EventCommands>(app, *main, *editors);
    }
    void TearDown() override
    {
        // The windows go while the commands they reach are still there.
        closeAll();
        events.reset();
        MainWithStatisticsFixture::TearDown();
    }
};

} // namespace quav
