// Every open schedule has one name wherever it shows (the graph's and the
// table's caption, the table's header list, the Window menu, its statistics
// window) and a statistics window of its own. A file opened while a window
// shows it opens as a copy named after the copy's file, even when the file
// stores the original's name; Save As renames the header list at once.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <set>

namespace quav {
namespace {

using platform::Answer;

struct ScheduleNames : MainWithStatisticsFixture
{
    tables::Stats *statsOf(Schedule *doc) { return tables::StatsOf(area(), doc->id()); }
    int statsWindows()
    {
        int n = 0;
        for (QMdiSubWindow *s : area()->subWindowList())
            n += qobject_cast<tables::Stats *>(s->widget()) ? 1 : 0;
        return n;
    }
    // The caption up to its first separator: the schedule's name in the
    // graph's caption ("name: time ...") and the table's ("name -- date").
    std::string captionName(Schedule *doc, const char *separator)
    {
        return windowOf(doc)->windowTitle().section(separator, 0, 0).toStdString();
    }
    std::string headerListName(Schedule *doc)
    {
        auto *list = windowOf(doc)->findChild<QListWidget *>("eList");
        return list && list->count() > 0 ? list->item(0)->text().toStdString() : std::string();
    }
    static std::string statsCaptionName(tables::Stats *stats)
    {
        return stats->windowTitle().section(" -- ", 0, 0).toStdString();
    }

    // View > Tabular View on the schedule.
    void tabular(Schedule *doc)
    {
        backTo(doc);
        main->item("mnuTabular")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(windowOf(doc)->TableView());
    }
    // Ctrl+T (View > Summary Data Tables) on the schedule.
    void summaryTables(Schedule *doc)
    {
        backTo(doc);
        main->item("mIntStats")->trigger();
        backTo(doc);
    }
};

TEST_F(ScheduleNames, AFileOpenedTwiceGivesTheCopyItsOwnNameAndStatistics)
{
    struct Case
    {
        const char *file;
        const char *copy;
        const char *copyTitle; // the name an activation after a change gives
    };
    // An XML file stores the name its schedule was saved under; a binary
    // file is named after itself when read.
    const Case cases[] = {
        {"x.qxm", "x_Copy_1.qxm", "x_Copy_1"},
        {"y.qsc", "y_Copy_1.qsc", "y_Copy_1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.file);
        Schedule *original = newSchedule("draft", "2");
        ASSERT_NE(original, nullptr);
        const std::string path = saveAs(original, k.file);
        ASSERT_EQ(original->SchedName, k.file);
        summaryTables(original);
        tables::Stats *originalStats = statsOf(original);
        ASSERT_NE(originalStats, nullptr);

        ui.expectOpenFile({path});
        main->item("mOpen")->trigger();
        ASSERT_EQ(windows().size(), 2u);
        Schedule *copy = windows()[1];
        ASSERT_NE(copy, original);
        backTo(copy);
        EXPECT_EQ(copy->FileName, k.copy);
        EXPECT_EQ(copy->SchedName, k.copy);
        EXPECT_EQ(captionName(copy, ": "), k.copy);
        EXPECT_EQ(original->SchedName, k.file);

        // Both in table view: captions, header lists and the Window menu.
        tabular(original);
        tabular(copy);
        EXPECT_EQ(captionName(copy, " -- "), k.copy);
        EXPECT_EQ(headerListName(copy), std::string("Schedule name: ") + k.copy);
        EXPECT_EQ(captionName(original, " -- "), k.file);
        EXPECT_EQ(headerListName(original), std::string("Schedule name: ") + k.file);
        const std::vector<std::string> entries = windowMenu();
        EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), entries.size())
            << "no two entries alike";

        // Ctrl+T on the copy: a statistics window of its own.
        summaryTables(copy);
        ASSERT_EQ(statsWindows(), 2);
        tables::Stats *copyStats = statsOf(copy);
        ASSERT_NE(copyStats, nullptr);
        ASSERT_NE(copyStats, originalStats);
        EXPECT_EQ(statsOf(original), originalStats);
        EXPECT_EQ(statsCaptionName(copyStats), std::string("Statistics: ") + k.copy);
        EXPECT_EQ(statsCaptionName(originalStats), std::string("Statistics: ") + k.file);

        // A change of the copy reaches its statistics only; the activation
        // after it names the copy after its file title, everywhere.
        nap(copy, 13, 15);
        backTo(copy);
        EXPECT_EQ(copy->SchedName, k.copyTitle);
        EXPECT_EQ(captionName(copy, " -- "), k.copyTitle);
        EXPECT_EQ(headerListName(copy), std::string("Schedule name: ") + k.copyTitle);
        EXPECT_EQ(statsCaptionName(copyStats), std::string("Statistics: ") + k.copyTitle);
        // Two heading rows, the nap and the row of means; none on the original.
        EXPECT_EQ(sleepRows(copyStats), 4);
        EXPECT_EQ(sleepRows(originalStats), 0);

        // The copy closes: its statistics go, the original's stay with it.
        ui.expectMessage("has changed", Answer::No);
        ASSERT_TRUE(subOf(copy)->close());
        QApplication::processEvents();
        ASSERT_EQ(windows().size(), 1u);
        EXPECT_TRUE(subOf(copyStats)->isHidden());
        EXPECT_FALSE(subOf(originalStats)->isHidden());
        EXPECT_EQ(statsOf(original), originalStats);
        EXPECT_EQ(originalStats->SchedName, k.file);
        EXPECT_EQ(sleepRows(originalStats), 0);

        // Next case from nothing.
        closeAll();
        ASSERT_TRUE(area()->subWindowList().empty());
        ASSERT_TRUE(ui.allAnswered());
    }
}

TEST_F(ScheduleNames, SaveAsRenamesTheTablesHeaderListAtOnce)
{
    Schedule *doc = newSchedule("draft", "2");
    ASSERT_NE(doc, nullptr);
    tabular(doc);
    ASSERT_EQ(headerListName(doc), "Schedule name: draft");
    saveAs(doc, "renamed.qxm");
    ASSERT_EQ(doc->SchedName, "renamed.qxm");
    EXPECT_EQ(headerListName(doc), "Schedule name: renamed.qxm");
    EXPECT_EQ(captionName(doc, " -- "), "renamed.qxm");
}

} // namespace
} // namespace quav
