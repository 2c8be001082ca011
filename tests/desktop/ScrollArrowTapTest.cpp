// A tap on an arrow of the graph's scroll bar (a touchpad tap, a scripted
// click: the press and the release reach the program together) moves the
// page one hour and leaves nothing scrolling: the paging keys hold, and the
// other open schedule windows stay where the shared scroll put them.

#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "support/gui/ScrollBarParts.h"
#include "view/ScheduleWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

namespace quav::desktop {
namespace {

// The scroll bar's own repeat (it steps on while an arrow is held down)
// runs on a timer of the bar; none is left once the button is up.
bool repeating(QScrollBar *bar)
{
    return !QAbstractEventDispatcher::instance()->registeredTimers(bar).isEmpty();
}

QScrollBar *scrollBar(view::ScheduleWindow *w)
{
    return w->findChild<QScrollBar *>("HScroll1");
}

class ScrollArrowTap : public WeekOnDesktop
{
public:
    // Taps the arrow of `w`'s scroll bar: press and release together.
    static bool tap(view::ScheduleWindow *w, QStyle::SubControl which)
    {
        QScrollBar *bar = scrollBar(w);
        return ClickOn(bar, test::ScrollBarPart(bar, which), true);
    }
};

TEST_F(ScrollArrowTap, MovesThePageOneHourAndNothingScrollsAfterwards)
{
    // A second schedule, so that the shared scroll has a window to carry.
    view::ScheduleWindow *other = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(other, nullptr);
    p.area().tileSubWindows();
    ASSERT_TRUE(p.settle(w));
    ASSERT_TRUE(p.settle(other));
    QScrollBar *bar = scrollBar(w);
    QScrollBar *otherBar = scrollBar(other);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(otherBar, nullptr);
    ASSERT_GT(bar->maximum(), 10) << "the page shows the whole week";

    struct Case
    {
        const char *name;
        QStyle::SubControl arrow;
        // The other window is in front: the tap also activates this one.
        bool behind;
        int from;
        int step;
    };
    const Case cases[] = {
        {"right arrow, window behind the other", QStyle::SC_ScrollBarAddLine, true, 0, 1},
        {"right arrow, window in front", QStyle::SC_ScrollBarAddLine, false, 0, 1},
        {"left arrow, window in front", QStyle::SC_ScrollBarSubLine, false, 10, -1},
        {"left arrow, window behind the other", QStyle::SC_ScrollBarSubLine, true, 10, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMdiSubWindow *front = DesktopProgram::subWindowOf(c.behind ? other : w);
        p.area().setActiveSubWindow(front);
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == front; }, 5000));
        bar->setValue(c.from);
        ASSERT_EQ(otherBar->value(), c.from);
        ASSERT_TRUE(tap(w, c.arrow)) << LastClickReport();
        test::RunPendingEvents();
        EXPECT_EQ(bar->value(), c.from + c.step);
        EXPECT_EQ(otherBar->value(), c.from + c.step) << "the other window";
        // The bar's own repeat runs only while its arrow is held down.
        EXPECT_FALSE(repeating(bar)) << "the scroll bar goes on scrolling after the tap";
        EXPECT_FALSE(repeating(otherBar)) << "the other window";

        // The planner's Home holds.
        w->Display()->setFocus();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == w->Display(); }, 5000));
        ASSERT_TRUE(TypeKey(Qt::Key_Home));
        test::RunPendingEvents();
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(otherBar->value(), 0);
        // A bar still scrolling would spoil the cases after this one.
        ASSERT_FALSE(repeating(bar));
    }
}

} // namespace
} // namespace quav::desktop
