#pragma once

// Desktop tests that begin where a user does after start-up: the start
// windows dismissed (and, for WeekOn, the test week opened through File >
// Open), with the X server's own pointer and keyboard for what follows. On
// the large screen (StartedOnDesktop, WeekOnDesktop) or on the short one
// (StartedOn<SmallScreenTest>, WeekOn<SmallScreenTest>).

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/gui/EventPump.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <gtest/gtest.h>

namespace quav::desktop {

template <class Screen> class StartedOn : public Screen
{
public:
    DesktopProgram p;

protected:
    void SetUp() override
    {
        Screen::SetUp();
        if (::testing::Test::IsSkipped())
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

    // Both windows side by side, each showing its graph.
    void sideBySide(view::ScheduleWindow *a, view::ScheduleWindow *b)
    {
        p.main().item("mTile_2")->trigger();
        ASSERT_TRUE(p.settle(a));
        ASSERT_TRUE(p.settle(b));
    }

    // The window brought to the front by a click on its title bar.
    void titleBarClick(view::ScheduleWindow *w)
    {
        QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
        ASSERT_TRUE(ClickOn(sub, DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarLabel)))
            << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 5000))
            << "the click on the title bar did not bring the window to the front";
        ASSERT_TRUE(test::RunPendingEvents());
    }
};

using StartedOnDesktop = StartedOn<DesktopTest>;

template <class Screen> class WeekOn : public StartedOn<Screen>
{
public:
    view::ScheduleWindow *w = nullptr;

protected:
    void SetUp() override
    {
        StartedOn<Screen>::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
            return;
        w = this->p.openFromFileMenu(this->p.writeWeek("week.qsc"));
        ASSERT_NE(w, nullptr);
    }
};

using WeekOnDesktop = WeekOn<DesktopTest>;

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
