// The single-call Edit and View commands in the real main window: each acts
// on the active schedule window and does nothing while a statistics window
// is active.

#include "MainWindowFixture.h"

#include "frame/DisplayOptions.h"
#include "frame/IntervalCommands.h"
#include "frame/QtEditorsHost.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"

#include <QAction>

namespace quav {
namespace {

struct ScheduleCommandsFixture : MainWindowFixture
{
    std::unique_ptr<QtEditorsHost> editors;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ScheduleCommands::Install(*main);
        // The commands of the editors and dialogs, as the program installs them.
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        (new IntervalCommands(app, *main))->install(editors.get());
        ScheduleGridCommand::Install(*main, editors.get());
        DisplayOptions::Install(*main);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        editors.reset();
    }

    // A child window of another kind, made active.
    QWidget *activateStats()
    {
        auto *stats = new QWidget;
        stats->setObjectName("Stats");
        QMdiArea *area = main->findChild<QMdiArea *>();
        QMdiSubWindow *sub = area->addSubWindow(stats);
        sub->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return stats;
    }
    // Triggers a menu item whatever its enabled state, and reports whether a
    // modal dialog came up (which is then cancelled).
    bool trigger(const char *name)
    {
        bool modal = false;
        QTimer::singleShot(0, [&modal] {
            if (QWidget *d = QApplication::activeModalWidget()) {
                modal = true;
                d->close();
            }
        });
        QAction *a = main->item(name);
        EXPECT_NE(a, nullptr) << name;
        const bool enabled = a->isEnabled();
        a->setEnabled(true);
        a->trigger();
        a->setEnabled(enabled);
        QApplication::processEvents();
        return modal;
    }
};

TEST_F(ScheduleCommandsFixture, RefreshAndPropertiesOnTheActiveSchedule)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    const int passes = windowOf(doc)->passCount();
    trigger("mnuRefresh");
    EXPECT_EQ(windowOf(doc)->passCount(), passes + 1);
    EXPECT_FALSE(doc->DisChanged) << "a completed pass clears the redraw request";

    EXPECT_TRUE(trigger("mEditSchedProperties"));
    EXPECT_EQ(app.EditHeader.Days, doc->Header.Days)
        << "the properties dialog got the schedule's header";
}

TEST_F(ScheduleCommandsFixture, ScheduleOnlyCommandsIgnoreAStatisticsWindow)
{
    Schedule *doc = newSchedule("night", "2");
    ASSERT_NE(doc, nullptr);
    doc->SchChanged = false;
    doc->DisChanged = false;
    activateStats();
    ASSERT_EQ(main->activeScheduleWindow(), nullptr);
    const int passes = windowOf(doc)->passCount();
    for (const char *name :
         {"mEvent", "mEditEventProperties", "mDeleteEvent", "mnuEventTable", "mnuDeleteSleep",
          "mnuChangeSleep", "mnuDeleteWork", "mnuRefresh", "mEditSchedProperties", "mIntStats",
          "mnuScheduleGrid", "mnuSleepTable", "mImportInfo", "mnuDisplay", "mRecalc"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(trigger(name));
        EXPECT_EQ(windowOf(doc)->passCount(), passes);
        EXPECT_FALSE(doc->SchChanged);
        EXPECT_FALSE(doc->DisChanged);
    }
}

} // namespace
} // namespace quav
