// The schedule grid dialog over a two-day schedule: layout per time base,
// pointer readouts, painting and write-back, copied rows, the clipboard
// picture, and leaving with OK, Cancel and the close box.

#include "editors/ScheduleGrid.h"
#include "core/ModelTestSchedule.h"
#include "core/TestEditors.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace quav {
namespace {

using editors::ScheduleGrid;
using platform::Answer;
using test::At;

// Runs the real grid dialog over a two-day schedule, calling its mouse and button handlers
// directly. A test first sets up f.s, then calls open(), which copies the schedule to the active
// arrays and lays out the grid. select() marks cells, a command paints them into
// f.app.ActiveStatus, and OK, Cancel or the close box ends the session. A cell is 15 minutes, so
// column n begins (n - 1) * 15 minutes after the row's start.
struct GridFixture : ::testing::Test
{
    test::ModelTestSchedule f{2};
    test::TestEditors editors{f.app};
    ScheduleGrid grid{f.app};

    // Changes to f.s must be made before this call, because the dialog works on the copies made
    // here. It may be called again in one test to start a new session on the same dialog.
    void open(std::int16_t timeBase = 0, float zuluDelta = 0)
    {
        f.app.TimeBase = timeBase;
        f.s.Header.ZuluDelta = static_cast<std::int16_t>(zuluDelta);
        f.s.ZDelta = zuluDelta;
        grid.nDays = f.s.nDays;
        grid.Date0 = f.s.Date0;
        grid.MaxE = f.s.MaxE;
        grid.ZDelta = zuluDelta;
        f.s.CopyArrays();
        grid.resize(1400, 700);
        grid.Open(f.s);
        grid.show();
        // The layout must have settled, since cell() turns rows and columns into pixels from the
        // actual column widths.
        QApplication::processEvents();
    }

