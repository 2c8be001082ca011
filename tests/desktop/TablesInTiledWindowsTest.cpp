// Three schedules tiled vertically on the desktop, each switched to its
// table with View > Tabular View chosen with the pointer: every grid opens
// at its first column, the dates, with its current row in view, also the
// grid of the week with waypoints west and east, whose columns are wider
// than its window.

#include "core/Schedule.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav::desktop {

namespace {

using TablesInTiledWindows = StartedOnDesktop;

TEST_F(TablesInTiledWindows, EveryGridOpensAtItsDates)
{
    // A week of plain nights and days, the test week (two waypoints west of
    // home), and the week going west and then east.
    const std::string files[] = {
        p.writeWeek("sleeper.qsc", [](Schedule &s) { s.Header.EventCount = 0; }),
        p.writeWeek("week.qsc"),
        p.writeWeek("waypoints.qsc",
                    [](Schedule &s) {
                        EventRecord &east = s.Events[2];
                        east.Description = "FRANKFURT - FRA";
                        east.LocationName = "FRANKFURT - FRA";
                        east.Lat = 50.03;
                        east.Lon = 8.57;
                        east.ZuluDelta = 1;
                    }),
    };
    std::vector<view::ScheduleWindow *> windows;
    for (const std::string &file : files) {
        ASSERT_FALSE(file.empty());
        windows.push_back(p.openFromFileMenu(file));
        ASSERT_NE(windows.back(), nullptr) << file;
    }

    ASSERT_TRUE(ChooseFromMenuBar(p.main(), "mWindow", "mTile_2"));
    for (view::ScheduleWindow *w : windows)
        ASSERT_TRUE(p.settle(w));
    for (view::ScheduleWindow *w : windows) {
        ASSERT_NO_FATAL_FAILURE(titleBarClick(w));
        ASSERT_TRUE(ChooseFromMenuBar(p.main(), "mView", "mnuTabular"));
        ASSERT_TRUE(WaitUntil(
            [w] { return w->TableView() && w->minuteTable()->grid()->isVisible(); }, 5000))
            << "no table in " << w->windowTitle().toStdString();
    }
    ASSERT_TRUE(WaitSettled(&p.main()));
    QApplication::processEvents();

    auto *wide = dynamic_cast<tables::MinuteTableView *>(windows.back()->minuteTable());
    ASSERT_LT(wide->epochGrid()->viewport()->width(), wide->columnWidths())
        << "the waypoint week's window shows all its columns";
    for (view::ScheduleWindow *w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        auto *table = dynamic_cast<tables::MinuteTableView *>(w->minuteTable());
        tables::EpochGrid *grid = table->epochGrid();
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(
            grid->model()->headerData(grid->columnAt(0), Qt::Horizontal).toString().toStdString(),
            "Date")
            << "the first column shown";
        const QModelIndex current = grid->currentIndex();
        ASSERT_TRUE(current.isValid());
        const QRect date = grid->visualRect(grid->model()->index(current.row(), 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(date))
            << "the date of the current row " << current.row() << " is out of view";
    }
}

} // namespace
} // namespace quav::desktop
