// A schedule window keeps its statistics window in step: one reload for a
// run of refreshes, none without a statistics window, and none while a modal
// editor works on the active copies.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/TestEditors.h"
#include "support/core/TestPlatform.h"
#include "support/gui/EventPump.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace quav::test {
namespace {

struct RefreshFixture : ::testing::Test
{
    TestPlatform ui;
    AppState app{ui};
    TestEditors editors{app};
    QMdiArea area;
    view::ScheduleWindow *window = nullptr;
    QWidget *stats = nullptr;

    RefreshFixture()
    {
        area.resize(900, 600);
        area.show();
        window = new view::ScheduleWindow(app);
        Schedule &s = window->doc();
        s.Header.Name = "Week one";
        s.Header.Days = 1;
        s.Header.StartDate = DateSerial(2024, 3, 1);
        s.MaxE = MaxEFor(1);
        s.nDays = 1;
        for (auto *a : {&s.Effectiveness, &s.Reservoir})
            a->redim(1, s.MaxE);
        s.Status.redim(1, s.MaxE);
        area.addSubWindow(window)->show();
    }
    ~RefreshFixture() override
    {
        window->doc().SchChanged = false;
        area.closeAllSubWindows();
        QApplication::processEvents();
    }
    void addStats(const char *name)
    {
        stats = new QWidget;
        stats->setObjectName("Stats");
        stats->setProperty("SchedName", name);
        area.addSubWindow(stats);
    }
};

TEST_F(RefreshFixture, ARunOfRefreshesReloadsTheStatisticsWindowOnce)
{
    addStats("Week one");
    window->RefreshGrids();
    window->RefreshGrids();
    EXPECT_TRUE(editors.stats.empty()); // not while the present event runs
    pump(50);
    ASSERT_EQ(editors.stats.size(), 1u);
    EXPECT_EQ(editors.stats[0].SchedName, "Week one");
    window->RefreshGrids();
    pump(50);
    EXPECT_EQ(editors.stats.size(), 2u);
}

TEST_F(RefreshFixture, NoStatisticsWindowOfThatNameNoReload)
{
    addStats("Week two");
    window->RefreshGrids();
    pump(50);
    EXPECT_TRUE(editors.stats.empty());
}

// A window of the schedule's name that shows another open schedule (the
// same file opened twice) is that schedule's: no reload takes it over.
TEST_F(RefreshFixture, AWindowOfItsNameThatShowsAnotherScheduleIsNotReloaded)
{
    addStats("Week one");
    stats->setProperty("scheduleId", QVariant::fromValue<qulonglong>(window->doc().id() + 1));
    window->RefreshGrids();
    pump(50);
    EXPECT_TRUE(editors.stats.empty());
    // Its own window is reloaded whatever name it carries.
    stats->setProperty("scheduleId", QVariant::fromValue<qulonglong>(window->doc().id()));
    stats->setProperty("SchedName", "Week one, renamed");
    window->RefreshGrids();
    pump(50);
    EXPECT_EQ(editors.stats.size(), 1u);
}

TEST_F(RefreshFixture, AModalEditorKeepsItsActiveCopiesUntilItCloses)
{
    addStats("Week one");
    app.ActiveStatus.redim(1, 10); // what the editor works on
    QDialog editor;
    editor.setModal(true);
    editor.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &editor);
    window->RefreshGrids();
    pump(400);
    EXPECT_TRUE(editors.stats.empty());
    EXPECT_EQ(app.ActiveStatus.upper(), 10);
    editor.close();
    pump(400);
    EXPECT_EQ(editors.stats.size(), 1u);
    EXPECT_EQ(app.ActiveStatus.upper(), MaxEFor(1));
}

} // namespace
} // namespace quav::test
