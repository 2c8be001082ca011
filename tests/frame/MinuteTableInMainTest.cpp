// The minute table in the real main window: View > Tabular View, the
// "Minutes per row" box, keys typed into the grid, Recalculate from the menu
// writing them back, Alt+Z and View > Graphical View; where the grid
// opens in windows of every width.

#include "frame/MainWindowFixture.h"

#include "core/MinuteTablePlacement.h"
#include "frame/commands/ActionRegistry.h"
#include "support/core/TestEvents.h"
#include "support/gui/LayoutAudit.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <cmath>
#include <functional>
#include <ostream>

namespace quav {
namespace {

void keyClick(QWidget *to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent over(QEvent::ShortcutOverride, key, mods);
    QApplication::sendEvent(to, &over);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(to, &release);
}

struct MinuteTableInMain : MainWindowFixture
{
    tables::MinuteTableView *tableOf(Schedule *doc)
    {
        return dynamic_cast<tables::MinuteTableView *>(windowOf(doc)->minuteTable());
    }
    QAction *item(const char *name) { return main->actions().item(name); }
    // A schedule of `days` with no sleep or work on its days, run once.
    Schedule *plainSchedule(const char *name, const char *days)
    {
        Schedule *doc = newSchedule(name, days);
        if (!doc)
            return nullptr;
        for (std::int32_t m = FirstMinute; m <= doc->MaxE; ++m)
            doc->Status[m] =
                static_cast<std::int16_t>(doc->Status[m] & ~(Flag::Asleep | Flag::Work));
        doc->ModelIt();
        doc->SchChanged = false;
        return doc;
    }
    std::vector<Schedule::MinuteRun> sleepRuns(const Schedule &doc)
    {
        std::vector<Schedule::MinuteRun> runs;
        for (std::int32_t m = FirstMinute; m <= doc.MaxE; ++m) {
            if (!(doc.Status[m] & Flag::Asleep))
                continue;
            if (runs.empty() || runs.back().Last != m - 1)
                runs.push_back({m, m});
            else
                runs.back().Last = m;
        }
        return runs;
    }
};

TEST_F(MinuteTableInMain, TabularViewRowsPerBoxTypingAndRecalculate)
{
    Schedule *doc = plainSchedule("Night", "1");
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    tables::MinuteTableView *table = tableOf(doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableRowMinutes, 30);
    EXPECT_EQ(table->rows().rows(), 48);

    item("mnuTabular")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(w->TableView());
    auto *grid = w->findChild<tables::EpochGrid *>("EpochGrid");
    auto *list = w->findChild<QListWidget *>("eList");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->item(0)->text(), "Schedule name: Night");
    EXPECT_TRUE(item("mnuTabular")->isChecked());
    EXPECT_FALSE(item("mnuGraphical")->isChecked());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Date");

    // "Minutes per row": 60 refills the table with 24 rows.
    main->TableRowSize->setCurrentText("60");
    main->rSizeOK->click();
    EXPECT_EQ(table->TableRowMinutes, 60);
    EXPECT_EQ(grid->model()->rowCount(), 24);

    // 1 typed into the Sleep cell of 05:00 arms Recalculate.
    const int sleepCol = table->rows().layout().SleepCol;
    grid->setFocus();
    table->setBlock({5, sleepCol, 5, sleepCol});
    keyClick(grid, Qt::Key_1);
    EXPECT_EQ(grid->model()->data(grid->model()->index(5, sleepCol)).toString(), "1");
    EXPECT_TRUE(doc->RecalcNeeded);
    EXPECT_TRUE(item("mRecalc")->isEnabled());
    EXPECT_EQ(doc->Status[FirstMinute + 5 * 60] & Flag::Asleep, 0);

    item("mRecalc")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(sleepRuns(*doc),
              (std::vector<Schedule::MinuteRun>{{FirstMinute + 300, FirstMinute + 359}}));
    EXPECT_FALSE(table->rows().anyEdited());
    EXPECT_EQ(table->rows().cell(5, sleepCol), "1");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(doc->RecalcNeeded);

