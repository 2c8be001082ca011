// A schedule window closes at the first click on the close button of its
// title bar (the child window's own, drawn by the area), after a click on
// that title bar or none: the clicks are quick ones, whose press and release
// reach the program together, as a fast click or a touchpad tap does.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quav::desktop {
namespace {

struct Closing
{
    const char *name;
    // The window to close is the first of two opened, behind the second.
    bool behind;
    // A click on the middle of its title bar comes first (it brings a window
    // behind to the front).
    bool titleBarFirst;
    // The schedule has changes: closing asks whether to save them ("No").
    bool changed;
};

void PrintTo(const Closing &c, std::ostream *out)
{
    *out << c.name;
}

class TitleBarClose : public DesktopTest, public ::testing::WithParamInterface<Closing>
{};

TEST_P(TitleBarClose, OneClickOnTheCloseButtonClosesTheWindow)
{
    const Closing &c = GetParam();
    ASSERT_EQ(NoXTest(), "");
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc"));
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *second = p.openFromFileMenu(p.writeWeek("second.qsc"));
    ASSERT_NE(second, nullptr);
    view::ScheduleWindow *w = c.behind ? first : second;
    view::ScheduleWindow *other = c.behind ? second : first;
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(w);
    ASSERT_EQ(p.area().activeSubWindow() == sub, !c.behind);
    w->doc().SchChanged = c.changed;

    if (c.titleBarFirst) {
        // The middle of the title bar, which the other window leaves free.
        ASSERT_TRUE(ClickOn(sub, DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarLabel), true))
            << LastClickReport();
        ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 3000))
            << "the click on the title bar did not bring the window to the front";
        ASSERT_TRUE(WaitSettled(sub));
    }
    if (c.changed)
        p.ui.script.expectMessage("has changed", platform::Answer::No);
    // The pointer comes to the close button over the title bar, as a user's
    // does on an idle machine (TitleBarButtonsTest has it jump there in a
    // single move, as a busy program sees it).
    const QPoint close = DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarCloseButton);
    ASSERT_TRUE(PointAt(sub, close - QPoint(3, 0)));
    QPointer<QMdiSubWindow> gone(sub);
    ASSERT_TRUE(ClickOn(sub, close, true)) << LastClickReport();
    EXPECT_TRUE(WaitUntil([&gone] { return gone.isNull(); }, 5000))
        << "the window did not close at the first click on its close button";
    EXPECT_TRUE(p.ui.script.allAnswered()) << "the save question was not asked";

    // The other window is the one in front now.
    EXPECT_TRUE(WaitUntil(
        [&] { return p.area().activeSubWindow() == DesktopProgram::subWindowOf(other); }, 3000));
}

const Closing Closings[] = {
    {"InFront", false, false, false},
    {"Behind", true, false, false},
    {"ChangedBehind", true, false, true},
    {"InFrontAfterItsTitleBar", false, true, false},
    {"BehindBroughtForwardByItsTitleBar", true, true, false},
    {"ChangedInFrontAfterItsTitleBar", false, true, true},
    {"ChangedBehindBroughtForwardByItsTitleBar", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Desktop, TitleBarClose, ::testing::ValuesIn(Closings),
                         [](const ::testing::TestParamInfo<Closing> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace quav::desktop
