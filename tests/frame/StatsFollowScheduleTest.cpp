// A schedule's statistics window in the real main window follows its
// schedule through every rename: Save As to a new name (which names the
// schedule after the file, extension included), opening a .qxm or .qsc file
// saved that way, and the activation after a change, which names the
// schedule after its file title. Closing the schedule's window hides the
// statistics window, so the Window menu no longer offers it; reopening the
// schedule and asking for its statistics shows them again.

#include "frame/MainWindowFixture.h"

#include "core/CellTable.h"
#include "frame/QtEditorsHost.h"
#include "frame/StatsCommands.h"
#include "support/gui/EventPump.h"
#include "tables/Stats.h"

#include <QAction>
#include <QMenu>

namespace quav {
namespace {

using platform::Answer;

struct StatsFollowSchedule : MainWithStatisticsFixture
{

    // The statistics windows the area holds, hidden ones included.
    std::vector<tables::Stats *> statsWindows()
    {
        std::vector<tables::Stats *> found;
        for (QMdiSubWindow *s : area()->subWindowList(QMdiArea::CreationOrder))
            if (auto *stats = qobject_cast<tables::Stats *>(s->widget()))
                found.push_back(stats);
        return found;
    }
    // The caption without its time-base note.
    static std::string captionName(tables::Stats *stats)
    {
        return stats->windowTitle().section(" -- ", 0, 0).toStdString();
    }

    int listedStatistics()
    {
        int n = 0;
        for (const std::string &entry : windowMenu())
            n += entry.rfind("Statistics: ", 0) == 0 ? 1 : 0;
        return n;
    }

    // View > Summary Data Tables on the schedule, then back to its window,
    // which is activated as a click on it activates it.
    void summaryTables(Schedule *doc)
    {
        area()->setActiveSubWindow(subOf(doc));
        main->item("mIntStats")->trigger();
        backTo(doc);
    }
};

TEST_F(StatsFollowSchedule, TheStatisticsWindowFollowsEveryRenameAndGoesWithItsSchedule)
{
    struct Case
    {
        const char *how;
        const char *file;
        bool reopened; // the schedule is opened from the file before its statistics are asked for
    };
    const Case cases[] = {
        {"Save As to a new name", "NightOps.qxm", false},
        {"opening a .qxm", "NightOps.qxm", true},
        {"opening a .qsc", "NightOps.qsc", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.how);
        Schedule *doc = newSchedule("draft", "2");
        ASSERT_NE(doc, nullptr);
        std::string path;
        if (k.reopened) {
            path = saveAs(doc, k.file);
            ASSERT_TRUE(subOf(doc)->close());
            QApplication::processEvents();
            ui.expectOpenFile({path});
            main->item("mOpen")->trigger();
            ASSERT_EQ(windows().size(), 1u);
            doc = windows()[0];
            backTo(doc);
            ASSERT_EQ(doc->SchedName, k.file) << "the file names the schedule, extension and all";
            summaryTables(doc);
        } else {
            summaryTables(doc);
            path = saveAs(doc, k.file);
        }
        ASSERT_EQ(statsWindows().size(), 1u);
        tables::Stats *stats = statsWindows()[0];
        EXPECT_EQ(stats->SchedName, k.file);
        EXPECT_EQ(captionName(stats), std::string("Statistics: ") + k.file);

        // A change, and the activation that names the schedule after its
        // file title: the window follows, and later changes reach it.
        EXPECT_EQ(sleepRows(stats), 0) << "no sleep on the schedule's days yet";
        nap(doc, 13, 15);
        backTo(doc);
        ASSERT_EQ(doc->SchedName, "NightOps");
        ASSERT_EQ(statsWindows().size(), 1u);
        EXPECT_EQ(stats->SchedName, "NightOps");
        EXPECT_EQ(captionName(stats), "Statistics: NightOps");
        // Two heading rows, the nap, and the row of means.
        EXPECT_EQ(sleepRows(stats), 4);
        nap(doc, 19, 20);
        EXPECT_EQ(sleepRows(stats), 5) << "a change after the rename is shown";
        EXPECT_EQ(listedStatistics(), 1);

        // The schedule closes (its changes dropped): its statistics go with it.
        ui.expectMessage("has changed", Answer::No);
        ASSERT_TRUE(subOf(doc)->close());
        QApplication::processEvents();
        EXPECT_TRUE(windows().empty());
        EXPECT_TRUE(subOf(stats)->isHidden());
        EXPECT_EQ(listedStatistics(), 0) << "a hidden statistics window is not offered";
        EXPECT_EQ(main->nStatforms(), 1) << "it stays loaded";

        // Opened again and asked for: the statistics are back, once.
        ui.expectOpenFile({path});
        main->item("mOpen")->trigger();
        ASSERT_EQ(windows().size(), 1u);
        doc = windows()[0];
        backTo(doc);
        summaryTables(doc);
        int shown = 0;
        for (tables::Stats *s : statsWindows())
            if (!subOf(s)->isHidden()) {
                ++shown;
                EXPECT_EQ(s->SchedName, doc->SchedName);
            }
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(listedStatistics(), 1);
        // Renamed after its file title again, it leaves one window of that
        // name: the one it shows.
        nap(doc, 13, 15);
        backTo(doc);
        ASSERT_EQ(statsWindows().size(), 1u);
        EXPECT_FALSE(subOf(statsWindows()[0])->isHidden());
        EXPECT_EQ(captionName(statsWindows()[0]), "Statistics: NightOps");
        EXPECT_EQ(sleepRows(statsWindows()[0]), 4);

        // Next case from nothing.
        doc->SchChanged = false;
        area()->closeAllSubWindows();
        QApplication::processEvents();
        ASSERT_TRUE(area()->subWindowList().empty());
        ASSERT_TRUE(ui.allAnswered());
    }
}

} // namespace
} // namespace quav