    // Alt+Z back to the graph; View > Tabular View and Graphical View.
    keyClick(grid, Qt::Key_Z, Qt::AltModifier);
    EXPECT_FALSE(w->TableView());
    EXPECT_FALSE(grid->isVisible());
    item("mnuTabular")->trigger();
    EXPECT_TRUE(w->TableView());
    item("mnuGraphical")->trigger();
    EXPECT_FALSE(w->TableView());
    EXPECT_TRUE(item("mnuGraphical")->isChecked());
}

TEST_F(MinuteTableInMain, OneUnrelatedEditLeavesASleepThatStartsMidRow)
{
    Schedule *doc = plainSchedule("Night", "2");
    ASSERT_NE(doc, nullptr);
    // Asleep 23:10 to 06:40: 0.67 and 0.33 at 30 minutes a row.
    for (std::int32_t m = FirstMinute + 23 * 60 + 10; m < FirstMinute + 1440 + 6 * 60 + 40; ++m)
        doc->Status[m] = static_cast<std::int16_t>(doc->Status[m] | Flag::Asleep);
    doc->ModelIt();
    const std::vector<Schedule::MinuteRun> before = sleepRuns(*doc);
    tables::MinuteTableView *table = tableOf(doc);
    item("mnuTabular")->trigger();
    EXPECT_EQ(table->rows().cell(46, table->rows().layout().SleepCol), "0.67");

    // Work typed at 12:00 of day 2 arms Recalculate as well.
    const int workCol = table->rows().layout().WorkCol;
    table->epochGrid()->setFocus();
    table->setBlock({72, workCol, 72, workCol});
    keyClick(table->epochGrid(), Qt::Key_1);
    EXPECT_TRUE(doc->RecalcNeeded);
    item("mRecalc")->trigger();
    QApplication::processEvents();

    EXPECT_EQ(sleepRuns(*doc), before);
    for (std::int32_t m = FirstMinute + 1440 + 720; m < FirstMinute + 1440 + 750; ++m)
        EXPECT_NE(doc->Status[m] & Flag::Work, 0) << m;
    EXPECT_EQ(table->rows().cell(72, workCol), "1");
    EXPECT_EQ(table->rows().cell(46, table->rows().layout().SleepCol), "0.67");
}

TEST_F(MinuteTableInMain, KeysOfTheGridChangeOnlyWhatTheTableSays)
{
    Schedule *doc = plainSchedule("Night", "1");
    ASSERT_NE(doc, nullptr);
    tables::MinuteTableView *table = tableOf(doc);
    item("mnuTabular")->trigger();
    tables::EpochGrid *grid = table->epochGrid();
    grid->setFocus();
    const int sleepCol = table->rows().layout().SleepCol;
    // Ctrl+C copies the block onto the clipboard; a letter does not search.
    table->setBlock({0, 1, 1, 2});
    keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui.clipboard, "00:00\t00:00\r\n00:30\t00:30\r\n");
    keyClick(grid, Qt::Key_A);
    EXPECT_EQ(table->block().row, 0);
    EXPECT_EQ(table->rows().cell(0, 1), "00:00A");
    // Enter moves down; the arrow keys move the grid's own current cell.
    keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(table->block().row, 1);
    keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->block().row, 2);
    // Delete over a block with the Sleep column arms Recalculate.
    table->setBlock({3, sleepCol - 1, 4, sleepCol});
    keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(table->rows().cell(4, sleepCol - 1), "0");
    EXPECT_TRUE(doc->RecalcNeeded);
    EXPECT_EQ(table->block().row, 3);
    // A refill forgets what was typed.
    doc->view().FillTable();
    EXPECT_EQ(table->rows().cell(0, 1), "00:00");
}

TEST_F(MinuteTableInMain, ATimeBaseChangeRefillsTheTableAndKeepsItsViewAndEdits)
{
    // Redrawing every window with the new time base leaves a window in its
    // table view, the table refilled in the new clock, with the sleep typed
    // into it taken into the schedule first; its graph is drawn when it is
    // shown again.
    Schedule *doc = plainSchedule("Night", "1");
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    tables::MinuteTableView *table = tableOf(doc);
    item("mnuTabular")->trigger();
    ASSERT_TRUE(table->epochGrid()->isVisible());
    const int sleepCol = table->rows().layout().SleepCol;
    table->epochGrid()->setFocus();
    table->setBlock({10, sleepCol, 10, sleepCol});
    keyClick(table->epochGrid(), Qt::Key_1);
    ASSERT_TRUE(doc->RecalcNeeded);
    const int passes = w->passCount();

    app.TimeBase = 2;
    main->ReDrawSchedules();
    QApplication::processEvents();
    EXPECT_TRUE(w->TableView());
    EXPECT_TRUE(table->epochGrid()->isVisible());
    EXPECT_TRUE(table->eList()->isVisible());
    EXPECT_FALSE(w->fBack()->isVisible());
    EXPECT_TRUE(item("mnuTabular")->isChecked());
    EXPECT_EQ(table->rows().listLines()[2], "Times are ZULU time");
    EXPECT_EQ(table->rows().cell(0, 0).back(), 'z');
    EXPECT_EQ(w->passCount(), passes) << "the hidden graph was drawn";
    EXPECT_EQ(sleepRuns(*doc),
              (std::vector<Schedule::MinuteRun>{{FirstMinute + 300, FirstMinute + 329}}));
    EXPECT_EQ(table->rows().cell(10, sleepCol), "1");
    EXPECT_TRUE(doc->RecalcNeeded) << "the model has still to run over the typed sleep";

    // Back to the graph: the model runs, then the graph is drawn.
    item("mnuGraphical")->trigger();
    EXPECT_FALSE(w->TableView());
    EXPECT_FALSE(doc->RecalcNeeded);
    EXPECT_GT(w->passCount(), passes);
    EXPECT_TRUE(w->fBack()->isVisible());
}

