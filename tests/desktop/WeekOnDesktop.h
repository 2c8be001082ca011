#pragma once

// Desktop tests that begin where a user does after start-up: the start
// windows dismissed (and, for WeekOnDesktop, the test week opened through
// File > Open), with the X server's own pointer and keyboard for what
// follows.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "view/ScheduleWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quav::desktop {

class StartedOnDesktop : public DesktopTest
{
public:
    DesktopProgram p;

protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(NoXTest(), "");
        ASSERT_TRUE(p.start());
        ASSERT_TRUE(p.dismissStartWindows());
    }

    // Clicks into the graph of `w`, as a user does before typing, and waits
    // until the graph has the keyboard focus.
    static void clickGraph(view::ScheduleWindow *w)
    {
        QWidget *view = w->fDisplay();
        ASSERT_TRUE(ClickOn(view, QPoint(view->width() / 2, view->height() / 3)))
            << LastClickReport();
        ASSERT_TRUE(WaitUntil([w] { return QApplication::focusWidget() == w->Display(); }, 5000))
            << "the graph has not the keyboard focus";
    }
};

class WeekOnDesktop : public StartedOnDesktop
{
public:
    view::ScheduleWindow *w = nullptr;

protected:
    void SetUp() override
    {
        StartedOnDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        w = p.openFromFileMenu(p.writeWeek("week.qsc"));
        ASSERT_NE(w, nullptr);
    }
};

// The week open with its graph clicked, as a user does before typing.
class WeekClickedOnDesktop : public WeekOnDesktop
{
protected:
    void SetUp() override
    {
        WeekOnDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(clickGraph(w));
    }
};

} // namespace quav::desktop
