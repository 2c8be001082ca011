// The main window's statistics commands with the real statistics windows:
// View > Summary Data Tables, Edit > Copy, the CopyGrid items, the hiding of
// a closing schedule's window and the renaming after Save As.

#include "frame/StatsCommands.h"
#include "StandInWindows.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace quav::test {
namespace {

class ScheduleStandIn : public QWidget
{
public:
    explicit ScheduleStandIn(AppState &app) : doc(app) {}
    Schedule doc;
};

struct StatsCommandsFrame : ::testing::Test
{
    TestPlatform ui;
    AppState app{ui};
    std::unique_ptr<Main> main;
    std::unique_ptr<QtEditorsHost> editors;

    StatsCommandsFrame()
    {
        main = std::make_unique<Main>(app, nullptr, test::standIns<ScheduleStandIn>(app));
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        editors->setStatistics(&main->statsCommands());
        main->resize(1200, 900);
        main->show();
    }
    ~StatsCommandsFrame() override
    {
        main->mdiArea->closeAllSubWindows();
        editors.reset();
        main.reset();
        QApplication::processEvents();
    }

    // A one-day schedule: asleep to 07:00, work 09:00-12:00, awake after.
    Schedule &open(const std::string &name)
    {
        Schedule &s = main->createScheduleWindow();
        s.Header.Name = name;
        s.Header.Days = 1;
        s.Header.StartDate = DateSerial(2024, 3, 1);
        s.nDays = 1;
        s.Date0 = s.Header.StartDate;
        s.MaxE = MaxEFor(1);
        s.Status.redim(1, s.MaxE);
        s.Effectiveness.redim(1, s.MaxE);
        s.Reservoir.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m) {
            if (m < FirstMinute + 420)
                s.Status[m] = Flag::Asleep;
            else if (m >= FirstMinute + 540 && m < FirstMinute + 720)
                s.Status[m] = Flag::Work;
            s.Effectiveness[m] = 88;
            s.Reservoir[m] = 2000;
        }
        main->showScheduleWindow(s);
        main->ConfigureMenus();
        return s;
    }
    tables::Stats *stats(const std::string &name) { return tables::FindStats(main->mdiArea, name); }
    QMdiSubWindow *subOf(QWidget *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }
};

TEST_F(StatsCommandsFrame, SummaryDataTablesShowsTheActiveSchedulesWindowAHiddenOneToo)
{
    open("Night shift");
    main->item("mIntStats")->trigger();
    tables::Stats *s = stats("Night shift");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(subOf(s)->isVisible());
    EXPECT_EQ(main->activeChildName(), "Stats");
    EXPECT_EQ(s->book().WorkStats.text(2, 2), "09:00");
    EXPECT_EQ(main->nStatforms(), 1);

    // The schedule closes: its statistics window is hidden, not unloaded.
    main->KillStatForm("Night shift");
    EXPECT_FALSE(subOf(s)->isVisible());
    EXPECT_EQ(main->nStatforms(), 1);

    // The toolbar's button 7 (same command) shows the hidden window again.
    main->mdiArea->setActiveSubWindow(main->mdiArea->subWindowList().front());
    ASSERT_EQ(main->activeChildName(), "Schedule");
    main->Toolbar_ButtonClick(7);
    EXPECT_EQ(stats("Night shift"), s);
    EXPECT_TRUE(subOf(s)->isVisible());
    EXPECT_EQ(s->loads(), 2);

    // Saved under a new name: the window follows it.
    main->SetStatCaption("Day shift", "Night shift");
    EXPECT_EQ(stats("Day shift"), s);
    EXPECT_EQ(s->windowTitle(), "Statistics: Day shift");
}

TEST_F(StatsCommandsFrame, CopyAndTheCopyGridItemsActOnTheLastActivatedStatisticsWindow)
{
    open("Alpha");
    main->item("mIntStats")->trigger();
    open("Beta");
    main->item("mIntStats")->trigger();
    ASSERT_EQ(main->activeChildName(), "Stats");
    EXPECT_EQ(app.StatsScheduleName, "Beta");

    // Edit > Copy with a statistics window active: its grid and the sound.
    main->item("mCopy")->trigger();
    EXPECT_EQ(ui.clipboard.substr(0, ui.clipboard.find('\r')), "Beta\tSummary");
    EXPECT_EQ(ui.sounds.size(), 2u); // the output's own sound and the command's

    // The right-click menu of Alpha's window makes the items act on Alpha.
    tables::Stats *alpha = stats("Alpha");
    ASSERT_NE(alpha, nullptr);
    alpha->ActiveTab = "Work";
    alpha->DoCopy();
    EXPECT_EQ(app.StatsScheduleName, "Alpha");
    EXPECT_EQ(app.StatsWindowId, alpha->windowId);
    if (QMenu *popup = main->menu("mnuCopyGrid"))
        popup->hide();
    main->item("mnuCG_0")->trigger();
    EXPECT_EQ(ui.clipboard.substr(0, ui.clipboard.find('\r')), "Alpha\tWork");
    ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    main->item("mnuCG_1")->trigger();
    ui.expectPrinter(platform::PrinterChoice{});
    main->item("mnuCG_2")->trigger();

    // Copy with a schedule window active is not the statistics copy.
    ui.clipboard.clear();
    main->mdiArea->setActiveSubWindow(main->mdiArea->subWindowList().front());
    main->item("mCopy")->trigger();
    EXPECT_EQ(ui.clipboard, "");

    // No window of that number (the schedule name plays no part): the items
    // do nothing.
    app.StatsWindowId = 1000 + std::max(alpha->windowId, stats("Beta")->windowId);
    main->item("mnuCG_0")->trigger();
    EXPECT_EQ(ui.clipboard, "");
}

} // namespace
} // namespace quav::test