    // Centre of a cell in the grid's viewport (column 1..96, 0 the dates).
    QPoint cell(int row, int column) const
    {
        const QTableView *v = grid.SchGrid;
        return {v->columnViewportPosition(column) + v->columnWidth(column) / 2,
                v->rowViewportPosition(row) + v->rowHeight(row) / 2};
    }
    // Leaves the button down, so that a test can read the labels while the drag is still going on;
    // select() adds the release that ends it.
    void drag(int row1, int col1, int row2, int col2)
    {
        grid.gridMouseMove(cell(row1, col1), Qt::NoButton);
        grid.gridMouseDown(cell(row1, col1), Qt::LeftButton);
        grid.gridMouseMove(cell(row2, col2), Qt::LeftButton);
    }
    void select(int row1, int col1, int row2, int col2)
    {
        drag(row1, col1, row2, col2);
        grid.gridMouseUp(cell(row2, col2), Qt::LeftButton);
    }
    std::string text(QLabel *l) const { return l->text().toStdString(); }
    QString date(int row) const { return grid.SchGrid->model()->index(row, 0).data().toString(); }
};

TEST_F(GridFixture, LayoutPerTimeBase)
{
    open(0, 3);
    EXPECT_EQ(grid.SchGrid->model()->rowCount(), 2);
    EXPECT_EQ(date(0), "MON 01/08/2024");
    EXPECT_EQ(grid.scaleLabels().front(), "0000");
    EXPECT_EQ(grid.scaleLabels().back(), "2400");

    // Zulu, three hours east of Greenwich: 21:00 Zulu on the day before.
    grid.TB_Click(1);
    EXPECT_EQ(f.app.TimeBase, 2);
    // Two days that begin at 21:00 Zulu touch three Zulu dates, hence one row more.
    EXPECT_EQ(grid.SchGrid->model()->rowCount(), 3);
    EXPECT_EQ(date(0), "SUN 01/07/2024z");
    EXPECT_EQ(date(2), "TUE 01/09/2024z");
    EXPECT_EQ(grid.scaleLabels().front(), "0000z");
    EXPECT_EQ(grid.scaleLabels().back(), "0000z");
    const QColor dead =
        grid.SchGrid->model()->index(0, 84).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(dead, QColor(192, 192, 192));
    // 84 columns of 15 minutes are 1260 minutes, 21:00. The cell in column 84 ends where the
    // schedule begins, so it is grey, while CellToEp gives 4321, the first minute of the schedule.
    EXPECT_EQ(CellToEp(grid.cells().placement, 84, 0), 4321);
    // The switch alone counts as a change; Cancel restores the time base.
    EXPECT_TRUE(grid.GridChanged());
    grid.cmdCancel_Click();
    EXPECT_TRUE(grid.Canceled);
    EXPECT_EQ(f.app.TimeBase, 0);
}

TEST_F(GridFixture, StartInDaylightSavingTimeShiftsTheBaseScale)
{
    // The flag is set from minute 1, so it already holds when the first day starts. The scale then
    // runs from 0100 to 0100 instead of from 0000 to 2400.
    f.set(1, f.s.MaxE, Flag::DST);
    open(0);
    EXPECT_EQ(grid.scaleLabels().front(), "0100+");
    EXPECT_EQ(grid.scaleLabels().back(), "0100+");
}

TEST_F(GridFixture, DragReadouts)
{
    open(0);
    struct Case
    {
        int row1, col1, row2, col2;
        const char *start, *end, *duration;
    };
    // Column 41 starts at 40 * 15 = 600 minutes, 10:00, and column 89 at 88 * 15 = 1320, 22:00. A
    // drag over two rows marks the same columns on both days, so the last case is 120 minutes on
    // each of 2 days and not one long interval.
    const std::vector<Case> cases = {
        {0, 41, 0, 41, "10:00", "10:15", "15 min, 1 day"},
        {0, 1, 0, 96, "00:00", "00:00", "1440 min, 1 day"},
        {0, 89, 1, 96, "22:00", "00:00", "120 min, 2 days"},
    };
    for (const auto &c : cases) {
        drag(c.row1, c.col1, c.row2, c.col2);
        EXPECT_EQ(text(grid.lblStart), c.start) << c.start;
        EXPECT_EQ(text(grid.lblEndInterval), c.end) << c.start;
        EXPECT_EQ(text(grid.lblDuration), c.duration) << c.start;
        EXPECT_TRUE(grid.frmInterval->isVisibleTo(&grid));
        grid.gridMouseUp(cell(c.row2, c.col2), Qt::LeftButton);
        // Drops the selection without painting, so the next case starts from an unmarked grid.
        grid.cmdNoChange_Click();
    }
    // Dragging left of the start cell ends the selection.
    drag(0, 41, 0, 30);
    EXPECT_FALSE(grid.frmInterval->isVisibleTo(&grid));
    grid.gridMouseUp(cell(0, 30), Qt::LeftButton);
    EXPECT_FALSE(grid.frmEdit->isVisibleTo(&grid));
}

TEST_F(GridFixture, HoverShowsClocksAndTheEventInTheCell)
{
    f.s.Header.EventCount = 1;
    f.s.Events.redim(1, 1);
    f.s.Events[1].EventType = 2;
    f.s.Events[1].Description = "Launch";
    // 10:05 is inside column 41, 10:00 to 10:15, but not at its start: the whole cell must answer
    // for the event. Column 45, at 11:00, must not.
    f.s.Events[1].MinuteIndex = At(1, 10, 5);
    open(0, -5);
    grid.gridMouseMove(cell(0, 41), Qt::NoButton);
    EXPECT_EQ(text(grid.lblBase), "10:00");
    EXPECT_EQ(text(grid.lblZulu), "15:00z");
    ASSERT_TRUE(grid.lblEvent->isVisibleTo(&grid));
    EXPECT_TRUE(grid.lblEvent->text().startsWith("C: Launch\n"));
    grid.gridMouseMove(cell(0, 45), Qt::NoButton);
    EXPECT_FALSE(grid.lblEvent->isVisibleTo(&grid));
}

TEST_F(GridFixture, PaintingWritesTheMinutesAtOnce)
{
    f.set(1, 4320, Flag::Asleep); // lead-in sleep stays as it is
    open(0);
    select(0, 41, 0, 44); // 10:00-11:00
    ASSERT_TRUE(grid.frmEdit->isVisibleTo(&grid));
    grid.cmdWork_Click();
    // One minute is checked on either side, so a block painted too far or too short by a minute is
    // noticed.
    for (std::int32_t m = At(1, 9, 59); m <= At(1, 11, 0); ++m)
        EXPECT_EQ(f.app.ActiveStatus[m], m >= At(1, 10) && m < At(1, 11) ? Flag::Work : 0) << m;
    EXPECT_EQ(f.app.ActiveStatus[4320], Flag::Asleep);
    EXPECT_EQ(f.s.Status[At(1, 10)], 0) << "the schedule takes the minutes only after OK";

    // Sleep asks for the environment; Fair cells write asleep with 8.
    editors.picker = [](std::int32_t) { return 8; };
    select(1, 89, 1, 96);
    grid.cmdSleep_Click();
    EXPECT_EQ(f.app.ActiveStatus[At(2, 22)], Flag::Asleep | 8);
    // The last cell of the last day must reach MaxE itself, minute 7200, and not stop one short.
    EXPECT_EQ(f.app.ActiveStatus[f.s.MaxE], Flag::Asleep | 8);
    const QColor fair =
        grid.SchGrid->model()->index(1, 96).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(fair, QColor(160, 160, 255));

    // Clear over part of the work.
    select(0, 44, 0, 44);
    grid.cmdClear_Click();
    EXPECT_EQ(f.app.ActiveStatus[At(1, 10, 45)], 0);
    EXPECT_EQ(f.app.ActiveStatus[At(1, 10, 44)], Flag::Work);

    f.ui.expectMessage("15-minute resolution", Answer::Yes);
    grid.cmdOK_Click();
    EXPECT_FALSE(grid.Canceled);
    EXPECT_FALSE(grid.isVisible());
}

TEST_F(GridFixture, NoToTheResolutionQuestionCancels)
{
    open(0);
    select(0, 1, 0, 4);
    grid.cmdWork_Click();
    // The time base is switched as well, to show that the answer No undoes it just as Cancel does.
    grid.TB_Click(1);
    f.ui.expectMessage("Sleep and Work intervals in the schedule", Answer::No);
    grid.cmdOK_Click();
    EXPECT_TRUE(grid.Canceled);
    EXPECT_EQ(f.app.TimeBase, 0);
}

TEST_F(GridFixture, OkWithoutChangeOrFromTheConverterAsksNothing)
{
    open(0);
    // No message is expected in this test, so neither OK may ask a question, not even the second
    // one, which follows a real change.
    grid.cmdOK_Click();
    EXPECT_FALSE(grid.Canceled);

    f.s.XTW = true; // CopyArrays hands it to the grid
    open(0);
    select(0, 1, 0, 4);
    grid.cmdWork_Click();
    grid.cmdOK_Click();
    EXPECT_FALSE(grid.Canceled);
}

// Repainting a cell in its own colour still rounds the schedule to blocks:
// that counts as a change.
TEST_F(GridFixture, RoundingAloneCountsAsAChange)
{
    f.sleep(At(1, 1), At(1, 1, 9)); // 10 of 15 minutes
    open(0);
    EXPECT_FALSE(grid.GridChanged());
    // The cell painted is on the second day, far from the sleep. Minutes 01:10 to 01:14 of the
    // first day still become asleep, so one painting rounds the whole schedule, here 10 minutes up
    // to 15.
    select(1, 1, 1, 1);
    grid.cmdClear_Click(); // a wake cell cleared again
    EXPECT_EQ(f.app.ActiveStatus[At(1, 1, 14)], Flag::Asleep);
    EXPECT_TRUE(grid.GridChanged());
}

TEST_F(GridFixture, CopyAndPasteRows)
{
    open(0);
    select(0, 41, 0, 44);
    // Four cells are only part of a row, and copying needs whole rows, columns 1 to 96.
    EXPECT_FALSE(grid.cmdCopyRows->isEnabled());
    grid.cmdWork_Click();
    select(0, 1, 0, 96);
    EXPECT_TRUE(grid.cmdCopyRows->isEnabled());
    grid.cmdCopyRows_Click();
    // A release on the date column offers Paste Rows.
    select(1, 0, 1, 0);
    EXPECT_TRUE(grid.cmdPasteRows->isEnabled());
    grid.cmdPasteRows_Click();
    EXPECT_EQ(f.app.ActiveStatus[At(2, 10)], Flag::Work);
    // The paste must bring the work hour to the same time on the next day and end it at 11:00.
    EXPECT_EQ(f.app.ActiveStatus[At(2, 11)], 0);
}

TEST_F(GridFixture, CloseBoxAsksWhenChanged)
{
    open(0);
    grid.close();
    EXPECT_TRUE(grid.Canceled) << "nothing changed: Cancel without a question";

    open(0);
    select(0, 1, 0, 1);
    grid.cmdWork_Click();
    // Yes leads on to the same resolution question that OK asks, so two answers are needed, in
    // this order.
    f.ui.expectMessage("Do you want to save schedule changes?", Answer::Yes);
    f.ui.expectMessage("15-minute resolution", Answer::Yes);
    grid.close();
    EXPECT_FALSE(grid.Canceled);
}

TEST_F(GridFixture, CopyPutsThePictureOnTheClipboard)
{
    open(0);
    grid.cmdCopy_Click();
    EXPECT_EQ(f.ui.clipboardClears, 1);
    // The picture must be at least as wide as the grid and taller than the time scale alone, so it
    // cannot be the scale by itself.
    EXPECT_GE(f.ui.clipboardPicture.width, grid.SchGrid->width());
    EXPECT_GT(f.ui.clipboardPicture.height, grid.TimeScale->height());
}

// Whatever width the dialog has, the time scale lies in it and holds its
// last label, which is centred on the tick at the end of the columns.
TEST_F(GridFixture, TheTimeScaleFitsTheDialogAtEveryWidth)
{
    open(0);
    const QFontMetrics fm(grid.font());
    const int lastHalf =
        fm.horizontalAdvance(QString::fromStdString(grid.scaleLabels().back())) / 2;
    // Columns are whole pixels wide, so 96 of them seldom fill the dialog exactly. A step of 7
    // shares no factor with 96, which varies the pixels left over from one width to the next.
    for (int width = 900; width <= 1400; width += 7) {
        grid.resize(width, 500);
        QApplication::processEvents();
        const QRect scale = grid.TimeScale->geometry();
        const QTableView *v = grid.SchGrid;
        // The end of the date column plus 96 columns of equal width; the last label reaches half
        // its own width beyond this point.
        const int lastTick = v->x() + v->columnWidth(0) + 96 * v->columnWidth(1);
        EXPECT_LE(scale.right(), grid.rect().right()) << "dialog " << grid.width() << " px wide";
        EXPECT_GE(scale.right(), lastTick + lastHalf) << "dialog " << grid.width() << " px wide";
    }
}

TEST_F(GridFixture, NoDaysGivesAnEmptyGrid)
{
    f.s.nDays = 0;
    // 4320 is the last minute before the first day, so the schedule holds the lead-in and nothing
    // else.
    f.s.MaxE = 4320;
    f.s.Status.redim(1, 4320);
    open(2, 3);
    EXPECT_EQ(grid.SchGrid->model()->rowCount(), 1);
    // Pointing into the empty grid and pressing OK must simply pass without a question; one row is
    // shown even with no days.
    grid.gridMouseMove(QPoint(500, 5), Qt::NoButton);
    grid.cmdOK_Click();
}

} // namespace
} // namespace quav