// The header list at its first showing: no line cut short with "...",
// whatever the window's width; maximised, every line whole in view (the
// zulu delta and the longitude at their ends).
TEST_F(MinuteTableInMain, HeaderListLinesAreWholeAtFirstShowing)
{
    Schedule *doc = newSchedule("Night", "2");
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    item("mnuTabular")->trigger();
    QApplication::processEvents();
    auto *list = w->findChild<QListWidget *>("eList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        EXPECT_GE(list->visualRect(index).width(), list->sizeHintForIndex(index).width())
            << "cut short: " << list->item(i)->text().toStdString();
    }

    w->parentWidget()->showMaximized();
    QApplication::processEvents();
    const std::vector<std::string> faults = test::AuditItemView(*list, "maximised table view");
    EXPECT_TRUE(faults.empty()) << test::Describe(faults);
}

// The window lays the grid and the list out again when a fill changes how
// wide the list's lines are: in a window with room for both side by side,
// a name longer than that room puts the list below the grid, its lines
// whole; the short name again puts it back beside the grid.
TEST_F(MinuteTableInMain, TheListMovesBelowTheGridWhenAFillWidensItsLines)
{
    Schedule *doc = plainSchedule("Night", "1");
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    tables::MinuteTableView *table = tableOf(doc);
    item("mnuTabular")->trigger();
    QApplication::processEvents();
    QWidget *grid = table->epochGrid();
    QWidget *list = table->eList();
    ASSERT_TRUE(list->isVisible());
    // Room beside the grid for the list's lines and 40 pixels more.
    const int gridWidth = table->columnWidths() + static_cast<int>(std::lround(350 / w->tppX()));
    const int wanted =
        TablePageMargin + gridWidth + TablePageGap + table->listWidth() + TablePageMargin + 40;
    QMdiSubWindow *sub = subOf(doc);
    sub->resize(sub->width() + wanted - w->width(), sub->height());
    QApplication::processEvents();
    ASSERT_EQ(w->width(), wanted);
    const auto beside = [&] { return list->x() >= grid->x() + grid->width(); };
    const auto below = [&] { return list->y() >= grid->y() + grid->height(); };
    ASSERT_TRUE(beside());

    doc->Header.Name = std::string(50, 'W');
    doc->view().FillTable();
    QApplication::processEvents();
    EXPECT_TRUE(below()) << "the list is not below the grid";
    const std::vector<std::string> faults = test::AuditItemView(*table->eList(), "long name");
    EXPECT_TRUE(faults.empty()) << test::Describe(faults);

    doc->Header.Name = "Night";
    doc->view().FillTable();
    QApplication::processEvents();
    EXPECT_TRUE(beside()) << "the list is not beside the grid";
}

// The windows of the schedules as their tables open: maximised, tiled, or
// one narrow window.
enum class Arrangement { Maximised, TiledVertically, Narrow };

struct TableOpening
{
    const char *name;
    // Schedules open: the week with waypoints, after a plain week and a
    // two-day schedule when there are three.
    int schedules;
    Arrangement arrangement;
    // The week's header list stands below its grid.
    bool listBelow;
    // What the planner does once every table is open, in the week's window.
    std::function<void(struct MinuteTableOpening &, view::ScheduleWindow *)> then;
    // The current row of the week's grid afterwards (the others stay in
    // their first row).
    int cursorRow;
};

std::ostream &operator<<(std::ostream &out, const TableOpening &o)
{
    return out << o.name;
}

struct MinuteTableOpening : MinuteTableInMain, ::testing::WithParamInterface<TableOpening>
{
    // A week whose waypoints lie west and east of home: the table has its
    // position and light columns, wider than a tiled window.
    Schedule *waypointWeek()
    {
        Schedule *doc = plainSchedule("Waypoints", "7");
        if (!doc)
            return nullptr;
        doc->Header.Version = 6;
        doc->Header.EventCount = 2;
        doc->Events.redim(1, 2);
        doc->Events[1] =
            test::MakeEvent(3, FirstMinute + 2 * 1440 + 8 * 60, "DENVER - DEN", 39.86, -104.67, -7);
        doc->Events[2] =
            test::MakeEvent(3, FirstMinute + 4 * 1440 + 18 * 60, "FRANKFURT - FRA", 50.03, 8.57, 1);
        doc->ModelIt();
        doc->SchChanged = false;
        return doc;
    }

