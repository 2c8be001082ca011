// The interval editor on two screens of unequal sizes lies whole on the
// screen it stands on after every change the program makes, not only when
// it grows: opened on the small right screen, dragged onto the large left
// one, where Add Interval widens it to show both tables whole, and dragged
// back, it is made to fit the small screen again at the next Add Interval.

#include "editors/SleepWizard.h"

#include "core/ModelTestSchedule.h"
#include "screens/TwoScreens.h"

#include <QPushButton>

#include <gtest/gtest.h>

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

    void addInterval()
    {
        wizard.findChild<QPushButton *>("cmdNew")->click();
        ASSERT_TRUE(RunPendingEvents());
    }
};

TEST_F(SleepWizardOnTwoScreens, ItIsKeptWholeOnItsScreenAfterEveryChange)
{
    f.s.CopyArrays();
    wizard.Form_Activate(f.s);
    wizard.show();
    ASSERT_TRUE(RunPendingEvents());
    EXPECT_TRUE(RightScreen.contains(wizard.frameGeometry()))
        << testing::PrintToString(wizard.frameGeometry());

    ASSERT_NO_FATAL_FAILURE(drag(wizard, {100, 100}));
    ASSERT_NO_FATAL_FAILURE(addInterval());
    // Wider than the small screen: both tables whole.
    ASSERT_GT(wizard.frameGeometry().width(), RightScreen.width());
    EXPECT_TRUE(LeftScreen.contains(wizard.frameGeometry()))
        << testing::PrintToString(wizard.frameGeometry());

    // Its left edge on the small screen's: all it holds of the frame is
    // there, and the rest reaches past the desktop's right edge.
    ASSERT_NO_FATAL_FAILURE(drag(wizard, {1600, 0}));
    ASSERT_NO_FATAL_FAILURE(addInterval());
    EXPECT_TRUE(RightScreen.contains(wizard.frameGeometry()))
        << testing::PrintToString(wizard.frameGeometry());
}

} // namespace
} // namespace quav
