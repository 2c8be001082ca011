// The schedule grid dragged onto the right screen and made larger there
// stays on the right screen: it moves only as far as its frame needs to lie
// whole on it. The grid opens over a window on the left screen, over a
// two-day schedule.

#include "editors/ScheduleGrid.h"

#include "core/ModelTestSchedule.h"
#include "core/TestEditors.h"
#include "screens/TwoScreens.h"

#include <gtest/gtest.h>

namespace quav {
namespace {

using test::RightScreen;
using test::RunPendingEvents;

using ScheduleGridOnTwoScreens = test::TwoScreens;

TEST_F(ScheduleGridOnTwoScreens, MadeLargerItStaysOnTheScreenItWasDraggedTo)
{
    struct Case
    {
        const char *what;
        QPoint at;
        QSize size;
        QRect frame;
    };
    const Case cases[] = {
        {"room to grow where it stands", {1290, 40}, {1000, 500}, {1290, 40, 1004, 504}},
        // 1320 + 1004 = 2324 reaches past 2304: left to 1300; 300 + 504 =
        // 804 below 700: up to 196 (the left screen, 800 high, would hold
        // it).
        {"past the right screen's edges", {1320, 300}, {1000, 500}, {1300, 196, 1004, 504}},
        // 1104 x 754 with its frame: as large as the right screen, on it.
        {"larger than the right screen", {1300, 50}, {1100, 750}, {1280, 0, 1024, 700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::ModelTestSchedule f{2};
        test::TestEditors editors{f.app};
        editors::ScheduleGrid grid{f.app, &owner};
        grid.nDays = f.s.nDays;
        grid.Date0 = f.s.Date0;
        grid.MaxE = f.s.MaxE;
        f.s.CopyArrays();
        grid.Open(f.s);
        grid.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_TRUE(test::LeftScreen.contains(grid.frameGeometry()));
        ASSERT_NO_FATAL_FAILURE(drag(grid, c.at));
        grid.resize(c.size);
        ASSERT_TRUE(RunPendingEvents());
        EXPECT_EQ(grid.frameGeometry(), c.frame);
        grid.cmdCancel_Click();
    }
}

} // namespace
} // namespace quav