    // The Work cell of the 300th row chosen: the grid scrolls across and
    // down to it.
    static void chooseLateWorkCell(MinuteTableOpening &t, view::ScheduleWindow *w)
    {
        tables::MinuteTableView *table = t.tableOf(&w->doc());
        const int work = table->rows().layout().WorkCol;
        table->epochGrid()->setFocus();
        table->setBlock({300, work, 300, work});
        QApplication::processEvents();
        ASSERT_GT(table->epochGrid()->horizontalScrollBar()->value(), 0)
            << "the Work cell is in view without scrolling across";
    }
};

TEST_P(MinuteTableOpening, TheGridShowsItsFirstColumnAndTheCursorRow)
{
    const TableOpening &c = GetParam();
    std::vector<Schedule *> docs;
    if (c.schedules == 3) {
        docs.push_back(plainSchedule("Sleeper", "7"));
        docs.push_back(plainSchedule("Short", "2"));
    }
    docs.push_back(waypointWeek());
    for (Schedule *doc : docs)
        ASSERT_NE(doc, nullptr);
    Schedule *week = docs.back();
    switch (c.arrangement) {
    case Arrangement::Maximised:
        main->resize(1600, 1000);
        subOf(week)->showMaximized();
        break;
    case Arrangement::TiledVertically:
        item("mTile_2")->trigger();
        break;
    case Arrangement::Narrow:
        subOf(week)->resize(420, 600);
        break;
    }
    QApplication::processEvents();
    for (Schedule *doc : docs) {
        area()->setActiveSubWindow(subOf(doc));
        item("mnuTabular")->trigger();
        QApplication::processEvents();
    }
    tables::MinuteTableView *weekTable = tableOf(week);
    const QWidget *weekGrid = weekTable->epochGrid();
    const QWidget *weekList = weekTable->eList();
    ASSERT_EQ(weekList->y() >= weekGrid->y() + weekGrid->height(), c.listBelow)
        << "the header list is not where the case puts it";
    if (c.arrangement != Arrangement::Maximised)
        ASSERT_LT(weekGrid->width(), weekTable->columnWidths())
            << "the week's window shows all its columns at once";

    if (c.then)
        ASSERT_NO_FATAL_FAILURE(c.then(*this, windowOf(week)));

    for (Schedule *doc : docs) {
        SCOPED_TRACE(doc->Header.Name.text());
        tables::EpochGrid *grid = tableOf(doc)->epochGrid();
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(
            grid->model()->headerData(grid->columnAt(0), Qt::Horizontal).toString().toStdString(),
            "Date");
        const int row = doc == week ? c.cursorRow : 0;
        EXPECT_EQ(grid->currentIndex().row(), row);
        const QRect date = grid->visualRect(grid->model()->index(row, 0));
        EXPECT_TRUE(grid->viewport()->rect().contains(date))
            << "the date of row " << row << " is out of view";
    }
}

const TableOpening Openings[] = {
    {"one window maximised", 1, Arrangement::Maximised, false, nullptr, 0},
    {"three windows tiled vertically", 3, Arrangement::TiledVertically, true, nullptr, 0},
    {"one narrow window", 1, Arrangement::Narrow, true, nullptr, 0},
    {"a late Work cell, then Alt+Z and back to the table", 3, Arrangement::TiledVertically, true,
     [](MinuteTableOpening &t, view::ScheduleWindow *w) {
         MinuteTableOpening::chooseLateWorkCell(t, w);
         keyClick(t.tableOf(&w->doc())->epochGrid(), Qt::Key_Z, Qt::AltModifier);
         ASSERT_FALSE(w->TableView());
         t.item("mnuTabular")->trigger();
         QApplication::processEvents();
     },
     300},
    {"a late Work cell, then a refill for another time base", 3, Arrangement::TiledVertically, true,
     [](MinuteTableOpening &t, view::ScheduleWindow *w) {
         MinuteTableOpening::chooseLateWorkCell(t, w);
         t.app.TimeBase = 2;
         t.main->ReDrawSchedules();
         QApplication::processEvents();
     },
     0},
    {"a late Work cell in a narrow window, then the graph and the table again", 1,
     Arrangement::Narrow, true,
     [](MinuteTableOpening &t, view::ScheduleWindow *w) {
         MinuteTableOpening::chooseLateWorkCell(t, w);
         t.item("mnuGraphical")->trigger();
         t.item("mnuTabular")->trigger();
         QApplication::processEvents();
     },
     300},
};

INSTANTIATE_TEST_SUITE_P(EachWindow, MinuteTableOpening, ::testing::ValuesIn(Openings));

} // namespace
} // namespace quav
