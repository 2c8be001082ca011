// Two open schedules may carry one name, each with a statistics window of its
// own. Every output of a statistics window (Ctrl+C in it, Edit > Copy, the
// right-click menu's "Copy to Clipboard", "Save in file" and "Print") puts out
// the grid of the window it was asked from: the one in front, or the one
// right-clicked, never another window of the same name.

#include "frame/MainWindowFixture.h"

#include "support/core/RecordingPrintJob.h"
#include "support/gui/EventPump.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <iterator>

namespace quav {
namespace {

struct StatsOutputOfOneName : MainWithStatisticsFixture
{
    // View > Summary Data Tables on the schedule.
    tables::Stats *summaryTables(Schedule *doc)
    {
        backTo(doc);
        main->item("mIntStats")->trigger();
        test::pump(20);
        return tables::StatsOf(area(), doc->id());
    }
    // The window brought to the front, as a click on it brings it.
    void toFront(tables::Stats *stats)
    {
        area()->setActiveSubWindow(subOf(stats));
        test::pump(20);
    }
    // The right mouse button released over the window's summary grid: its
    // menu comes up, and is closed again once an item is chosen.
    void rightClick(tables::Stats *stats)
    {
        emit stats->AllStats->customContextMenuRequested(QPoint(5, 5));
        if (QMenu *menu = main->menu("mnuCopyGrid"))
            menu->hide();
    }
    std::string clipboardAfter(const char *item)
    {
        ui.clipboard.clear();
        main->item(item)->trigger();
        return ui.clipboard;
    }
    // What the window prints, asked of it directly or through the menu.
    std::vector<std::string> printed(const std::function<void()> &print)
    {
        auto job = std::make_shared<test::RecordingPrintJob>();
        platform::PrinterChoice choice;
        choice.accepted = true;
        choice.job = job;
        ui.expectPrinter(choice);
        print();
        EXPECT_EQ(job->finished, 1);
        return job->texts();
    }
    static std::string read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(StatsOutputOfOneName, EachWindowPutsOutItsOwnGrid)
{
    Schedule *week = newSchedule("same", "7");
    Schedule *days = newSchedule("same", "3");
    ASSERT_NE(week, nullptr);
    ASSERT_NE(days, nullptr);
    tables::Stats *weekStats = summaryTables(week);
    tables::Stats *daysStats = summaryTables(days);
    ASSERT_NE(weekStats, nullptr);
    ASSERT_NE(daysStats, nullptr);
    ASSERT_NE(weekStats, daysStats);
    ASSERT_EQ(weekStats->SchedName, "same");
    ASSERT_EQ(daysStats->SchedName, "same");
    ASSERT_EQ(weekStats->book().AllStats.text(1, 1), "7"); // Total Days
    ASSERT_EQ(daysStats->book().AllStats.text(1, 1), "3");

    struct Case
    {
        const char *front;
        tables::Stats *stats;
        tables::Stats *other;
    };
    // The second window of the name first: a walk by name finds the first.
    const Case cases[] = {{"the 3-day window", daysStats, weekStats},
                          {"the 7-day window", weekStats, daysStats}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.front);
        const std::string copied = c.stats->DataText('\t');
        ASSERT_NE(copied, c.other->DataText('\t'));
        ASSERT_EQ(copied.substr(0, copied.find('\r')), "same\tSummary");

        // Ctrl+C typed in its grid and Edit > Copy act on the window in
        // front, also when the other window was right-clicked last.
        toFront(c.stats);
        ui.clipboard.clear();
        QTest::keyClick(c.stats->AllStats, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(ui.clipboard, copied) << "Ctrl+C";
        rightClick(c.other);
        EXPECT_EQ(clipboardAfter("mCopy"), copied) << "Edit > Copy";

        // The right-click menu's items act on the window right-clicked.
        rightClick(c.stats);
        EXPECT_EQ(clipboardAfter("mnuCG_0"), copied) << "Copy to Clipboard";

        const std::string file =
            dir.file(std::string("work/") + (c.stats == daysStats ? "d.qdt" : "w.qdt"));
        ui.expectSaveFile(file);
        main->item("mnuCG_1")->trigger();
        EXPECT_EQ(read(file), c.stats->DataText(',') + "\r\n") << "Save in file";

        const std::vector<std::string> own = printed([&] { c.stats->OutputData(2); });
        ASSERT_NE(own, printed([&] { c.other->OutputData(2); }));
        rightClick(c.stats);
        EXPECT_EQ(printed([&] { main->item("mnuCG_2")->trigger(); }), own) << "Print";
    }
}

} // namespace
} // namespace quav
