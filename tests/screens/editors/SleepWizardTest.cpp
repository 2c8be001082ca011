// The interval editor on two screens of unequal sizes: opened on the small
// right screen, dragged onto the large left one, where Add Interval widens
// it to show both tables whole, it is kept whole there as it widens; dragged
// back, hanging past the desktop's edge, it stays where the planner put it
// through every row added or deleted. Maximised on the small screen and
// restored, in whatever steps the window system reports that, it is whole
// on that screen again.

#include "editors/SleepWizard.h"

#include "core/ModelTestSchedule.h"
#include "screens/TwoScreens.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace quav {
namespace {

using test::At;
using test::LeftScreen;
using test::RightScreen;
using test::RunPendingEvents;

struct SleepWizardOnTwoScreens : test::TwoScreens
{
    test::ModelTestSchedule f{3};
    editors::SleepWizard wizard{f.app, &owner};

    void SetUp() override
    {
        TwoScreens::SetUp();
        f.s.Header.Name = "Night shift";
        f.s.SchedName = "Night shift";
        f.s.SleepSourceIndex.redim(1, f.s.MaxE);
        f.s.WorkSourceIndex.redim(1, f.s.MaxE);
        f.sleep(At(1, 23), At(2, 7) - 1);
        f.work(At(1, 9), At(1, 17) - 1);
        // Opened over a window on the small screen.
        ASSERT_NO_FATAL_FAILURE(drag(owner, {1700, 40}));
    }

    void addInterval() { click("cmdNew"); }

    void click(const char *button)
    {
        wizard.findChild<QPushButton *>(button)->click();
        ASSERT_TRUE(RunPendingEvents());
    }

    void openOnTheSmallScreen()
    {
        f.s.CopyArrays();
        wizard.Form_Activate(f.s);
        wizard.show();
        ASSERT_TRUE(RunPendingEvents());
    }
};

TEST_F(SleepWizardOnTwoScreens, ItIsKeptWholeAsItWidensAndElseStaysWhereThePlannerPutsIt)
{
    ASSERT_NO_FATAL_FAILURE(openOnTheSmallScreen());
    EXPECT_TRUE(RightScreen.contains(wizard.frameGeometry()))
        << testing::PrintToString(wizard.frameGeometry());

    ASSERT_NO_FATAL_FAILURE(drag(wizard, {100, 100}));
    ASSERT_NO_FATAL_FAILURE(addInterval());
    // Wider than the small screen: both tables whole.
    ASSERT_GT(wizard.frameGeometry().width(), RightScreen.width());
    EXPECT_TRUE(LeftScreen.contains(wizard.frameGeometry()))
        << testing::PrintToString(wizard.frameGeometry());

    // Its left edge on the small screen's: all it holds of the frame is
    // there, and the rest reaches past the desktop's right edge, where the
    // planner put it. A row added or deleted does not change its size, and
    // moves nothing.
    ASSERT_NO_FATAL_FAILURE(drag(wizard, {1600, 0}));
    const QRect put = wizard.frameGeometry();
    ASSERT_FALSE(RightScreen.contains(put)) << testing::PrintToString(put);
    for (const char *button : {"cmdNew", "cmdDelete", "cmdNew"}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(click(button));
        EXPECT_EQ(wizard.frameGeometry(), put);
    }
}

// Dragged partly off the small screen (as the planner may), maximised there
// and restored: the window system reports its restored state, size and
// place in an order of its own; the editor ends whole on the small screen,
// at the left and top it had as far as the screen holds it.
TEST_F(SleepWizardOnTwoScreens, RestoredFromMaximisedItIsWholeOnItsScreen)
{
    using test::NewPlace;
    using test::NewSize;
    using test::NewState;
    using test::Report;
    const QRect maximised = RightScreen.marginsRemoved(test::PlatformFrame);
    struct Order
    {
        const char *what;
        std::vector<Report> (*steps)(QRect restored);
    };
    const Order orders[] = {
        {"its state, its size, its place",
         [](QRect restored) {
             return std::vector<Report>{NewState(Qt::WindowNoState), NewSize(restored.size()),
                                        NewPlace(restored.topLeft())};
         }},
        {"its place, its size, its state",
         [](QRect restored) {
             return std::vector<Report>{NewPlace(restored.topLeft()), NewSize(restored.size()),
                                        NewState(Qt::WindowNoState)};
         }},
        {"its state, its width, its place, its height",
         [](QRect restored) {
             return std::vector<Report>{NewState(Qt::WindowNoState),
                                        NewSize({restored.width(), 476}),
                                        NewPlace(restored.topLeft()), NewSize(restored.size())};
         }},
    };
    ASSERT_NO_FATAL_FAILURE(openOnTheSmallScreen());
    for (const Order &order : orders) {
        SCOPED_TRACE(order.what);
        // Its frame from 1700, 200 on: its right part past the desktop's
        // edge, its bottom below the small screen.
        ASSERT_NO_FATAL_FAILURE(drag(wizard, {1700, 200}));
        const QRect restored = wizard.geometry();
        ASSERT_FALSE(RightScreen.contains(wizard.frameGeometry()));
        for (const Report &step : {NewState(Qt::WindowMaximized), NewPlace(maximised.topLeft()),
                                   NewSize(maximised.size())}) {
            step(wizard);
            ASSERT_TRUE(RunPendingEvents());
        }
        ASSERT_EQ(wizard.geometry(), maximised);
        for (const Report &step : order.steps(restored)) {
            step(wizard);
            ASSERT_TRUE(RunPendingEvents());
        }
        const QRect frame = wizard.frameGeometry();
        EXPECT_TRUE(RightScreen.contains(frame)) << testing::PrintToString(frame);
        // Moved the least: against the screen's right and bottom edges
        // (its left and top kept where the screen has room for it).
        EXPECT_EQ(frame.right(), RightScreen.right()) << testing::PrintToString(frame);
        EXPECT_EQ(frame.bottom(), RightScreen.bottom()) << testing::PrintToString(frame);
    }
}

} // namespace
} // namespace quav
