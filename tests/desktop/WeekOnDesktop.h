#pragma once

// A desktop test that begins where a user does after start-up: the start
// windows dismissed and the test week opened through File > Open, with the
// X server's own pointer and keyboard for what follows.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/XDisplay.h"
#include "view/ScheduleWindow.h"

#include <gtest/gtest.h>

namespace quav::desktop {

class WeekOnDesktop : public DesktopTest
{
public:
    DesktopProgram p;
    view::ScheduleWindow *w = nullptr;

protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(NoXTest(), "");
        ASSERT_TRUE(p.start());
        ASSERT_TRUE(p.dismissStartWindows());
        w = p.openFromFileMenu(p.writeWeek("week.qsc"));
        ASSERT_NE(w, nullptr);
    }
};

} // namespace quav::desktop
