// The schedule grid on two screens of unequal sizes: dragged onto the right
// screen and made larger there by the program, it stays on the right
// screen, moved only as far as its frame needs to lie whole on it; made
// larger or smaller by the planner dragging an edge, it moves not at all,
// and it is never smaller than a quarter of the screen it stands on. The
// grid opens over a window on the left screen, over a two-day schedule.

#include "editors/ScheduleGrid.h"

#include "core/ModelTestSchedule.h"
#include "core/TestEditors.h"
#include "screens/TwoScreens.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::RightScreen;
using test::RunPendingEvents;

struct ScheduleGridOnTwoScreens : test::TwoScreens
{
    test::ModelTestSchedule f{2};
    test::TestEditors editors{f.app};
    editors::ScheduleGrid grid{f.app, &owner};

    // Opens the grid over the window on the left screen.
    void open()
    {
        grid.nDays = f.s.nDays;
        grid.Date0 = f.s.Date0;
        grid.MaxE = f.s.MaxE;
        f.s.CopyArrays();
        grid.Open(f.s);
        grid.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_TRUE(test::LeftScreen.contains(grid.frameGeometry()));
    }

    // The window manager gives the frame the size `size`, its top-left
    // corner where it is, as the planner drags its right or bottom edge.
    void dragEdge(QSize size)
    {
        grid.windowHandle()->setGeometry(QRect(grid.geometry().topLeft(), size));
        ASSERT_TRUE(RunPendingEvents());
    }

    void TearDown() override
    {
        if (grid.isVisible())
            grid.cmdCancel_Click();
    }
};

TEST_F(ScheduleGridOnTwoScreens, MadeLargerItStaysOnTheScreenItWasDraggedTo)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QSize size;
        QRect frame;
    };
    // The grid needs the whole width of the right screen (800 with its
    // frame) to show its scale and its columns.
    const Case cases[] = {
        {"room to grow where it stands", {1600, 20}, {796, 400}, {1600, 20, 800, 404}},
        // 1750 + 800 = 2550 reaches past 2400: left to 1600; 200 + 404 =
        // 604 below 480: up to 76 (the left screen, 1000 high, would hold
        // it).
        {"past the right screen's edges", {1750, 200}, {796, 400}, {1600, 76, 800, 404}},
        // 904 x 554 with its frame: as large as the right screen, on it.
        {"larger than the right screen", {1650, 50}, {900, 550}, {1600, 0, 800, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(drag(grid, c.at));
        grid.resize(c.size);
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(grid.frameGeometry(), c.frame);
        grid.cmdCancel_Click();
    }
}

// The planner drags the frame's right edge across onto the right screen,
// and its bottom edge down: the window manager moves those edges, and the
// program moves nothing, however little of the frame the left screen then
// holds.
TEST_F(ScheduleGridOnTwoScreens, AnEdgeThePlannerDragsMovesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(drag(grid, {206, 300}));
    // 206..2010 across and 300..1104 down: past the left screen's right
    // edge and its bottom, most of it on no screen.
    for (const QSize size : {QSize(1200, 600), QSize(1800, 800)}) {
        SCOPED_TRACE(testing::PrintToString(size));
        ASSERT_NO_FATAL_FAILURE(dragEdge(size));
        EXPECT_EQ(grid.frameGeometry(), QRect(QPoint(206, 300), size.grownBy(test::PlatformFrame)));
    }
}

// The least size the window manager lets the planner give the grid is a
// quarter of the screen it stands on either way (or what its parts need,
// where that is more): the planner who drags an edge in fast can make it
// no smaller.
TEST_F(ScheduleGridOnTwoScreens, ItsLeastSizeIsAQuarterOfTheScreenItStandsOn)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QRect screen;
    };
    const Case cases[] = {
        {"where it opens, on the left screen", {100, 100}, test::LeftScreen},
        {"dragged onto the right screen", {1610, 10}, RightScreen},
        {"dragged back onto the left screen", {300, 200}, test::LeftScreen},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(drag(grid, c.at));
        ASSERT_NO_FATAL_FAILURE(dragEdge({100, 100}));
        const QSize quarter = c.screen.size() / 4;
        EXPECT_GE(grid.minimumWidth(), quarter.width());
        EXPECT_GE(grid.minimumHeight(), quarter.height());
        EXPECT_GE(grid.width(), quarter.width());
        EXPECT_GE(grid.height(), quarter.height());
        EXPECT_TRUE(c.screen.contains(grid.frameGeometry()))
            << testing::PrintToString(grid.frameGeometry());
    }
}

} // namespace
} // namespace quav
