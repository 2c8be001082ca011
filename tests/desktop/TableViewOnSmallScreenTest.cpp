// The minute table of a schedule window as the window opens on a short,
// narrow screen (800 x 480): too narrow for the grid and the header list
// side by side, the list stands below the grid, every line of it whole and
// readable; the grid keeps its columns in view and scrolls down to its
// other rows. A line of the list and a cell of the grid take a click
// through the X server, as a user reads and edits them.

#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/gui/LayoutAudit.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quav::desktop {
namespace {

// The part of `w` its window shows, in the window's coordinates.
QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The week's two waypoints give the list its longest lines.
class SmallScreenTableView : public WeekOn<SmallScreenTest>
{
protected:
    void SetUp() override
    {
        WeekOn<SmallScreenTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_LE(p.main().screen()->availableGeometry().width(), 800) << "not the small screen";
        ASSERT_NO_FATAL_FAILURE(clickGraph(w));
        ASSERT_TRUE(TypeKey(Qt::Key_Z, Qt::AltModifier));
        ASSERT_TRUE(WaitUntil([this] { return w->TableView(); }, 5000)) << "no table view";
    }

    tables::MinuteTableView &table()
    {
        return *dynamic_cast<tables::MinuteTableView *>(w->minuteTable());
    }
};

TEST_F(SmallScreenTableView, TheHeaderListReadsWholeBelowTheGridAndTheGridScrolls)
{
    tables::EpochGrid *grid = table().epochGrid();
    QListWidget *list = table().eList();
    ASSERT_TRUE(WaitUntil([&] { return grid->isVisible() && list->isVisible(); }, 5000));
    ASSERT_TRUE(WaitSettled(w->window()));
    QApplication::processEvents();

    // Both lie whole in the window, the list below the grid.
    const QRect client = inWindow(w);
    EXPECT_TRUE(client.contains(inWindow(grid))) << "the grid reaches out of the window";
    EXPECT_TRUE(client.contains(inWindow(list))) << "the list reaches out of the window";
    EXPECT_GT(list->y(), grid->y() + grid->height()) << "the list is not below the grid";

    // Every line of the list whole, with no scroll bar across; lines in
    // view enough to read the schedule's particulars a few at a time.
    const test::Findings listFaults = test::AuditItemView(*list, "header list");
    EXPECT_TRUE(listFaults.empty()) << test::Describe(listFaults);
    const int lineHeight = list->visualItemRect(list->item(0)).height();
    EXPECT_GE(list->viewport()->height() / std::max(1, lineHeight), 4)
        << "the list shows fewer than 4 lines";
    // Its last line, a waypoint's, clicked after scrolling down to it.
    const int last = list->count() - 1;
    list->scrollToBottom();
    QApplication::processEvents();
    const QRect lastLine = list->visualItemRect(list->item(last));
    ASSERT_TRUE(list->viewport()->rect().contains(lastLine)) << "the last line is not in view";
    ASSERT_TRUE(ClickOn(list->viewport(), lastLine.center())) << LastClickReport();
    EXPECT_EQ(list->currentRow(), last) << "the click did not reach the last line";

    // The grid: its headings and cells whole, all its columns in view.
    const test::Findings gridFaults = test::AuditItemView(*grid, "minute table");
    EXPECT_TRUE(gridFaults.empty()) << test::Describe(gridFaults);
    QHeaderView *headings = grid->horizontalHeader();
    const int work = table().rows().layout().WorkCol;
    EXPECT_LE(headings->sectionViewportPosition(work) + headings->sectionSize(work),
              grid->viewport()->width())
        << "the Work column is not in view";
    // A click in the scroll bar's trough, below its slider, pages down.
    QScrollBar *down = grid->verticalScrollBar();
    ASSERT_TRUE(down->isVisible()) << "the grid does not scroll down";
    ASSERT_EQ(down->value(), 0);
    const int topRow = grid->rowAt(0);
    ASSERT_TRUE(ClickOn(down, QPoint(down->width() / 2, down->height() - down->width() - 4)))
        << LastClickReport();
    ASSERT_TRUE(WaitUntil([&] { return grid->rowAt(0) > topRow; }, 5000))
        << "the grid did not scroll down";
    // A Work cell of a row now at the top, clicked.
    const int row = grid->rowAt(0) + 1;
    const QModelIndex cell = grid->model()->index(row, work);
    ASSERT_TRUE(ClickOn(grid->viewport(), grid->visualRect(cell).center())) << LastClickReport();
    EXPECT_EQ(grid->currentIndex(), cell) << "the click did not reach the cell";
}

} // namespace
} // namespace quav::desktop
